#include "ui/toolbar/PlotToolControls.h"

#include "ui/toolbar/OffsetScrollBar.h"
#include "ui/toolbar/TriggerBar.h"

template <class Operation> auto PlotToolControls::Showing(Operation operation)
{
    return [this, operation](auto... values) {
        (session_.*operation)(values...);
        Show();
    };
}

PlotToolControls::PlotToolControls(Session& session, TriggerBar& bar, OffsetScrollBar& scroll)
    : session_(session), bar_(bar), scroll_(scroll)
{
    bar.OnSyncEdgeChosen = Showing(&Session::SyncEdgeChosen);
    bar.OnSetLevelChosen = Showing(&Session::SetLevelChosen);
    bar.OnDragChosen = Showing(&Session::DragChosen);
    bar.OnDragAllChosen = Showing(&Session::DragAllChosen);
    bar.OnSpreadClicked = Showing(&Session::SpreadChannels);
    bar.OnCentreClicked = Showing(&Session::CentreView);
    bar.OnSpectrumChosen = Showing(&Session::SpectrumChosen);
    bar.OnPixelModeChosen = Showing(&Session::PixelModeChosen);
    bar.OnHiQualityChosen = Showing(&Session::HiQualityChosen);
    bar.OnCursorChosen = Showing(&Session::CursorChosen);
    bar.OnSoftSyncModeChosen = Showing(&Session::SoftSyncModeChosen);
    bar.OnNextSoftSyncModeClicked = Showing(&Session::NextSoftSyncMode);
    bar.OnSmoothingChosen = Showing(&Session::SoftSyncSmoothingChosen);
    bar.OnFaderChosen = Showing(&Session::FaderChosen);
    scroll.OnScrolled = Showing(&Session::ScrollChosen);
}

void PlotToolControls::Show()
{
    bar_.Show(session_.State);
    scroll_.Show(session_.State);
}
