#pragma once
// The acquisition pages of the settings window connected to the session: a person's edit on a
// page goes to the session's operation, and the page shows what the operation took.
class Session;
class TimerPage;
class ChannelSelectionPage;

class AcquisitionPagesControls {
public:
    AcquisitionPagesControls(Session& session, TimerPage& timer, ChannelSelectionPage& channels);
    AcquisitionPagesControls(const AcquisitionPagesControls&) = delete;
    AcquisitionPagesControls& operator=(const AcquisitionPagesControls&) = delete;

private:
    void ConnectTimerPage();
    void ConnectChannelSelectionPage();

    Session& session_;
    TimerPage& timer_;
    ChannelSelectionPage& channels_;
};
