/*
 * Connects each choice on the lower tool bar and on the scroll bar to a Session operation. Most
 * choices are wrapped by ThenShow with Show as the follow-up, and Show passes session_.State to
 * both bars. Spread, centre and scroll call the session directly. The session and both bars are
 * held by reference, so they must outlive this object.
 */
#include "ui/toolbar/PlotToolControls.h"

#include "ui/SessionCallbacks.h"
#include "ui/toolbar/OffsetScrollBar.h"
#include "ui/toolbar/TriggerBar.h"

PlotToolControls::PlotToolControls(Session& session, TriggerBar& bar, OffsetScrollBar& scroll)
    : session_(session), bar_(bar), scroll_(scroll)
{
    // A generic lambda, so it accepts Session member pointers of any signature and hands each one
    // to ThenShow with Show as the step that follows.
    const auto showing = [this](auto operation) { return ThenShow(session_, operation, [this] { Show(); }); };
    bar.OnSyncEdgeChosen = showing(&Session::SyncEdgeChosen);
    bar.OnSetLevelChosen = showing(&Session::SetLevelChosen);
    bar.OnDragChosen = showing(&Session::DragChosen);
    bar.OnDragAllChosen = showing(&Session::DragAllChosen);
    // These end in the session's Refresh, which shows the tools too.
    bar.OnSpreadClicked = [this] { session_.SpreadChannels(); };
    bar.OnCentreClicked = [this] { session_.CentreView(); };
    bar.OnSpectrumChosen = showing(&Session::SpectrumChosen);
    bar.OnPixelModeChosen = showing(&Session::PixelModeChosen);
    bar.OnHiQualityChosen = showing(&Session::HiQualityChosen);
    bar.OnCursorChosen = showing(&Session::CursorChosen);
    bar.OnSoftSyncModeChosen = showing(&Session::SoftSyncModeChosen);
    bar.OnNextSoftSyncModeClicked = showing(&Session::NextSoftSyncMode);
    bar.OnSmoothingChosen = showing(&Session::SoftSyncSmoothingChosen);
    bar.OnFaderChosen = showing(&Session::FaderChosen);
    // Scroll steps go straight to the session, with no Show afterwards.
    scroll.OnScrolled = [this](int steps) { session_.ScrollChosen(steps); };
}

void PlotToolControls::Show()
{
    bar_.Show(session_.State);
    scroll_.Show(session_.State);
}
