#include "ui/AcquisitionPagesControls.h"

#include "engine/session/Session.h"
#include "ui/settings/ChannelSelectionPage.h"
#include "ui/settings/TimerPage.h"

AcquisitionPagesControls::AcquisitionPagesControls(Session& session, TimerPage& timer,
                                                   ChannelSelectionPage& channels)
    : session_(session), timer_(timer), channels_(channels)
{
    ConnectTimerPage();
    ConnectChannelSelectionPage();
}

void AcquisitionPagesControls::ConnectTimerPage()
{
    MainWindowState& state = session_.State;
    timer_.OnUseSwitched = [this](bool use) { session_.TimerUseChosen(use); };
    timer_.OnDividerTyped = [&state](int counter, const std::string& text) { state.TypedTimerDelay[counter] = text; };
    timer_.OnRateTyped = [&state](const std::string& text) { state.TypedTimerRate = text; };
    timer_.OnModeChosen = [this](int counter, int mode) {
        session_.CounterModeChosen(counter, mode);
        timer_.Show(session_.State);
    };
    timer_.OnApplyClicked = [this] {
        session_.ApplyTimerDividers();
        timer_.Show(session_.State);
    };
}

void AcquisitionPagesControls::ConnectChannelSelectionPage()
{
    channels_.OnChannelClicked = [this](int channel, bool ticked) {
        session_.ChannelSelectionClicked(channel, ticked);
        channels_.Show(session_.State);
    };
}
