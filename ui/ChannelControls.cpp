/*
 * Owns the channel, view and gain groups it creates on the tool bar, and ties them and the
 * per-channel gains pop-up to the session. A choice in any group goes to a Session operation, and
 * then all three groups redraw from State. The gains button opens or closes the pop-up, and the
 * pop-up raises the button again whenever it hides.
 */
#include "ui/ChannelControls.h"

#include "ui/GainsWindow.h"
#include "ui/SessionCallbacks.h"
#include "ui/toolbar/ChannelGroup.h"
#include "ui/toolbar/GainGroup.h"
#include "ui/toolbar/ViewGroup.h"

#include <QToolBar>

ChannelControls::ChannelControls(Session& session, QToolBar& bar, TFormGains& gainsPopup)
    : session_(session), channels_(new ChannelGroup(bar)), views_(new ViewGroup(bar)), gains_(new GainGroup(bar)),
      gainsPopup_(gainsPopup)
{
    // Each group's choice is wrapped with ThenShow, together with this object's Show.
    const auto showing = [this](auto operation) { return ThenShow(session_, operation, [this] { Show(); }); };
    channels_->OnRangeChosen = showing(&Session::ChannelRangeChosen);
    views_->OnViewChosen = showing(&Session::ViewChannelChosen);
    gains_->OnGainChosen = showing(&Session::GainChosen);
    gains_->OnGainsButtonChosen = [this](bool down) { GainsButtonChosen(down); };
    // However the pop-up hides, the button is raised, so the button and the pop-up agree.
    gainsPopup_.OnHide = [this](QObject*) { gains_->RaiseGainsButton(); };
    Show();
}

void ChannelControls::Show()
{
    const MainWindowState& state = session_.State;
    channels_->Show(state);
    views_->Show(state);
    gains_->Show(state);
    // The pop-up is hidden whenever State says per-channel gains are not shown.
    if (!state.GainsPerChannelShown)
        gainsPopup_.hide();
}

// The pop-up opens beside the button's top-right corner; with no rows to show the button
// goes up again.
void ChannelControls::GainsButtonChosen(bool down)
{
    if (!down) {
        gainsPopup_.hide();
        return;
    }
    const QRect button = gains_->GainsButtonArea();
    // Example: a button at left 100, width 30 and top 5 gives the corner (130, 5).
    const QPoint corner(button.left() + button.width(), button.top());
    if (!gainsPopup_.PlaceAt(corner, button.width(), button.height()))
        gains_->RaiseGainsButton();
}

std::vector<ControlText> ChannelControls::LanguageTexts()
{
    std::vector<ControlText> texts = channels_->LanguageTexts();
    // The texts come in the order channels, views, gains.
    for (const std::vector<ControlText>& more : {views_->LanguageTexts(), gains_->LanguageTexts()})
        texts.insert(texts.end(), more.begin(), more.end());
    return texts;
}
