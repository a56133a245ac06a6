#pragma once
// The measurement-view and markers pages and the parameters window's column list connected to
// the session: a person's edit there writes its record and shows what it changed.
#include "engine/session/Session.h"
#include "engine/session/SessionView.h"

class InfoViewPage;
class MarkerPage;
class TParamForm;

class ViewPagesControls {
public:
    // The pages outlive this object; their callbacks are set here, but for placing a marker,
    // which the window's tool bar takes part in, and the Show button of the measurement view.
    ViewPagesControls(Session& session, SessionView& view, InfoViewPage& infoView, MarkerPage& markers,
                      TParamForm& parameters);
    ViewPagesControls(const ViewPagesControls&) = delete;
    ViewPagesControls& operator=(const ViewPagesControls&) = delete;

    // The marker page's place buttons raised: placing a marker ended for another tool.
    void ShowMarkerPlacingEnded();

private:
    void ConnectInfoView(InfoViewPage& page);
    void ConnectMarkers(MarkerPage& page);
    void ConnectParameters(TParamForm& window);

    Session& session_;
    SessionView& view_;
    MarkerPage& markers_;
};
