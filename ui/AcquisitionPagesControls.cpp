/*
 * Ties the Timer, Sync and Channel Selection pages to the session by installing the pages'
 * callbacks once, in the constructor. Each callback does one of two things: it hands a person's
 * choice to a Session operation, or it keeps typed text in the session's State for a later
 * operation to read. Some callbacks then redraw their page from State, so the page shows what the
 * session kept. The Sync page's slider buttons open the shared pop-up HorSliderForm, and its track
 * bar reports each move through TriggerSliderMoved. Every callback captures this or the session's
 * State, so they stay valid only while this object and the session live.
 */
#include "ui/AcquisitionPagesControls.h"

#include "ui/PopupSliders.h"
#include "ui/settings/ChannelSelectionPage.h"
#include "ui/settings/SyncPage.h"
#include "ui/settings/TimerPage.h"

#include <algorithm>

namespace {

// The track bar gets about ten tick intervals; for a range of -128..127 that is (127 - -128) / 10
// = 25 between ticks, and at least 1 for a narrow range.
constexpr int kSliderTicks = 10;
// A jump of exactly this many (a page of the keyboard or the wheel) is taken as one step.
constexpr int kPageJump = 5;

}  // namespace

AcquisitionPagesControls::AcquisitionPagesControls(Session& session, TimerPage& timer, SyncPage& sync,
                                                   ChannelSelectionPage& channels)
    : session_(session), timer_(timer), sync_(sync), channels_(channels)
{
    ConnectTimerPage();
    ConnectSyncPage();
    ConnectChannelSelectionPage();
}

void AcquisitionPagesControls::ConnectTimerPage()
{
    MainWindowState& state = session_.State;
    timer_.OnUseSwitched = [this](bool use) { session_.TimerUseChosen(use); };
    // Typed text is only stored in State here; no Session operation runs on a keystroke.
    timer_.OnDividerTyped = [&state](int counter, const std::string& text) { state.TypedTimerDelay[counter] = text; };
    timer_.OnRateTyped = [&state](const std::string& text) { state.TypedTimerRate = text; };
    // The page is redrawn after the session takes the mode, so it shows the mode the session
    // actually kept.
    timer_.OnModeChosen = [this](int counter, int mode) {
        session_.CounterModeChosen(counter, mode);
        timer_.Show(session_.State);
    };
    timer_.OnApplyClicked = [this] {
        session_.ApplyTimerDividers();
        timer_.Show(session_.State);
    };
}

void AcquisitionPagesControls::ConnectSyncPage()
{
    MainWindowState& state = session_.State;
    sync_.OnSourceChosen = [this](int index) { session_.SyncSourceChosen(index); };
    sync_.OnFrequencySwitchChosen = [this](int item) { session_.FrequencySwitchChosen(item); };
    sync_.OnAcSyncChosen = [this](bool ac) { session_.AcSyncChosen(ac); };
    // Of the Sync choices, only the input choice redraws the whole Sync page afterwards.
    sync_.OnSyncInputChosen = [this](int input) {
        session_.SyncInputChosen(input);
        ShowSyncPage();
    };
    sync_.OnExtSyncGainChosen = [this](int index) { session_.ExtSyncGainChosen(index); };
    sync_.OnFilterChosen = [this](int item) { session_.InputFilterChosen(item); };
    sync_.OnHysteresisChosen = [this](int index) { session_.SyncHysteresisChosen(index); };
    sync_.OnLevelTyped = [&state](const std::string& text) { state.TypedSyncLevel = text; };
    sync_.OnPrehistoryTyped = [&state](const std::string& text) { state.TypedPrehistory = text; };
    // Unlike the level and the prehistory, the typed delay goes to the session on each edit.
    sync_.OnDelayTyped = [this](const std::string& text) { session_.SyncDelayTyped(text); };
    sync_.OnEntered = [this] { session_.TriggerValuesEntered(); };
    sync_.OnSliderClicked = [this](TriggerValue value, QWidget* button) { ShowTriggerSlider(value, button); };
}

void AcquisitionPagesControls::ConnectChannelSelectionPage()
{
    channels_.OnChannelClicked = [this](int channel, bool ticked) {
        session_.ChannelSelectionClicked(channel, ticked);
        channels_.Show(session_.State);
    };
}

void AcquisitionPagesControls::ShowSyncPage()
{
    sync_.Show(session_.State);
}

void AcquisitionPagesControls::ShowTriggerSlider(TriggerValue value, QWidget* button)
{
    THorSliderForm* slider = HorSliderForm;
    if (!slider || !button)
        return;
    TTrackBar* bar = slider->TrackBar1;
    // The change handler is cleared first, so setting the range and position below reports no move
    // to the session; if the function returns early, the handler stays cleared on a hidden slider.
    bar->OnChange = nullptr;
    // An open slider is hidden in every case; a click on the button that opened it only closes it,
    // and a click on another button reopens it there.
    if (slider->isVisible()) {
        slider->hide();
        if (slider->Opener == button)
            return;
    } else if (slider->TakeClosedByOpener(button)) {
        return;  // the press on the button took the activation and so closed the slider
    }
    slider->MoveAbove(button);
    const auto [min, max] = session_.TriggerSliderRange(value);
    bar->SetMin(min);
    bar->SetMax(max);
    bar->SetPosition(session_.TriggerValueInForce(value));
    // The tick spacing follows the same rule as kSliderTicks describes: a range of 0..15 gives 15
    // / 10 = 1.
    bar->SetFrequency(std::max((max - min) / kSliderTicks, 1));
    bar->setTickPosition(QSlider::TicksBelow);
    bar->setPageStep(2);
    bar->setSingleStep(1);
    // The value is captured by copy, and the position is read from the bar at each change.
    bar->OnChange = [this, value, bar](QObject*) { TriggerSliderMoved(value, bar->Position()); };
    // The opener is recorded so that a second click on the same button closes the slider.
    slider->Opener = button;
    slider->show();
}

void AcquisitionPagesControls::TriggerSliderMoved(TriggerValue value, int position)
{
    // Example: the value in force is 10 and a page jump moves the bar to 15; the bar is set to 11,
    // and that set-up runs this method again with a difference of 1, which goes to the session.
    const int inForce = session_.TriggerValueInForce(value);
    // The move back runs this again with one step.
    if (position - inForce == kPageJump || inForce - position == kPageJump) {
        HorSliderForm->TrackBar1->SetPosition(inForce + (position > inForce ? 1 : -1));
        return;
    }
    // Only a move that is not exactly a page jump reaches the session.
    session_.TriggerSliderMoved(value, position);
    if (HorSliderForm)
        HorSliderForm->FormActivate();
}
