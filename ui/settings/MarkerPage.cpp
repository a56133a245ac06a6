// The markers page: placing, snapping, hiding and linking the two markers, and their types.
#include "ui/QtText.h"
#include "ui/SettingsWindowForm.h"
#include "ui/controls/FollowedField.h"
#include "ui/settings/ControlTag.h"
#include "ui/settings/PageLayout.h"
#include "ui/settings/SettingsIcons.h"

#include <QToolButton>

using namespace settings_layout;

namespace {

constexpr int kMarkerTypeCount = 7;

constexpr LocalText kMarkerTypeNames[kMarkerTypeCount] = {
    {"Cross in circle", "Крест в круге"},
    {"Vertical line", "Вертикальная линия"},
    {"Horizontal line", "Горизонталная линия"},
    {"Cross", "Крест"},
    {"Rectangle", "Прямоугольник"},
    {"Circle", "Круг"},
    {"Big cross", "Большой крест"},
};

TSpeedButton* MarkerButton(QWidget* parent, SettingsPicture picture, int group)
{
    auto* button = Place(parent, new TSpeedButton);
    button->setIcon(DrawSettingsPicture(picture));
    button->SetGroupIndex(group);
    return button;
}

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
};

MarkerControls BuildMarker(QWidget* page, QWidget* owner, const QString& caption, int placeGroup, int snapGroup,
                           int firstTag)
{
    MarkerControls m;
    m.group = Group(page, caption);
    QWidget* buttons = Row(m.group);
    m.place = MarkerButton(buttons, SettingsPicture::PlaceMarker, placeGroup);
    m.place->SetAllowAllUp(true);
    m.snapMax = MarkerButton(buttons, SettingsPicture::SnapMax, snapGroup);
    m.snapMin = MarkerButton(buttons, SettingsPicture::SnapMin, snapGroup);
    m.snapMax->SetDown(true);
    m.hide = Place(buttons, new TBitBtn);
    m.hide->setIcon(DrawSettingsPicture(SettingsPicture::HideMarker));
    m.types = new QMenu(owner);
    for (int type = 0; type < kMarkerTypeCount; ++type) {
        QAction* item = m.types->addAction(DrawMarkerTypeIcon(type), kMarkerTypeNames[type].english);
        item->setCheckable(true);
        SetControlTag(item, firstTag + type);
    }
    auto* typeButton = Place(buttons, new QToolButton);
    typeButton->setIcon(DrawMarkerTypeIcon(0));
    typeButton->setMenu(m.types);
    typeButton->setPopupMode(QToolButton::InstantPopup);

    m.snapWidth = Place(m.group, new TTrackBar);
    m.snapWidth->setOrientation(Qt::Horizontal);
    m.snapWidth->SetMin(0);
    m.snapWidth->SetMax(7);
    m.snapWidth->SetPosition(0);
    QWidget* channel = Row(m.group);
    m.snapToChannel = Place(channel, new TCheckBox("Snap to channel"));
    m.snapToChannel->SetChecked(true);
    m.snapChannel = Combo(channel, {"auto"});
    return m;
}

}  // namespace

void TSettingsWindowForm::BuildMarkerPage()
{
    TabSheetMarker = NewPage();
    AddPage(TabSheetMarker, "Markers", 2);

    QWidget* row = Row(TabSheetMarker);
    const MarkerControls m1 = BuildMarker(row, this, "Marker 1", 201, 101, 0);
    const MarkerControls m2 = BuildMarker(row, this, "Marker 2", 202, 102, kMarkerTypeCount);
    GBMarker1 = m1.group;
    SpdBtnPlaceMarker1 = m1.place;
    SpdBtnM1Snap2Max = m1.snapMax;
    SpdBtnM1Snap2Min = m1.snapMin;
    TrackBarM1SnapWd = m1.snapWidth;
    CheckBoxSnapToChannel1 = m1.snapToChannel;
    CBSnapMkr1 = m1.snapChannel;
    BitBtnM1Hide = m1.hide;
    PMMarker1Type = m1.types;
    GBMarker2 = m2.group;
    SpdBtnPlaceMarker2 = m2.place;
    SpdBtnM2Snap2Max = m2.snapMax;
    SpdBtnM2Snap2Min = m2.snapMin;
    TrackBarM2SnapWd = m2.snapWidth;
    CheckBoxSnapToChannel2 = m2.snapToChannel;
    CBSnapMkr2 = m2.snapChannel;
    BitBtnM2Hide = m2.hide;
    PMMarker2Type = m2.types;
    FollowDown(SpdBtnM1Snap2Max, State.SnapToMax[0]);
    FollowDown(SpdBtnM2Snap2Max, State.SnapToMax[1]);
    FollowPosition(TrackBarM1SnapWd, State.SnapWidth[0]);
    FollowPosition(TrackBarM2SnapWd, State.SnapWidth[1]);
    FollowIndex(CBSnapMkr1, State.SnapChannelItem[0]);
    FollowIndex(CBSnapMkr2, State.SnapChannelItem[1]);
    // The two boxes always agree (OnClickSnapToChannel ticks one as the other).
    FollowDown(CheckBoxSnapToChannel1, State.SnapToChannel);

    QWidget* common = Row(TabSheetMarker);
    SpdBtnLinkMarkers = Place(common, new TSpeedButton);
    SpdBtnLinkMarkers->setIcon(DrawSettingsPicture(SettingsPicture::LinkMarkers));
    SpdBtnLinkMarkers->SetGroupIndex(203);
    SpdBtnLinkMarkers->SetAllowAllUp(true);
    FollowDown(SpdBtnLinkMarkers, State.LinkMarkers);
    BitBtnShowMrksInfo = Place(common, new TBitBtn("Info"));
}

void TSettingsWindowForm::SetMarkerTypeMenu(QMenu* menu, int type)
{
    const QList<QAction*> items = menu->actions();
    const int ticked = type >= 1 && type < kMarkerTypeCount ? type : 0;
    for (int i = 0; i < items.size() && i < kMarkerTypeCount; ++i) {
        items[i]->setChecked(i == ticked);
        items[i]->setText(QText(kMarkerTypeNames[i], Language));
    }
}

void TSettingsWindowForm::PMMarker1TypePopup()
{
    SetMarkerTypeMenu(PMMarker1Type, State.MarkerTypes[0]);
}

void TSettingsWindowForm::PMMarker2TypePopup()
{
    SetMarkerTypeMenu(PMMarker2Type, State.MarkerTypes[1]);
}

void TSettingsWindowForm::PMMarkerTypeItemClick(QAction* item)
{
    if (!item)
        return;
    item->setChecked(true);
    const int tag = ControlTag(item);
    if (tag >= 0 && tag < kMarkerTypeCount) {
        State.MarkerTypes[0] = static_cast<std::uint8_t>(tag);
    } else if (tag >= kMarkerTypeCount && tag < 2 * kMarkerTypeCount) {
        State.MarkerTypes[1] = static_cast<std::uint8_t>(tag - kMarkerTypeCount);
    } else {
        State.MarkerTypes = {0, 0};
    }
}

void TSettingsWindowForm::OnClickSnapToChannel(QObject* sender)
{
    TCheckBox* other = sender == CheckBoxSnapToChannel1 ? CheckBoxSnapToChannel2
        : sender == CheckBoxSnapToChannel2              ? CheckBoxSnapToChannel1
                                                        : nullptr;
    if (other && other->Checked() != static_cast<TCheckBox*>(sender)->Checked())
        other->SetChecked(static_cast<TCheckBox*>(sender)->Checked());
    SetSnapControlsEnabled(CheckBoxSnapToChannel1->Checked());
}

void TSettingsWindowForm::SetSnapControlsEnabled(bool enabled)
{
    for (QWidget* control :
         std::initializer_list<QWidget*>{SpdBtnM1Snap2Max, SpdBtnM1Snap2Min, TrackBarM1SnapWd, CBSnapMkr1,
                                         SpdBtnM2Snap2Max, SpdBtnM2Snap2Min, TrackBarM2SnapWd, CBSnapMkr2})
        control->setEnabled(enabled);
}
