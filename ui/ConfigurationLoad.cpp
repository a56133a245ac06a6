// What a loaded configuration asks of the window: its windows placed, the steps of the settings
// not yet the session's applied, and the records shown in the controls that Refresh does not
// show yet. The session runs the load (engine/session/Load.cpp) and calls these as its view.
#include "Classes/number_text.h"
#include "engine/ConfigKeys.h"
#include "engine/ConfigLoad.h"
#include "platform/qt/messages.h"
#include "ui/ChannelControls.h"
#include "ui/GainsWindow.h"
#include "ui/MainWindowForm.h"
#include "ui/MarkersWindow.h"
#include "ui/ParamForm.h"
#include "ui/RateText.h"
#include "ui/WindowArrangement.h"
#include "ui/WindowPlacement.h"
#include "ui/controls/ShowRecord.h"
#include "ui/settings/FloatText.h"
#include "ui/toolbar/RunGroup.h"
#include "ui/toolbar/TriggerBar.h"

#include <algorithm>

namespace {

// Below the lower bound the lower one, else above the upper one the upper one.
int Bound(int value, int lower, int upper)
{
    if (value < lower)
        return lower;
    return value > upper ? upper : value;
}

void PlaceToolWindow(QWidget* window, const std::optional<std::array<int, 4>>& rect)
{
    if (!rect)
        return;
    const auto& r = *rect;
    const QSize screen = PrimaryScreenGeometry().size();
    const QSize minimum = window->minimumSize();
    const QRect saved(r[0], r[1], Bound(r[2], std::max(40, minimum.width()), 2 * screen.width()),
                      Bound(r[3], std::max(20, minimum.height()), 2 * screen.height()));
    const QRect placed = WithTitleBarOnScreen(window, saved);
    window->setWindowState(window->windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized));
    window->move(placed.topLeft());
    window->resize(placed.size());
}

// The rate, size, channels and gains that the board's lists decided.
void ShowLoadedAcquisition(TMainWindowForm& f, bool whole)
{
    MainWindowState& state = f.State;
    const ConfigRequest& asked = state.Requested;
    if (asked.SamplingRate) {
        ShowSlider(f.TrackBarFreq, state.RateSliderPosition);
        state.TypedTimerRate = RateText(state.Language, state.ResultingSampRate).toStdString();
    }
    if (whole && asked.TimerRate)
        state.TypedTimerRate = FixedFloatDigits(state.ResultingSampRate);
    if (!state.RateSliderShown) {
        f.TrackBarFreq->hide();
        f.ComboBoxFreq->show();
    }
    if (asked.BlockSize) {
        // The guard keeps the track bar's own handler from asking for another size.
        state.TrackBarGuard = 1;
        f.TrackBarSize->SetPosition(state.SizeSliderPosition);
        if (state.SizeList && state.SizeCount > 0)
            f.ComboBoxSize->SetItemIndex(state.SizeSliderPosition);
        else
            f.ComboBoxSize->SetText(QString::number(state.BlockSize));
        state.TrackBarGuard = 0;
    }
    if (state.GainsPerChannelShown && f.GainsPopup && state.GainList) {
        const int rows = std::min({f.GainsPopup->RowCount(), state.ChannelGains.count, MAX_CHANNELS});
        for (int i = 0; i < rows; ++i)
            f.GainsPopup->Row(i)->ComboBox1->SetItemIndex(GainListIndex(state, state.ChannelGains[i]));
    }
    f.Channels().Show();
}

void ShowAppearance(TMainWindowForm& f)
{
    const MainWindowState& state = f.State;
    TSettingsWindowForm& s = *f.Settings;
    s.TabSheetInfoView->Show(state);
    if (f.ParamsWindow)
        f.ParamsWindow->ComboBox1->SetItemIndex(state.ColumnCount - 1);
}

void ShowInputAndTimers(TMainWindowForm& f)
{
    MainWindowState& state = f.State;
    TSettingsWindowForm& s = *f.Settings;
    const int pair = ShownChannelPair(state);
    ShowIndex(s.RadioGroupFSW, state.FrequencySwitch);
    ShowChecked(s.CBExtStart, state.ExternalStart);
    ShowChecked(s.CheckBoxPack, state.PackMode);
    ShowIndex(s.RGISCh0, state.InputCoupling[2 * pair]);
    ShowIndex(s.RGISCh1, state.InputCoupling[2 * pair + 1]);
    ShowIndex(s.RGISSync, state.AcSync);
    ShowIndex(s.RadioGroupInResistance, state.InputImpedance[2 * pair]);
    for (int i = 0; i < 3; ++i)
        state.TypedTimerDelay[i] = std::to_string(state.TimerDelay[i]);
    ShowIndex(s.RadioGroupSyncSrc, state.SyncSourceIndex);
    ShowChecked(s.CheckBoxUseMult, state.MultiRecord);
    f.ComboBoxSize->ClearItems();
    for (int i = 0; i < state.UserBlockSizes.count; ++i)
        f.ComboBoxSize->AddItem(QString::number(state.UserBlockSizes[i]));
    f.ComboBoxFreq->ClearItems();
    for (int i = 0; i < state.UserRates.count; ++i)
        f.ComboBoxFreq->AddItem(RateText(state.Language, state.UserRates[i]));
    if (!state.RateSliderShown)
        f.ShowRateInForce();
}

void ShowTrigger(TMainWindowForm& f)
{
    const MainWindowState& state = f.State;
    TSettingsWindowForm& s = *f.Settings;
    const int pair = ShownChannelPair(state);
    const int values[] = {state.SyncLevel, state.Prehistory, state.SyncDelay, state.InputOffset[2 * pair],
                          state.InputOffset[2 * pair + 1]};
    TEdit* edits[] = {s.EditSyncLevel, s.EditPrehist, s.EditDelay, s.EditOfs0, s.EditOfs1};
    for (int i = 0; i < 5; ++i)
        ShowText(edits[i], QString::number(values[i]));
}

void ShowDisplay(TMainWindowForm& f)
{
    const MainWindowState& state = f.State;
    f.ToolBar3->Show(state);
    f.RunButtons->Show(state);
}

void ShowMarkers(TSettingsWindowForm& s, const MainWindowState& state)
{
    s.TabSheetMarker->Show(state);
}

}  // namespace

// Positions are those of the windows' frames. Every window comes back at least at its
// minimum size and with its whole title bar on a screen.
void TMainWindowForm::PlaceRequestedWindows()
{
    const ConfigRequest& asked = State.Requested;
    const QSize screen = PrimaryScreenGeometry().size();
    if (asked.MainWindowRect) {
        const auto& r = *asked.MainWindowRect;
        const QRect saved(r[0], r[1], Bound(r[2], State.MinFormWidth, 2 * screen.width()),
                          Bound(r[3], State.MinFormHeight, 2 * screen.height()));
        const QRect placed = WithTitleBarOnScreen(this, saved);
        if (isMaximized())
            showNormal();
        move(placed.topLeft());
        resize(placed.size());
    }
    if (asked.MainWindowMaximised)
        setWindowState(*asked.MainWindowMaximised ? (windowState() | Qt::WindowMaximized)
                                                  : (windowState() & ~Qt::WindowMaximized));
    if (asked.SetupWindowPos) {
        const QPoint at((*asked.SetupWindowPos)[0], (*asked.SetupWindowPos)[1]);
        Settings->move(WithTitleBarOnScreen(Settings, QRect(at, LaidOutSize(Settings))).topLeft());
    }
    if (ParamsWindow) {
        PlaceToolWindow(ParamsWindow, asked.ParamWindowRect);
        if (asked.ParamWindowShown)
            *asked.ParamWindowShown ? ShowWithOwner(ParamsWindow) : HideWindow(ParamsWindow);
    }
    if (FormMarkersWindow) {
        PlaceToolWindow(FormMarkersWindow, asked.MarkerWindowRect);
        if (asked.MarkersWindowShown)
            *asked.MarkersWindowShown ? ShowWithOwner(FormMarkersWindow) : HideWindow(FormMarkersWindow);
    }
}

void TMainWindowForm::ApplyListedRange(const ListedRange& range)
{
    State.ChosenRangeIndex = range.index;
    Settings->Device->Show(State);
    SensitivityChange(nullptr);
    ApplyYScale();
}

void TMainWindowForm::ApplyDisplaySettings()
{
    session_.ApplyPixelMode();
    ApplyGridAndZoom();
    ApplyFontSize();
    ApplyAveraging();
    ApplyDbFloor();
    ApplyColorScheme();
    ApplyYScale();
    session_.ApplySpectrumMode();
}

void TMainWindowForm::ShowStoredPackets(int sizeIndex, int number)
{
    Settings->StoredPacketSizeIndex = sizeIndex;
    Settings->StoredPacketNumber = number;
    ShowStoredPacketValues();
}

void TMainWindowForm::ApplyManualInputRange(bool manual)
{
    session_.InputRangeModeChosen(manual);
    Settings->Device->Show(State);
}

void TMainWindowForm::RecordWindowPlaces()
{
    Arrangement().RecordWindowPlaces();
}

void TMainWindowForm::PostRunToggle()
{
    PostMessage(Handle(), WM_RUN_TOGGLE, 0, 0);
}

void TMainWindowForm::ShowLoadedSettings(LoadedSettings which)
{
    const bool whole = which == LoadedSettings::Whole;
    ShowLoadedAcquisition(*this, whole);
    if (!whole)
        return;
    ShowAppearance(*this);
    ShowInputAndTimers(*this);
    ShowTrigger(*this);
    ShowDisplay(*this);
    ShowMarkers(*Settings, State);
}
