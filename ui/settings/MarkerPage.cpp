/*
 * Builds the markers page: two marker groups side by side, then a row with the link button and
 * Info. BuildMarker creates one group's controls, and ConnectMarker wires each of them to a
 * callback tagged with the marker's index. Show and ShowMarker write the state back into those
 * controls without telling any callback. OfferSnapChannels rebuilds both snap lists from a channel
 * range and remembers that range; SnapItemCount gives the list size that ShowMarker checks stored
 * items against. SetLanguage rewrites the hints, the type names and the "auto" item, and keeps the
 * language for lists built later.
 */
#include "ui/settings/MarkerPage.h"

#include "engine/ConfigRanges.h"
#include "ui/QtText.h"
#include "ui/controls/ShowRecord.h"
#include "ui/settings/PageEvents.h"
#include "ui/settings/PageLayout.h"
#include "ui/settings/SettingsIcons.h"

using namespace settings_layout;

namespace {

// One menu entry per marker type value, from 0 to the key's maximum; the names below are indexed
// by that value.
constexpr int kMarkerTypes = key_range::MarkerType.Max() + 1;

constexpr LocalText kMarkerTypeNames[kMarkerTypes] = {
    {"Cross in circle", "Крест в круге"},
    {"Vertical line", "Вертикальная линия"},
    {"Horizontal line", "Горизонталная линия"},
    {"Cross", "Крест"},
    {"Rectangle", "Прямоугольник"},
    {"Circle", "Круг"},
    {"Big cross", "Большой крест"},
};

constexpr LocalText kAuto{"auto", "авто"};

// The names of one marker's controls, marker 1's and marker 2's.
struct MarkerNames {
    const char* group;
    const char* place;
    const char* snapMax;
    const char* snapMin;
    const char* snapWidth;
    const char* snapToChannel;
    const char* snapChannel;
    const char* hide;
    const char* types;
    const char* typeButton;
};

// Object names for marker 1 and marker 2, in the same order as the struct's fields, so tests find
// each control by the name of the member that holds it.
constexpr MarkerNames kNames[2] = {
    {"GBMarker1", "SpdBtnPlaceMarker1", "SpdBtnM1Snap2Max", "SpdBtnM1Snap2Min", "TrackBarM1SnapWd",
     "CheckBoxSnapToChannel1", "CBSnapMkr1", "BitBtnM1Hide", "PMMarker1Type", "MarkerTypeButton1"},
    {"GBMarker2", "SpdBtnPlaceMarker2", "SpdBtnM2Snap2Max", "SpdBtnM2Snap2Min", "TrackBarM2SnapWd",
     "CheckBoxSnapToChannel2", "CBSnapMkr2", "BitBtnM2Hide", "PMMarker2Type", "MarkerTypeButton2"},
};

TSpeedButton* MarkerButton(QWidget* parent, SettingsPicture picture, int group, const char* name)
{
    auto* button = Named(Place(parent, new TSpeedButton), name);
    button->setIcon(DrawSettingsPicture(picture));
    // The group number comes from the caller: each marker's two snap buttons share 101 + marker
    // (101 or 102), its place button has 201 + marker (201 or 202), and the link button uses 203,
    // so none of these sets overlap.
    button->SetGroupIndex(group);
    return button;
}

int MarkerType(const MainWindowState& state, int marker)
{
    const int type = state.MarkerTypes[static_cast<std::size_t>(marker)];
    // A stored type outside the key's range, such as -1, shows as type 0, so the menu still checks
    // exactly one item.
    return key_range::MarkerType.Holds(type) ? type : 0;
}

}  // namespace

MarkerPage::MarkerPage(QWidget* parent) : QWidget(parent)
{
    StackFromTop(this);
    QWidget* row = Row(this);
    // Both groups go into one row, marker 0's first; Markers must be filled before
    // OfferSnapChannels below walks it.
    for (int marker = 0; marker < 2; ++marker) {
        Markers[static_cast<std::size_t>(marker)] = BuildMarker(row, marker);
        ConnectMarker(Markers[static_cast<std::size_t>(marker)], marker);
    }

    QWidget* common = Row(this);
    SpdBtnLinkMarkers = Named(Place(common, new TSpeedButton), "SpdBtnLinkMarkers");
    SpdBtnLinkMarkers->setIcon(DrawSettingsPicture(SettingsPicture::LinkMarkers));
    SpdBtnLinkMarkers->SetGroupIndex(203);
    // The link button allows all up, and its click reports Down(), so its raised or lowered state
    // is the linked flag.
    SpdBtnLinkMarkers->SetAllowAllUp(true);
    BitBtnShowMrksInfo = Named(Place(common, new TBitBtn("Info")), "BitBtnShowMrksInfo");

    SpdBtnLinkMarkers->OnClick = [this](QObject*) {
        Report("SpdBtnLinkMarkersClick", OnLinkSwitched, SpdBtnLinkMarkers->Down());
    };
    BitBtnShowMrksInfo->OnClick = [this](QObject*) { Report("BitBtnShowMrksInfoClick", OnShowInfoClicked); };
    // With first 0 and last -1, the lists hold only "auto", and SnapItemCount is 1 + max(0, 0) =
    // 1.
    OfferSnapChannels(0, -1);
}

MarkerPage::MarkerControls MarkerPage::BuildMarker(QWidget* row, int marker)
{
    const MarkerNames& names = kNames[marker];
    MarkerControls m;
    m.group = Named(Group(row, QString("Marker %1").arg(marker + 1)), names.group);
    QWidget* buttons = Row(m.group);
    m.place = MarkerButton(buttons, SettingsPicture::PlaceMarker, 201 + marker, names.place);
    m.place->SetAllowAllUp(true);
    m.snapMax = MarkerButton(buttons, SettingsPicture::SnapMax, 101 + marker, names.snapMax);
    m.snapMin = MarkerButton(buttons, SettingsPicture::SnapMin, 101 + marker, names.snapMin);
    m.hide = Named(Place(buttons, new TBitBtn), names.hide);
    m.hide->setIcon(DrawSettingsPicture(SettingsPicture::HideMarker));
    // The type menu is owned by the page and opened at once by the type button; each entry is
    // checkable and carries its type value as data, which the triggered handler reports.
    m.types = Named(new QMenu(this), names.types);
    for (int type = 0; type < kMarkerTypes; ++type) {
        QAction* item = m.types->addAction(DrawMarkerTypeIcon(type), kMarkerTypeNames[type].english);
        item->setCheckable(true);
        item->setData(type);
    }
    m.typeButton = Named(Place(buttons, new QToolButton), names.typeButton);
    m.typeButton->setIcon(DrawMarkerTypeIcon(0));
    m.typeButton->setMenu(m.types);
    m.typeButton->setPopupMode(QToolButton::InstantPopup);

    m.snapWidth = Named(Place(m.group, new TTrackBar), names.snapWidth);
    m.snapWidth->setOrientation(Qt::Horizontal);
    m.snapWidth->SetMin(key_range::MarkerSnapWidth.Min());
    m.snapWidth->SetMax(key_range::MarkerSnapWidth.Max());
    QWidget* channel = Row(m.group);
    m.snapToChannel = Named(Place(channel, new TCheckBox("Snap to channel")), names.snapToChannel);
    // The list starts with only "auto" in English; OfferSnapChannels and SetLanguage replace it
    // later.
    m.snapChannel = Named(Combo(channel, {"auto"}), names.snapChannel);
    return m;
}

void MarkerPage::ConnectMarker(const MarkerControls& m, int marker)
{
    // Each lambda keeps its own copy of the struct, which holds only pointers, so it reaches the
    // same widgets that the page keeps in Markers.
    m.place->OnClick = [this, m, marker](QObject*) {
        Report("PlaceMarkerClick", OnPlaceClicked, marker, m.place->Down());
    };
    // The two snap buttons report the side they stand for, true for maximum and false for minimum,
    // not their Down state.
    m.snapMax->OnClick = [this, marker](QObject*) { Report("SnapToMaxClick", OnSnapToMaxChosen, marker, true); };
    m.snapMin->OnClick = [this, marker](QObject*) { Report("SnapToMinClick", OnSnapToMaxChosen, marker, false); };
    m.snapWidth->OnChange = [this, m, marker](QObject*) {
        Report("SnapWidthChange", OnSnapWidthChanged, marker, m.snapWidth->Position());
    };
    m.snapChannel->OnChange = [this, m, marker](QObject*) {
        Report("SnapChannelChange", OnSnapChannelChosen, marker, m.snapChannel->ItemIndex());
    };
    // Snapping to a channel is one setting for both markers, so this report carries no marker
    // index, and both checkboxes show the same SnapToChannel.
    m.snapToChannel->OnClick = [this, m](QObject*) {
        Report("OnClickSnapToChannel", OnSnapToChannelSwitched, m.snapToChannel->Checked());
    };
    m.hide->OnClick = [this, marker](QObject*) { Report("HideMarkerClick", OnHideClicked, marker); };
    connect(m.types, &QMenu::triggered, this, [this, marker](QAction* item) {
        Report("PMMarkerTypeItemClick", OnTypeChosen, marker, item->data().toInt());
    });
}

void MarkerPage::Show(const MainWindowState& state)
{
    for (int marker = 0; marker < 2; ++marker)
        ShowMarker(Markers[static_cast<std::size_t>(marker)], state, marker);
    ShowChecked(SpdBtnLinkMarkers, state.LinkMarkers != 0);
}

void MarkerPage::ShowMarker(const MarkerControls& m, const MainWindowState& state, int marker)
{
    // Example: with MarkerPlacing set and MarkerSelect 1, marker 1's place button is shown down
    // and marker 0's is shown up.
    ShowChecked(m.place, state.MarkerPlacing && state.MarkerSelect == marker);
    const bool toMax = state.SnapToMax[marker] != 0;
    ShowChecked(m.snapMax, toMax);
    // Both buttons come from the one SnapToMax value, so exactly one of the pair is shown down.
    ShowChecked(m.snapMin, !toMax);
    ShowSlider(m.snapWidth, state.SnapWidth[marker]);
    const int item = state.SnapChannelItem[marker];
    // Example: with channels 0..3 offered, SnapItemCount is 5, so a stored item of 5 or -1 shows
    // as 0, "auto".
    ShowItem(m.snapChannel, item >= 0 && item < SnapItemCount() ? item : 0);
    const bool snapping = state.SnapToChannel != 0;
    ShowChecked(m.snapToChannel, snapping);
    // The checkbox itself stays enabled so snapping can be turned back on; the place button, Hide
    // and the type menu do not depend on it.
    for (QWidget* control : std::initializer_list<QWidget*>{m.snapMax, m.snapMin, m.snapWidth, m.snapChannel})
        control->setEnabled(snapping);
    const int type = MarkerType(state, marker);
    const QList<QAction*> items = m.types->actions();
    for (int i = 0; i < items.size(); ++i)
        items[i]->setChecked(i == type);
}

void MarkerPage::OfferSnapChannels(int first, int last)
{
    SnapFirst = first;
    SnapLast = last;
    QStringList items{QText(kAuto, Language)};
    for (int channel = first; channel <= last; ++channel)
        items << QString::number(channel);
    // Blocking signals keeps the rebuild from reporting OnSnapChannelChosen.
    for (const MarkerControls& m : Markers) {
        const int previous = m.snapChannel->ItemIndex();
        const QSignalBlocker quiet(m.snapChannel);
        m.snapChannel->SetItems(items);
        // A choice that still fits keeps its position, not its channel number. For example, first
        // 2 and last 4 give auto, 2, 3, 4, where item 2 stands for channel 3. If the new list is
        // shorter, the choice falls back to auto.
        m.snapChannel->SetItemIndex(previous >= 0 && previous < items.size() ? previous : 0);
    }
}

int MarkerPage::SnapItemCount() const
{
    // Example: first 2 and last 4 give 1 + 3 = 4 items; an empty range, with last below first,
    // gives 1, only "auto".
    return 1 + std::max(0, SnapLast - SnapFirst + 1);
}

std::vector<ControlText> MarkerPage::LanguageTexts()
{
    constexpr TextPart Hint = TextPart::Hint;
    std::vector<ControlText> texts = {
        {this, {"Markers", "Маркеры"}, TextPart::PageCaption},
        {Markers[0].group, {"Marker 1", "Маркер 1"}},
        {Markers[1].group, {"Marker 2", "Маркер 2"}},
        {BitBtnShowMrksInfo, {"Info", "Инфо"}},
        {SpdBtnLinkMarkers, {"Link/unlink markers", "Связать/развязать маркеры"}, Hint},
    };
    for (const MarkerControls& m : Markers) {
        texts.push_back({m.snapToChannel, {"Snap to channel:", "Канал:"}});
        texts.push_back({m.place, {"Place the marker", "Поставить маркер"}, Hint});
    }
    return texts;
}

void MarkerPage::SetLanguage(int language)
{
    // Kept so that lists rebuilt later by OfferSnapChannels name "auto" in this language.
    Language = language;
    constexpr LocalText kSnapMax{"Snap the marker to the local maximum", "Привязывать маркер к локальным максимумам"};
    constexpr LocalText kSnapMin{"Snap the marker to the local minimum", "Привязывать маркер к локальным минимумам"};
    constexpr LocalText kSnapWidth{"This slider sets the width of the window searched for the local extremum",
                                   "Движок, задающий ширину поиска локального экстремума"};
    constexpr LocalText kHide{"Hide the marker", "\"Спрятать\" маркер"};
    const LocalText snapChannel{"Snap channel|The channel the marker snaps to; auto: the nearest one",
                                "Канал привязки|Канал, к которому привязывается маркер; авто — ближайший"};
    const LocalText snapToChannel{"Snap to channel|The markers snap to the samples of a channel",
                                  "Привязка к каналу|Маркеры привязываются к отсчётам канала"};
    const LocalText markerType{"Marker shape|Choose how the marker is drawn",
                               "Форма маркера|Выбрать, как рисуется маркер"};
    constexpr TextPart ToolTip = TextPart::ToolTip;
    constexpr TextPart Hint = TextPart::Hint;
    for (const MarkerControls& m : Markers) {
        const ControlText texts[] = {
            {m.snapMax, kSnapMax, ToolTip},      {m.snapMin, kSnapMin, ToolTip},
            {m.snapWidth, kSnapWidth, ToolTip},  {m.hide, kHide, ToolTip},
            {m.snapChannel, snapChannel, Hint},  {m.snapToChannel, snapToChannel, Hint},
            {m.typeButton, markerType, Hint},
        };
        for (const ControlText& text : texts)
            ApplyControlText(text, language);
        // Item 0 is always "auto", since both BuildMarker and OfferSnapChannels put it first.
        m.snapChannel->setItemText(0, QText(kAuto, language));
        const QList<QAction*> items = m.types->actions();
        // Type names go by menu position, which matches the type value each entry carries as data.
        for (int i = 0; i < items.size() && i < kMarkerTypes; ++i)
            items[i]->setText(QText(kMarkerTypeNames[i], language));
    }
    ApplyControlText({BitBtnShowMrksInfo,
                      {"Marker readout|Show the window with the markers' coordinates",
                       "Координаты маркеров|Показать окно координат маркеров"},
                      Hint},
                     language);
}
