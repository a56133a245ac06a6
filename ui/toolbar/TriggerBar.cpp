/*
 * Builds the lower tool bar, wires each button to report a person's choice through the public
 * callbacks, and writes the records back onto the buttons. The constructor makes the buttons in
 * bar order, hooks up their handlers, then builds the software trigger menu and only then sets the
 * pictures, since ShowPictures gives the menu's actions their icons. Show writes the records and
 * keeps the values the pop-up sliders later open at. The Offer methods alone decide whether the
 * FFT, antialiasing and export buttons can be used, and Show never changes that.
 */
#include "ui/toolbar/TriggerBar.h"

#include "ui/PopupSliders.h"
#include "ui/ProgramIcons.h"
#include "ui/controls/ShowRecord.h"
#include "ui/settings/PageEvents.h"
#include "ui/toolbar/ToolBarParts.h"

#include <QActionGroup>

#include <algorithm>
#include <iterator>
#include <utility>

namespace {

// The latching groups: buttons of one group raise each other.
constexpr int kSyncEdgeGroup = 406;
// Only the two edge buttons share a group, so at most one edge is down at a time; every other
// button has a group of its own and toggles alone.
constexpr int kSetLevelGroup = 407;
constexpr int kSpectrumGroup = 408;
constexpr int kPixelModeGroup = 409;
constexpr int kDragGroup = 411;
constexpr int kDragAllGroup = 413;
constexpr int kHiQualityGroup = 513;

constexpr int kSmoothingMin = 4;
constexpr int kSmoothingMax = 32;
// The fader slider runs 0..kFaderMax, and the constructor maps a shown rate r other than 0 to
// kFaderMax + 1 - r, so rate 1 opens the slider at 100.
constexpr int kFaderMax = 100;

// Pictures of the tool bars' image list by index.
constexpr const char* kImages[] = {
    "sync-single",      // 0  software trigger on one channel
    "sync-together",    // 1  all channels from one trigger point
    "sync-separate",    // 2  each channel from its own trigger point
    nullptr,            // 3  the channel glyph, drawn in code
    "channel-sync",     // 4  the channel tool picks the trigger channel
    "channel-drag",     // 5  ... the channel to drag
    "channel-display",  // 6  ... the channel of the measurement view
    "fader",            // 7  afterglow
    "smoothing",        // 8  software trigger sensitivity
    "copy-picture",     // 9
    "save-picture",     // 10
    "cursor",           // 11
};

}  // namespace

TriggerBar::TriggerBar(QWidget* parent) : QToolBar("View and trigger", parent)
{
    setObjectName("ToolBar3");
    // ToolButton adds each button to the bar as it is made, but LatchingButton does not, so the
    // loops below add the speed buttons; the order of making and adding is the left-to-right order
    // on the bar.
    TBSavePic2Clpbrd = ToolButton("TBSavePic2Clpbrd", this);
    TBSavePic2File = ToolButton("TBSavePic2File", this);
    // With all-up allowed in the shared edge group, the trigger can be off with neither edge
    // button down.
    SpdBtnSyncFront = LatchingButton("SpdBtnSyncFront", "/", this, kSyncEdgeGroup, true);
    SpdBtnSyncDecl = LatchingButton("SpdBtnSyncDecl", "\\", this, kSyncEdgeGroup, true);
    SpdBtnSetLvl = LatchingButton("SpdBtnSetLvl", "L", this, kSetLevelGroup, true);
    for (TSpeedButton* button : {SpdBtnSyncFront, SpdBtnSyncDecl, SpdBtnSetLvl})
        addWidget(button);
    TBSoftSyncMode = ToolButton("TBSoftSyncMode", this);
    TBSoftSyncSnc = ToolButton("TBSoftSyncSnc", this, true);
    SpeedButtonFFT = LatchingButton("SpeedButtonFFT", "FFT", this, kSpectrumGroup, true);
    SpdBtnDrag = LatchingButton("SpdBtnDrag", "D", this, kDragGroup, true);
    SpdBtnDragAll = LatchingButton("SpdBtnDragAll", "A", this, kDragAllGroup, true);
    SpeedButton5 = LatchingButton("SpeedButton5", "S", this, 0, false);
    SpdBtnZero = LatchingButton("SpdBtnZero", "0", this, 0, false);
    SpeedButton1 = LatchingButton("SpeedButton1", "P", this, kPixelModeGroup, true);
    SpdBtnHiQuol = LatchingButton("SpdBtnHiQuol", "Q", this, kHiQualityGroup, true);
    for (TSpeedButton* button :
         {SpeedButtonFFT, SpdBtnDrag, SpdBtnDragAll, SpeedButton5, SpdBtnZero, SpeedButton1, SpdBtnHiQuol})
        addWidget(button);
    // The cursor button starts checked, so the cursor shows until Show writes its record.
    TBFader = ToolButton("TBFader", this, true);
    ToolButtonCursorOnOff = ToolButton("ToolButtonCursorOnOff", this, true);
    ToolButtonCursorOnOff->setChecked(true);

    // Each edge handler passes the button's state after the click as on, with a fixed edge:
    // pressing the rising button reports (true, true), and raising it again reports (false, true).
    SpdBtnSyncFront->OnClick = [this](QObject*) {
        Report("SpdBtnSyncFrontClick", OnSyncEdgeChosen, SpdBtnSyncFront->Down(), true);
    };
    SpdBtnSyncDecl->OnClick = [this](QObject*) {
        Report("SpdBtnSyncDeclClick", OnSyncEdgeChosen, SpdBtnSyncDecl->Down(), false);
    };
    SpdBtnSetLvl->OnClick = [this](QObject*) { Report("SpdBtnSetLvlClick", OnSetLevelChosen, SpdBtnSetLvl->Down()); };
    SpdBtnDrag->OnClick = [this](QObject*) { Report("SpdBtnDragClick", OnDragChosen, SpdBtnDrag->Down()); };
    SpdBtnDragAll->OnClick = [this](QObject*) { Report("SpdBtnDragAllClick", OnDragAllChosen, SpdBtnDragAll->Down()); };
    SpeedButton5->OnClick = [this](QObject*) { Report("SpeedButton5Click", OnSpreadClicked); };
    SpdBtnZero->OnClick = [this](QObject*) { Report("SpdBtnZeroClick", OnCentreClicked); };
    SpeedButtonFFT->OnClick = [this](QObject*) {
        Report("SpeedButtonFFTClick", OnSpectrumChosen, SpeedButtonFFT->Down());
    };
    SpeedButton1->OnClick = [this](QObject*) { Report("SpeedButton1Click", OnPixelModeChosen, SpeedButton1->Down()); };
    SpdBtnHiQuol->OnClick = [this](QObject*) { Report("SpdBtnHiQuolClick", OnHiQualityChosen, SpdBtnHiQuol->Down()); };
    connect(ToolButtonCursorOnOff, &QToolButton::clicked, this,
            [this](bool shown) { Report("ToolButtonCursorOnOffClick", OnCursorChosen, shown); });
    // Only the click that presses the checkable button opens the slider, at the smoothing Show
    // last wrote; a click that raises it does nothing more, and PopUpSlider raises it when the
    // slider hides.
    connect(TBSoftSyncSnc, &QToolButton::clicked, this, [this](bool down) {
        if (down)
            PopUpSlider(TBSoftSyncSnc, kSmoothingMin, kSmoothingMax, smoothingShown_,
                        [this](int value) { Report("SoftSyncCountChange", OnSmoothingChosen, value); });
    });
    connect(TBFader, &QToolButton::clicked, this, [this] {
        // Rate 0 opens the slider at 0; any other rate r opens it at 101 - r, so 30 gives 71 and
        // 100 gives 1. The chosen slider value is reported as it is, not turned back into a rate.
        const int slider = fadingRateShown_ == 0 ? 0 : kFaderMax + 1 - fadingRateShown_;
        PopUpSlider(TBFader, 0, kFaderMax, slider,
                    [this](int value) { Report("FaderSliderChange", OnFaderChosen, value); });
    });
    connect(TBSavePic2Clpbrd, &QToolButton::clicked, this,
            [this] { Report("TBSavePic2ClpbrdClick", OnCopyPictureClicked); });
    connect(TBSavePic2File, &QToolButton::clicked, this,
            [this] { Report("TBSavePic2FileClick", OnSavePictureClicked); });
    // The menu's actions must exist before ShowPictures sets their icons through the MI pointers.
    BuildSoftSyncMenu();
    ShowPictures();
}

void TriggerBar::BuildSoftSyncMenu()
{
    PopupMenu2 = new QMenu(TBSoftSyncMode);
    PopupMenu2->setObjectName("PopupMenu2");
    // A QActionGroup is exclusive by default, so checking one of the three items unchecks the
    // others.
    auto* group = new QActionGroup(PopupMenu2);
    MISyncSingle = PopupMenu2->addAction("syncronize a &single channel");
    MISyncAllTog = PopupMenu2->addAction("syncronize all &together");
    MISyncAllSep = PopupMenu2->addAction("syncronize all s&eparatly");
    // mode counts with the loop and is captured by value, so the items report 0, 1 and 2 in list
    // order, the modes OnSoftSyncModeChosen expects.
    int mode = 0;
    for (QAction* item : {MISyncSingle, MISyncAllTog, MISyncAllSep}) {
        item->setCheckable(true);
        group->addAction(item);
        connect(item, &QAction::triggered, this,
                [this, mode] { Report("MISyncSingleClick", OnSoftSyncModeChosen, mode); });
        ++mode;
    }
    // The single-channel item starts checked, matching picture 0, which ShowPictures puts on the
    // mode button.
    MISyncSingle->setChecked(true);
    TBSoftSyncMode->setMenu(PopupMenu2);
    // MenuButtonPopup splits the button: its arrow opens the menu, while a click on its body emits
    // clicked and asks for the next mode.
    TBSoftSyncMode->setPopupMode(QToolButton::MenuButtonPopup);
    connect(TBSoftSyncMode, &QToolButton::clicked, this,
            [this] { Report("TBSoftSyncModeClick", OnNextSoftSyncModeClicked); });
}

QIcon TriggerBar::Image(int index)
{
    constexpr int count = static_cast<int>(std::size(kImages));
    // Indexes outside the table and the empty slot 3 give a null icon, so Image(3) and Image(12)
    // both return an empty QIcon.
    if (index < 0 || index >= count || !kImages[index])
        return {};
    return ProgramIcon(kImages[index]);
}

void TriggerBar::ShowPictures()
{
    // The speed buttons get their pictures by name; the tool buttons and menu items get theirs by
    // image-list index through Image.
    const std::pair<QAbstractButton*, const char*> pictures[] = {
        {SpdBtnSyncFront, "sync-rising"},
        {SpdBtnSyncDecl, "sync-falling"},
        {SpdBtnSetLvl, "set-level"},
        {SpeedButtonFFT, "spectrum"},
        {SpdBtnDrag, "drag"},
        {SpdBtnDragAll, "drag-all"},
        {SpeedButton5, "spread"},
        {SpdBtnZero, "center"},
        {SpeedButton1, "pixel-mode"},
        {SpdBtnHiQuol, "antialias"},
    };
    for (const auto& [button, name] : pictures)
        button->setIcon(ProgramIcon(name));
    const std::pair<QToolButton*, int> images[] = {
        {TBSavePic2Clpbrd, 9}, {TBSavePic2File, 10}, {TBSoftSyncSnc, 8}, {TBFader, 7}, {ToolButtonCursorOnOff, 11},
    };
    for (const auto& [button, index] : images)
        button->setIcon(Image(index));
    const std::pair<QAction*, int> items[] = {{MISyncSingle, 0}, {MISyncAllTog, 1}, {MISyncAllSep, 2}};
    for (const auto& [item, index] : items)
        item->setIcon(Image(index));
    TBSoftSyncMode->setIcon(Image(0));
}

void TriggerBar::Show(const MainWindowState& state)
{
    // With the trigger off, both edge buttons show up; with it on, exactly one shows down, chosen
    // by the edge.
    ShowDown(SpdBtnSyncFront, state.SyncOn && state.SyncRising);
    ShowDown(SpdBtnSyncDecl, state.SyncOn && !state.SyncRising);
    ShowDown(SpdBtnSetLvl, state.SetLevelMode);
    ShowDown(SpdBtnDrag, state.DragMode);
    ShowDown(SpdBtnDragAll, state.DragAllChannels);
    ShowDown(SpeedButtonFFT, state.SpectrumChosen);
    ShowDown(SpeedButton1, state.PixelMode);
    ShowDown(SpdBtnHiQuol, state.HiQuality);
    ShowChecked(ToolButtonCursorOnOff, state.CursorShown);
    // In the spectrum the scope's positioning tools can't be used. The smoothing button stays
    // usable whenever the software trigger is on, but the mode button also needs the scope.
    const bool scope = !state.SpectrumMode;
    for (QWidget* tool : {SpdBtnDrag, SpdBtnSetLvl, SpeedButton5, SpdBtnDragAll, SpdBtnZero})
        tool->setEnabled(scope);
    TBSoftSyncMode->setEnabled(scope && state.SoftSync);
    TBSoftSyncSnc->setEnabled(state.SoftSync);
    // The fader follows the HiQuality record, not whether OfferHiQuality offers the antialiasing
    // button.
    TBFader->setEnabled(state.HiQuality);
    // Clamping keeps the index inside the three menu actions and the three mode pictures, so a
    // recorded 5 shows mode 2 and -1 shows mode 0.
    const int mode = std::clamp(state.SoftSyncMode, 0, 2);
    TBSoftSyncMode->setIcon(Image(mode));
    // The menu's items tell a person's choice only (triggered), never a check from code.
    PopupMenu2->actions().at(mode)->setChecked(true);
    // These are kept, not shown: the pop-up sliders read them when they next open, so before the
    // first Show they open at 8 and 0.
    smoothingShown_ = state.SoftSyncSmoothing;
    fadingRateShown_ = state.FadingRate;
}

void TriggerBar::OfferHiQuality(bool offered)
{
    // Show never changes these buttons' enabled state, so what is offered here lasts across
    // records.
    SpdBtnHiQuol->setEnabled(offered);
}

void TriggerBar::OfferSpectrum(bool offered)
{
    SpeedButtonFFT->setEnabled(offered);
}

void TriggerBar::OfferPictureExport(bool offered)
{
    TBSavePic2Clpbrd->setEnabled(offered);
    TBSavePic2File->setEnabled(offered);
}

void TriggerBar::PopUpSlider(QToolButton* button, int min, int max, int value, std::function<void(int)> chosen)
{
    // Without the slider form no slider opens and nothing is reported.
    if (!FormVerSlider)
        return;
    // The slider's corner goes to the button's top-right corner in screen coordinates. The first
    // handler reports the slider's current value on each change; the second unchecks the button
    // when the slider hides, so a checkable button doesn't stay down.
    FormVerSlider->Popup(
        button->mapToGlobal(QPoint(button->width(), 0)), min, max, value,
        [chosen = std::move(chosen)](QObject*) { chosen(FormVerSlider->Value); },
        [button](QObject*) { button->setChecked(false); });
}

std::vector<ControlText> TriggerBar::LanguageTexts()
{
    // Each entry pairs a control with its English and Russian text. The bar's title and the menu
    // items are plain texts, and the Hint entries hold two texts joined by '|'. Once the language
    // switch writes them, they replace the texts the constructor and menu builder set.
    constexpr TextPart Hint = TextPart::Hint;
    return {
        {this, {"View and trigger", "Вид и синхронизация"}},
        {MISyncSingle, {"Synchronize a single &channel", "Синхронизовать один &канал"}},
        {MISyncAllTog, {"Synchronize all &together", "Синхронизовать все &вместе"}},
        {MISyncAllSep, {"Synchronize all &separately", "Синхронизовать все по-&отдельности"}},
        {TBSavePic2Clpbrd,
         {"Copy picture|Copy the picture to the clipboard",
          "Копировать \"картинку\" в буфер обмена|Копировать \"картинку\" в буфер обмена"},
         Hint},
        {TBSavePic2File,
         {"Save picture|Save the picture to a file", "Сохранить \"картинку\" в файл|Сохранить \"картинку\" в файл"},
         Hint},
        {SpdBtnSyncFront,
         {"Synchronize by rising edge|Switch synchronization by the rising edge on or off",
          "Синхронизация по фронту|Включить синхронизацию по фронту"},
         Hint},
        {SpdBtnSyncDecl,
         {"Synchronize by falling edge|Switch synchronization by the falling edge on or off",
          "Синхронизация по срезу|Включить синхронизацию по срезу"},
         Hint},
        {SpdBtnSetLvl,
         {"Select prehistory & level|Switch the prehistory and trigger level selection mode on or off",
          "Выбор предыстории и уровня|Включить режим выбора предыстории и уровня синхронизации"},
         Hint},
        {TBSoftSyncMode,
         {"SoftSync mode|Select the software synchronization mode",
          "Режим программной синхронизации|Выбрать режим программной синхронизации"},
         Hint},
        {TBSoftSyncSnc,
         {"SoftSync sensitivity|Adjust the software synchronization sensitivity",
          "Чувствительность программной синхронизации|"
          "Подстроить чувствительность программной синхронизации"},
         Hint},
        {SpeedButtonFFT, {"FFT|Switch to the Fast Fourier Transform mode", "БПФ|Включить режим спектроанализа"}, Hint},
        {SpdBtnDrag,
         {"Dragging mode|Toggle the channels dragging mode",
          "Перетаскивать каналы|Включить режим перетаскивания каналов"},
         Hint},
        {SpdBtnDragAll,
         {"Drag one or all|Select dragging one or all channels",
          "Тащить один или все|Выбор перетаскивания одного или всех каналов"},
         Hint},
        {SpeedButton5,
         {"Split all channels|Spread the channels over the oscilloscope's window",
          "\"Разбросать\" каналы|Распределить каналы равномерно в окне осциллографа"},
         Hint},
        {SpdBtnZero,
         {"Center|Center the shifted display area or channel(s)",
          "Центрировать|Центрировать область видимости или канал(ы)"},
         Hint},
        {SpeedButton1,
         {"Toggle pixel mode|Toggle pixel mode", "Точечный режим|Включить отображение данных точками"},
         Hint},
        {SpdBtnHiQuol,
         {"Normal/Antialiasing mode|Toggle normal/antialiasing mode",
          "Включение/выключение сглаживания|Режим сглаживания (антиалиасинг)"},
         Hint},
        {TBFader,
         {"Fading rate|Graphics' fading rate", "Интенсивность послесвечения|Выбор интенсивности послесвечения"},
         Hint},
        {ToolButtonCursorOnOff,
         {"Cursor ON/OFF | Cursor work area ON/OFF", "Курсор Вкл./Выкл. | Вкл./Выкл. курсор в области данных"},
         Hint},
    };
}
