// The lower tool bar's trigger, drag, spectrum and display tools and the vertical
// scroll bar beside the plot.
#include "platform/qt/dialogs.h"
#include "ui/MainWindowForm.h"
#include "ui/PictureExport.h"
#include "ui/PlotArea.h"
#include "ui/ProgramIcons.h"

#include "ui/PopupSliders.h"

#include <QActionGroup>

#include <algorithm>
#include <cstdint>
#include <utility>

namespace {

constexpr std::int32_t kLevelCursorShown = 0x40000003;
constexpr int kPixelModeFlags = 0xA0;
// SpeedButton5Click spreads the channel offsets downward from kSpreadTop over kSpreadHeight; with
// 3 channels they become 16384, 0 and -16384.
constexpr int kSpreadTop = 16384;
constexpr int kSpreadHeight = 32768;

// Shown by SetSyncEdge when synchronization is switched off while multi-record is on.
constexpr LocalText kMultiRecordWithoutSync{
    "Multi-record mode is not supported with synchronization off;\nit has been switched off.",
    "Режим мультизаписи с выключенной синхронизацией не поддерживается."};
constexpr LocalText kMultiRecordCaption{"Attention", "Предупреждение"};

// Pictures of the tool bar's image list by index.
constexpr const char* kToolBarImages[] = {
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

// Returns an empty icon for an index outside the table or for entry 3, whose glyph is drawn in
// code; ToolBarImage(12) gives {}.
QIcon TMainWindowForm::ToolBarImage(int index)
{
    constexpr int count = static_cast<int>(std::size(kToolBarImages));
    if (index < 0 || index >= count || !kToolBarImages[index])
        return {};
    return ProgramIcon(kToolBarImages[index]);
}

// Speed buttons get their pictures by name, and tool buttons and menu items by index into the
// image table; a null menu item is skipped.
void TMainWindowForm::ShowToolBarPictures()
{
    const std::pair<QAbstractButton*, const char*> pictures[] = {
        {SpdBtnSingle, "single-step"}, {SpdBtnSyncFront, "sync-rising"}, {SpdBtnSyncDecl, "sync-falling"},
        {SpdBtnSetLvl, "set-level"},   {SpeedButtonFFT, "spectrum"},     {SpdBtnDrag, "drag"},
        {SpdBtnDragAll, "drag-all"},   {SpeedButton5, "spread"},         {SpdBtnZero, "center"},
        {SpeedButton1, "pixel-mode"},  {SpdBtnHiQuol, "antialias"},
    };
    for (const auto& [button, name] : pictures)
        button->setIcon(ProgramIcon(name));
    const std::pair<QToolButton*, int> images[] = {
        {TBSavePic2Clpbrd, 9}, {TBSavePic2File, 10}, {TBSoftSyncSnc, 8}, {TBFader, 7}, {ToolButtonCursorOnOff, 11},
    };
    for (const auto& [button, index] : images)
        button->setIcon(ToolBarImage(index));
    const std::pair<QAction*, int> items[] = {
        {MISyncSingle, 0}, {MISyncAllTog, 1}, {MISyncAllSep, 2}, {MI_CCTN, 4}, {MI_CCTD, 5}, {MI_CCTDD, 6},
    };
    for (const auto& [item, index] : items)
        if (item)
            item->setIcon(ToolBarImage(index));
    // These two buttons show the image of the current choice, kept in TBChanTypeImage and
    // TBSoftSyncModeImage.
    ShowChosenImages();
}

void TMainWindowForm::ShowChosenImages()
{
    TBChanType->setIcon(ToolBarImage(TBChanTypeImage));
    TBSoftSyncMode->setIcon(ToolBarImage(TBSoftSyncModeImage));
}

// Only the hint texts are applied, in State.Language.
void TMainWindowForm::ApplyToolBarHints()
{
    for (const ControlText& text : LanguageTexts())
        if (text.part == TextPart::Hint)
            ApplyControlText(text, State.Language);
}

void TMainWindowForm::BindToolBar3()
{
    SpdBtnSyncFront->OnClick = [this](QObject* sender) { SpdBtnSyncFrontClick(sender); };
    SpdBtnSyncDecl->OnClick = [this](QObject* sender) { SpdBtnSyncDeclClick(sender); };
    SpdBtnSetLvl->OnClick = [this](QObject* sender) { SpdBtnSetLvlClick(sender); };
    SpeedButtonFFT->OnClick = [this](QObject* sender) { SpeedButtonFFTClick(sender); };
    SpdBtnDrag->OnClick = [this](QObject* sender) { SpdBtnDragClick(sender); };
    SpdBtnDragAll->OnClick = [this](QObject* sender) { SpdBtnDragAllClick(sender); };
    SpeedButton5->OnClick = [this](QObject* sender) { SpeedButton5Click(sender); };
    SpdBtnZero->OnClick = [this](QObject* sender) { SpdBtnZeroClick(sender); };
    SpeedButton1->OnClick = [this](QObject* sender) { SpeedButton1Click(sender); };
    SpdBtnHiQuol->OnClick = [this](QObject* sender) { SpdBtnHiQuolClick(sender); };
    connect(ToolButtonCursorOnOff, &QToolButton::clicked, this,
            [this] { ToolButtonCursorOnOffClick(ToolButtonCursorOnOff); });
    connect(TBSoftSyncSnc, &QToolButton::clicked, this, [this] { TBSoftSyncSncClick(TBSoftSyncSnc); });
    connect(TBFader, &QToolButton::clicked, this, [this] { ToolButton4Click(TBFader); });
    connect(ScrollBar2, &QScrollBar::valueChanged, this, [this] { ScrollBar2Change(ScrollBar2); });
    // The fader works only with high-quality display; SpdBtnHiQuolClick sets this again on each
    // switch.
    TBFader->setEnabled(State.HiQuality);

    // The menu is built before ShowToolBarPictures, which sets the icons of its items.
    PopupMenu2 = new QMenu(TBSoftSyncMode);
    auto* group = new QActionGroup(PopupMenu2);
    MISyncSingle = PopupMenu2->addAction("syncronize a &single channel");
    MISyncAllTog = PopupMenu2->addAction("syncronize all &together");
    MISyncAllSep = PopupMenu2->addAction("syncronize all s&eparatly");
    // Each item's data is 0, 1 or 2, which MISyncSingleClick reads back as SoftSyncMode;
    // TBSoftSyncModeClick picks an item by that same number from actions(), so the order here must
    // match.
    int tag = 0;
    for (QAction* item : {MISyncSingle, MISyncAllTog, MISyncAllSep}) {
        item->setData(tag++);
        item->setCheckable(true);
        group->addAction(item);
        connect(item, &QAction::triggered, this, [this, item] { MISyncSingleClick(item); });
    }
    TBSoftSyncMode->setMenu(PopupMenu2);
    // A click on the button itself cycles the mode through TBSoftSyncModeClick; the arrow opens
    // the menu.
    TBSoftSyncMode->setPopupMode(QToolButton::MenuButtonPopup);
    connect(TBSoftSyncMode, &QToolButton::clicked, this, [this] { TBSoftSyncModeClick(TBSoftSyncMode); });

    connect(TBSavePic2Clpbrd, &QToolButton::clicked, this,
            [this] { CopyPictureToClipboard(PlotAreaOf(*this), State, *this); });
    connect(TBSavePic2File, &QToolButton::clicked, this,
            [this] { SavePictureToFile(PlotAreaOf(*this), State, *this); });
    ShowToolBarPictures();
    ApplyToolBarHints();
}

// The edge comes from which button was clicked, and synchronization is on while that button is
// down.
static void SetSyncEdge(TMainWindowForm& f, TSpeedButton* button, bool rising)
{
    f.State.SyncRising = rising ? 1 : 0;
    f.State.SyncOn = button->Down() ? 1 : 0;
    TSettingsWindowForm& s = *f.Settings;
    // Multi-record is not kept with synchronization off: the box is unchecked, the user is told,
    // and the record and the packet controls are switched off.
    if (!f.State.SyncOn && f.State.MultiRecord) {
        s.CheckBoxUseMult->SetChecked(false);
        MessageBox(f.Handle(), kMultiRecordWithoutSync.For(f.State.Language), kMultiRecordCaption.For(f.State.Language),
                   MB_OK);
        // Disables the packet controls, also where the check box's handler is not bound.
        f.State.MultiRecord = 0;
        f.ApplyMultiRecordState();
    }
    // The level cursor stays shown while either synchronization or set-level mode needs it; it is
    // hidden only when neither does.
    if (f.State.SyncOn)
        f.State.LevelCursors[0].Kind = kLevelCursorShown;
    else if (!f.State.SetLevelMode)
        f.State.LevelCursors[0].Kind = 0;
    // The offsets are cleared only while running.
    if (!f.State.SyncOn && f.State.Running)
        std::fill(std::begin(f.State.SyncOffset), std::end(f.State.SyncOffset), 0);
    // The reinit flag is set first, so that TrackBarChange applies the new synchronization.
    f.State.ReinitRequired = 1;
    f.TrackBarChange(nullptr);
}

void TMainWindowForm::SpdBtnSyncFrontClick(QObject*)
{
    SetSyncEdge(*this, SpdBtnSyncFront, true);
}

void TMainWindowForm::SpdBtnSyncDeclClick(QObject*)
{
    SetSyncEdge(*this, SpdBtnSyncDecl, false);
}

void TMainWindowForm::SpdBtnSetLvlClick(QObject*)
{
    // Set-level mode is refused without valid data or in spectrum mode; the button is raised again
    // so that it does not look active.
    if (!State.DataValid || State.SpectrumMode) {
        SpdBtnSetLvl->SetDown(false);
        return;
    }
    // Set-level, drag and marker placing exclude one another: starting one ends the others and
    // raises their buttons.
    if (State.MarkerPlacing || State.DragMode) {
        State.DragMode = 0;
        SpdBtnDrag->SetDown(false);
        State.MarkerPlacing = 0;
        Settings->SpdBtnPlaceMarker1->SetDown(false);
        Settings->SpdBtnPlaceMarker2->SetDown(false);
    }
    State.SetLevelMode = SpdBtnSetLvl->Down() ? 1 : 0;
    if (State.SetLevelMode)
        State.LevelCursors[0].Kind = kLevelCursorShown;
    else if (!State.SyncOn)
        State.LevelCursors[0].Kind = 0;
    InvalidatePlot();
}

void TMainWindowForm::SpdBtnDragClick(QObject*)
{
    // Dragging needs valid data; otherwise the button pops up again.
    if (!State.DataValid) {
        SpdBtnDrag->SetDown(false);
        return;
    }
    // As in SpdBtnSetLvlClick, starting to drag ends set-level mode and marker placing.
    if (State.MarkerPlacing || State.SetLevelMode) {
        State.SetLevelMode = 0;
        SpdBtnSetLvl->SetDown(false);
        State.MarkerPlacing = 0;
        Settings->SpdBtnPlaceMarker1->SetDown(false);
        Settings->SpdBtnPlaceMarker2->SetDown(false);
    }
    State.DragMode = SpdBtnDrag->Down() ? 1 : 0;
}

void TMainWindowForm::SpdBtnDragAllClick(QObject*)
{
    State.DragAllChannels = SpdBtnDragAll->Down() ? 1 : 0;
}

void TMainWindowForm::SpeedButton5Click(QObject*)
{
    // The spread needs at least two channels, counting only those that fit between the first
    // channel and MAX_CHANNELS.
    if (State.ChannelCount < 2)
        return;
    const int first = std::clamp(State.AppliedFirstChannel, 0, MAX_CHANNELS - 1);
    const int count = std::min(State.ChannelCount, MAX_CHANNELS - first);
    if (count < 2)
        return;
    // Integer step: with 4 channels the step is 32768 / 3 = 10922, giving 16384, 5462, -5460 and
    // -16382.
    const int step = kSpreadHeight / (count - 1);
    int v = kSpreadTop;
    for (int k = first; k < first + count; ++k, v -= step)
        State.ChannelOffset[k] = static_cast<float>(v);
    // The shown copy is refreshed before the repaint reads it.
    UpdateShownOffsets();
    Refresh();
}

// Copies the board channels' offsets into display order; with first 2, count 3 and reversed
// channels, position 0 gets the offset of channel 4.
void TMainWindowForm::UpdateShownOffsets()
{
    const int first = std::clamp(State.AppliedFirstChannel, 0, MAX_CHANNELS - 1);
    const int count = std::clamp(State.ChannelCount, 0, MAX_CHANNELS - first);
    for (int i = 0; i < count; ++i) {
        const int from = State.ReverseChannels ? first + count - 1 - i : first + i;
        State.ChannelOffsetShown[i] = State.ChannelOffset[from];
    }
}

void TMainWindowForm::ScrollBar2Change(QObject*)
{
    // Each scroll-bar step is 1024 offset units; a value of 3 gives 3072.
    State.ScrollOffset = ScrollBar2->value() * 1024;
    Refresh();
}

void TMainWindowForm::MISyncSingleClick(QAction* item)
{
    // The mode number is also the index of TBSoftSyncMode's image (0 to 2 in the image table).
    State.SoftSyncMode = std::clamp(item->data().toInt(), 0, 2);
    TBSoftSyncModeImage = State.SoftSyncMode;
    ShowChosenImages();
    item->setChecked(true);
    // In mode 1 every drawn channel starts from one trigger point, so each one takes the trigger
    // channel's prehistory.
    if (State.SoftSyncMode == 1) {
        const int sync = std::clamp(State.SyncChannel, 0, MAX_CHANNELS - 1);
        const int first = std::clamp(State.AppliedFirstChannel, 0, MAX_CHANNELS - 1);
        const int last = std::min(first + State.ChannelCount, MAX_CHANNELS);
        for (int k = first; k < last; ++k)
            State.ChannelPrehistory[k] = State.ChannelPrehistory[sync];
    }
    TrackBarChange(nullptr);
}

void TMainWindowForm::TBSoftSyncModeClick(QObject*)
{
    // Cycles 0, 1, 2, 0; from mode 2 the click picks item 0.
    const int mode = State.SoftSyncMode >= 2 ? 0 : State.SoftSyncMode + 1;
    MISyncSingleClick(PopupMenu2->actions().at(mode));
}

void TMainWindowForm::SpeedButtonFFTClick(QObject*)
{
    // SpectrumChosen keeps the button's state; ApplySpectrumMode decides whether the spectrum is
    // actually shown.
    State.SpectrumChosen = SpeedButtonFFT->Down() ? 1 : 0;
    ApplySpectrumMode();
}

void TMainWindowForm::ApplySpectrumMode()
{
    State.AverageStarted = 0;
    // The button stays down without the spectrum library (a loaded configuration may say so),
    // but only the library computes a spectrum.
    State.SpectrumMode = State.SpectrumChosen && State.SpectrumObject ? 1 : 0;
    // The scope-only tools are off in spectrum mode; the soft-sync mode button also needs
    // SoftSync.
    const bool scope = !State.SpectrumMode;
    for (QWidget* tool :
         std::initializer_list<QWidget*>{SpdBtnDrag, SpdBtnSetLvl, SpeedButton5, SpdBtnDragAll, SpdBtnZero, ScrollBar2})
        tool->setEnabled(scope);
    TBSoftSyncMode->setEnabled(scope && State.SoftSync);
    ResetHiQualityDisplay();
    // Drag and set-level modes end because their buttons have just been disabled.
    if (State.SpectrumMode) {
        State.DragMode = 0;
        State.SetLevelMode = 0;
        SpdBtnDrag->SetDown(false);
        SpdBtnSetLvl->SetDown(false);
    }
    TrackBarChange(nullptr);
}

void TMainWindowForm::SpeedButton1Click(QObject*)
{
    State.PixelMode = SpeedButton1->Down() ? 1 : 0;
    ApplyPixelMode();
}

void TMainWindowForm::ApplyPixelMode()
{
    // Pixel mode sets the display flags to kPixelModeFlags, and leaving it clears them all.
    State.DisplayFlags = State.PixelMode ? kPixelModeFlags : 0;
    InvalidatePlot();
}

void TMainWindowForm::SpdBtnHiQuolClick(QObject*)
{
    // Reads State.HiQuality, not the button's down state.
    TBFader->setEnabled(State.HiQuality);
    if (State.HiQuality && State.DisplayAA)
        ResetHiQualityDisplay();
    InvalidatePlot();
}

// The vertical pop-up slider rises from the top-right corner of the button; the button goes
// up again when the slider hides.
static void ShowVerSlider(TMainWindowForm& f, QToolButton* button, int min, int max, int value,
                          void (TMainWindowForm::*change)(int))
{
    if (!FormVerSlider)
        return;
    // The first callback passes each slider value on to the given member; the second raises the
    // button when the slider hides.
    FormVerSlider->Popup(
        button->mapToGlobal(QPoint(button->width(), 0)), min, max, value,
        [&f, change](QObject*) { (f.*change)(FormVerSlider->Value); },
        [button](QObject*) { button->setChecked(false); });
}

void TMainWindowForm::TBSoftSyncSncClick(QObject*)
{
    // Only a press that checks the button opens the slider, with 4 to 32 smoothing steps; an
    // uncheck opens nothing.
    if (TBSoftSyncSnc->isChecked())
        ShowVerSlider(*this, TBSoftSyncSnc, 4, 32, State.SoftSyncSmoothing, &TMainWindowForm::SoftSyncCountChange);
}

void TMainWindowForm::SoftSyncCountChange(int value)
{
    State.SoftSyncSmoothing = value;
}

void TMainWindowForm::ToolButton4Click(QObject*)
{
    // The slider runs opposite to FadingRate, except that 0 stays 0: a rate of 1 shows as 100 and
    // a rate of 100 as 1.
    ShowVerSlider(*this, TBFader, 0, 100, State.FadingRate == 0 ? 0 : 101 - State.FadingRate,
                  &TMainWindowForm::FaderSliderChange);
}

void TMainWindowForm::FaderSliderChange(int value)
{
    // The inverse of ToolButton4Click's mapping: a slider value of 100 gives rate 1, and 0 gives
    // 0.
    State.FadingRate = value == 0 ? 0 : 101 - value;
}

void TMainWindowForm::ToolButtonCursorOnOffClick(QObject*)
{
    // The check button has toggled itself already; its down state is the cursor switch.
    InvalidatePlot();
}
