/*
 * Connects the settings pages and the parameters window to the session. The constructor keeps the
 * session, the view and the marker page, then sets the callbacks of three controls. Each callback
 * writes its field of session_.State and then asks the session, the view or the page itself to
 * show the change. The callbacks capture this object, the state and the pages, so all of them must
 * still exist whenever a callback runs.
 */
#include "ui/ViewPagesControls.h"

#include "ui/MarkersWindow.h"
#include "ui/ParamForm.h"
#include "ui/settings/InfoViewPage.h"
#include "ui/settings/MarkerPage.h"

#include <cstdint>

namespace {

// Sets or clears one bit, which must be 0 to 31; with bits 0b0101, switching bit 1 on gives 0b0111
// and switching bit 2 off gives 0b0001.
void SetBit(std::uint32_t& bits, int bit, bool on)
{
    const std::uint32_t mask = 1u << bit;
    bits = on ? bits | mask : bits & ~mask;
}

}  // namespace

ViewPagesControls::ViewPagesControls(Session& session, SessionView& view, InfoViewPage& infoView, MarkerPage& markers,
                                     TParamForm& parameters)
    : session_(session), view_(view), markers_(markers)
{
    ConnectInfoView(infoView);
    ConnectMarkers(markers);
    ConnectParameters(parameters);
}

void ViewPagesControls::ShowMarkerPlacingEnded()
{
    markers_.Show(session_.State);
}

void ViewPagesControls::ConnectInfoView(InfoViewPage& page)
{
    page.OnCalculateSwitched = [this](bool on) {
        // Only a change to the calculation switch goes through the session; the other view
        // settings just repaint.
        session_.State.CalcParams = on ? 1 : 0;
        session_.ParametersChanged();
    };
    page.OnShowAtChosen = [this](int place) {
        session_.State.ShowParamsAt = place;
        view_.InvalidatePlot();
    };
    // A channel switch only updates the mask, with no repaint.
    page.OnChannelSwitched = [this](int channel, bool shown) { SetBit(session_.State.InfoChannels, channel, shown); };
    page.OnLineSwitched = [this](int line, bool shown) {
        SetBit(session_.State.InfoLines, line, shown);
        view_.UpdateWindow();
        view_.InvalidatePlot();
    };
}

void ViewPagesControls::ConnectMarkers(MarkerPage& page)
{
    // The lambdas below hold a reference to this same state object.
    MainWindowState& state = session_.State;
    page.OnSnapToMaxChosen = [&state](int marker, bool toMax) { state.SnapToMax[marker] = toMax ? 1 : 0; };
    page.OnSnapWidthChanged = [&state](int marker, int position) { state.SnapWidth[marker] = position; };
    page.OnSnapChannelChosen = [&state](int marker, int item) { state.SnapChannelItem[marker] = item; };
    page.OnLinkSwitched = [&state](bool linked) { state.LinkMarkers = linked ? 1 : 0; };
    // Both boxes show the one record, which enables the snap controls.
    page.OnSnapToChannelSwitched = [&state, &page](bool on) {
        state.SnapToChannel = on ? 1 : 0;
        page.Show(state);
    };
    page.OnTypeChosen = [&state, &page](int marker, int type) {
        state.MarkerTypes[static_cast<std::size_t>(marker)] = static_cast<std::uint8_t>(type);
        page.Show(state);
    };
    page.OnHideClicked = [this, &state](int marker) {
        (marker == 0 ? state.Marker1Sample : state.Marker2Sample) = -1;
        view_.Refresh();
    };
    page.OnShowInfoClicked = [] { ShowMarkersWindow(); };
}

void ViewPagesControls::ConnectParameters(TParamForm& window)
{
    window.OnColumnsChosen = [this, &window](int columns) {
        // The window shows its measurements again in the new column count.
        session_.State.ColumnCount = columns;
        window.ShowMeasurements(session_.State);
    };
}
