#pragma once
// Connects the lower tool bar and the offset scroll bar to the session: each choice is the
// session's operation over the records, and both then show the records again.
#include "engine/session/Session.h"
#include "engine/session/SessionView.h"

class OffsetScrollBar;
class TriggerBar;

class PlotToolControls {
public:
    PlotToolControls(Session& session, TriggerBar& bar, OffsetScrollBar& scroll);

    // The tool bar and the scroll bar as the records say.
    void Show();

private:
    Session& session_;
    TriggerBar& bar_;
    OffsetScrollBar& scroll_;
};
