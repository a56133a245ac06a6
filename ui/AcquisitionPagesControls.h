#pragma once
// The acquisition pages of the settings window connected to the session: a person's edit on a
// page goes to the session's operation, and the page shows what the operation took.
#include "engine/session/Session.h"
#include "engine/session/SessionView.h"

class QWidget;
class ChannelSelectionPage;
class SyncPage;
class TimerPage;

class AcquisitionPagesControls {
public:
    // The pages outlive this object.
    AcquisitionPagesControls(Session& session, TimerPage& timer, SyncPage& sync, ChannelSelectionPage& channels);
    AcquisitionPagesControls(const AcquisitionPagesControls&) = delete;
    AcquisitionPagesControls& operator=(const AcquisitionPagesControls&) = delete;

    // The Sync page shows the trigger's records.
    void ShowSyncPage();
    // The horizontal pop-up slider above the button, over the value's range at the value in
    // force; a second click on the same button closes it.
    void ShowTriggerSlider(TriggerValue value, QWidget* button);

private:
    void ConnectTimerPage();
    void ConnectSyncPage();
    void ConnectChannelSelectionPage();
    void TriggerSliderMoved(TriggerValue value, int position);

    Session& session_;
    TimerPage& timer_;
    SyncPage& sync_;
    ChannelSelectionPage& channels_;
};
