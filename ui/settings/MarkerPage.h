#pragma once
// The markers page: placing, snapping, hiding and linking the two markers, and their types.
#include "engine/state/MainWindowState.h"
#include "ui/LanguageTexts.h"
#include "ui/controls/BitBtn.h"
#include "ui/controls/CheckBox.h"
#include "ui/controls/ComboBox.h"
#include "ui/controls/SpeedButton.h"
#include "ui/controls/TrackBar.h"

#include <QGroupBox>
#include <QMenu>
#include <QToolButton>
#include <QWidget>

#include <array>
#include <functional>
#include <vector>

class MarkerPage : public QWidget {
    Q_OBJECT
public:
    explicit MarkerPage(QWidget* parent = nullptr);

    // Per marker (0 the first, 1 the second): placing (MarkerPlacing, MarkerSelect), SnapToMax,
    // SnapWidth, SnapChannelItem and MarkerTypes; SnapToChannel, which enables the snap controls,
    // and LinkMarkers; telling no callback.
    void Show(const MainWindowState& state);
    // The snap lists offer "auto" and the board channels first..last (first <= last).
    void OfferSnapChannels(int first, int last);
    // Items of a snap list: "auto" and the channels offered.
    int SnapItemCount() const;
    // The captions the language switch writes; the hints, type names and "auto" SetLanguage
    // writes.
    std::vector<ControlText> LanguageTexts();
    void SetLanguage(int language);

    // A person's edit, per marker: its place button put down or raised, snapping to the maximum
    // or the minimum chosen, the snap width moved, a snap list item chosen, Hide clicked, a type
    // chosen from its menu. For both markers: snapping to a channel switched, the link switched,
    // Info clicked.
    std::function<void(int marker, bool down)> OnPlaceClicked;
    std::function<void(int marker, bool toMax)> OnSnapToMaxChosen;
    std::function<void(int marker, int position)> OnSnapWidthChanged;
    std::function<void(int marker, int item)> OnSnapChannelChosen;
    std::function<void(int marker)> OnHideClicked;
    std::function<void(int marker, int type)> OnTypeChosen;
    std::function<void(bool on)> OnSnapToChannelSwitched;
    std::function<void(bool linked)> OnLinkSwitched;
    std::function<void()> OnShowInfoClicked;

private:
    // One marker's group: place, snap to maximum or minimum, snap width, channel, hide, type.
    struct MarkerControls {
        QGroupBox* group;
        TSpeedButton* place;
        TSpeedButton* snapMax;
        TSpeedButton* snapMin;
        TTrackBar* snapWidth;
        TCheckBox* snapToChannel;
        TComboBox* snapChannel;
        TBitBtn* hide;
        QMenu* types;
        QToolButton* typeButton;
    };
    MarkerControls BuildMarker(QWidget* row, int marker);
    void ConnectMarker(const MarkerControls& controls, int marker);
    void ShowMarker(const MarkerControls& controls, const MainWindowState& state, int marker);

    int Language = 0;
    int SnapFirst = 0;
    int SnapLast = -1;
    std::array<MarkerControls, 2> Markers{};
    TSpeedButton* SpdBtnLinkMarkers;
    TBitBtn* BitBtnShowMrksInfo;
};
