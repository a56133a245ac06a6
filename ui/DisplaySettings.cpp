// The settings window's display choices (grid, fonts, zoom, spectrum floor, vertical scale,
// input range) turned into the display state, and the zero button.
#include "engine/ConfigRanges.h"
#include "engine/Processing.h"
#include "engine/texts/LocalText.h"
#include "platform/qt/dialogs.h"
#include "quorvi/ILUPANEL.h"
#include "ui/MainWindowForm.h"
#include "ui/QtText.h"
#include "ui/ViewPagesControls.h"

#include <QLayout>

#include <algorithm>
#include <cmath>

namespace {

// Caps RangeCount in IsListedRange, so no index above 31 ever counts as listed, whatever
// RangeCount says.
constexpr int kMaxRanges = 32;

constexpr LocalText kNotARangeText{"'%1' is not a valid input range in volts",
                                   "'%1' не является допустимым входным диапазоном в вольтах"};

// The input range typed into the range combo box ("2,5" or "2.5"); 0 when it is no range
// above 0.
float TypedInputRange(const QString& text)
{
    bool ok = false;
    // The comma is turned into a point so that "2,5" reads as 2.5; for text such as "abc", toFloat
    // leaves ok false.
    const float range = QString(text).replace(',', '.').trimmed().toFloat(&ok);
    // NaN, infinity, zero and negative values all give 0, which callers take to mean that no range
    // was typed.
    return ok && std::isfinite(range) && range > 0.0f ? range : 0.0f;
}

// Volts (or, times 1000, millivolts) at the top of the Y axis for an input range.
float UnitsOfRange(const TMainWindowForm& f, float range)
{
    // Divides by the applied gain only when a gain list exists and the gain is not 0; for example,
    // range 10 with gain 4 gives 2.5, and a zero gain leaves 10.
    return f.State.AppliedGain != 0 && f.State.GainList ? range / static_cast<float>(f.State.AppliedGain) : range;
}

bool IsListedRange(const TMainWindowForm& f, int index)
{
    // For example, a RangeCount of 40 lists indexes 0 to 31, and a negative RangeCount lists none.
    return index >= 0 && index < std::clamp(f.State.RangeCount, 0, kMaxRanges);
}

}  // namespace

void TMainWindowForm::BindDisplaySettings()
{
    TSettingsWindowForm& s = *Settings;
    s.Grid->OnXCellsChanged = [this](int cells) {
        State.XCells = cells;
        GridChange();
    };
    s.Grid->OnYCellsChanged = [this](int cells) {
        State.YCells = cells;
        GridChange();
    };
    s.Grid->OnZoomPercentChanged = [this](int percent) {
        State.ZoomPercent = percent;
        GridChange();
    };
    s.Grid->OnFontSizeChanged = [this](int points) { UpDownFontClick(points); };
    s.Grid->OnDbFloorChanged = [this](int decibels) { UpDownDBClick(decibels); };
    s.TabSheetAxis->OnXScaleChosen = [this](int scale) { XScaleChange(scale); };
    s.TabSheetAxis->OnYScaleChosen = [this](int scale) { YScaleChange(scale); };
    s.Device->OnRangeChosen = [this](int index) {
        State.ChosenRangeIndex = index;
        // The index is stored first because SensitivityChange reads it from State, not from an
        // argument.
        SensitivityChange(nullptr);
    };
    // The sender is s.Device, so a bad typed range brings up an error box here; other callers pass
    // nullptr and stay silent.
    s.Device->OnRangeApplied = [this, &s] { SetManualInputRange(s.Device); };

    s.Window->OnWindowChosen = [this](int window) { ComboBoxWindowChange(window); };
    s.Window->OnAveragingChanged = [this](int blocks) { UpDownAVClick(blocks); };
    s.Window->OnAmplitudeModeChosen = [this](int mode) { FFTAmpModeClick(mode); };
    FilePage& files = *s.TabSheetFile;
    files.OnAutoSaveSwitched = [this](bool on) { SaveDataAsReadyChange(on); };
    files.OnOneFileSwitched = [this](bool oneFile) {
        State.AutoSaveState.toOneFile = oneFile;
        // The autosave is applied again with its current on/off state, so that the new one-file
        // choice takes effect.
        SaveDataAsReadyChange(State.AutoSave != 0);
    };
    files.OnAutoSaveBaseTyped = [this](const std::string& base) { AutoSaveBaseTyped(base); };
    files.OnAutoSaveFileChosen = [this](const std::string& path) { AutoSaveFileChosen(path); };
    s.TabSheetMarker->OnPlaceClicked = [this](int marker, bool down) { PlaceMarkerClick(marker, down); };
    // Each call replaces viewPages_ with new controls over the info-view and marker pages.
    viewPages_ = std::make_unique<ViewPagesControls>(session_, view_, *s.TabSheetInfoView, *s.TabSheetMarker);
    BindColorChoices();
}

void TMainWindowForm::GridChange()
{
    ApplyGridAndZoom();
    Refresh();
}

void TMainWindowForm::ApplyGridAndZoom()
{
    State.DisplayStyle.YCells = State.YCells;
    State.DisplayStyle.XCells = State.XCells;
    // The displays are given 100 minus ZoomPercent; for example, 20 percent becomes 80.
    int zoom = 100 - State.ZoomPercent;
    // Either display may be null and is then skipped; the window is repainted in every case.
    for (ILUPANEL* display : {State.Display, State.DisplayAA}) {
        if (!display)
            continue;
        display->SetStyle(&State.DisplayStyle);
        display->Param(DISP_ZOOM_PERCENT, &zoom);
    }
    repaint();
}

void TMainWindowForm::UpDownFontClick(int points)
{
    State.FontSize = points;
    ApplyFontSize();
    Refresh();
}

void TMainWindowForm::ApplyFontSize()
{
    // Without a display, FontSize stays only in State, and DisplayStyle is left unclamped and
    // unchanged.
    if (!State.Display && !State.DisplayAA)
        return;
    State.DisplayStyle.FontSize = std::clamp(State.FontSize, key_range::FontSize.Min(), key_range::FontSize.Max());
    for (ILUPANEL* display : {State.Display, State.DisplayAA})
        if (display)
            display->SetStyle(&State.DisplayStyle);
    InvalidatePlot();
}

void TMainWindowForm::UpDownDBClick(int decibels)
{
    State.DbFloor = decibels;
    ApplyDbFloor();
    Refresh();
}

void TMainWindowForm::ApplyDbFloor()
{
    // The floor is applied only in spectrum mode, through TrackBarChange; otherwise it is only
    // stored.
    if (State.SpectrumMode)
        TrackBarChange(nullptr);
}

void TMainWindowForm::YScaleChange(int scale)
{
    State.YScale = scale;
    ApplyYScale();
    Refresh();
}

void TMainWindowForm::ApplyYScale()
{
    const int scale = State.YScale;
    // Scale 0 counts ADC codes: UnitsPerCode becomes 2^(bits-1), so 12 bits gives 2048; bit counts
    // outside 1..31 leave it unchanged.
    if (scale == 0) {
        if (State.AdcBits > 0 && State.AdcBits < 32)
            State.UnitsPerCode = static_cast<float>(1u << (State.AdcBits - 1));
    } else if (scale == 1 || scale == 2) {
        const int selected = State.ChosenRangeIndex;
        if (IsListedRange(*this, selected))
            State.InputRange = State.RangeList[selected];
        else
            SetManualInputRange(nullptr);
        State.UnitsPerCode = UnitsOfRange(*this, State.InputRange);
        // Scale 2 is in millivolts, so, for example, 2.5 becomes 2500.
        if (scale == 2)
            State.UnitsPerCode *= 1000.0f;
    }
    // The held spectrum is rescaled after UnitsPerCode changes, so that it matches the new units.
    RescaleHeldSpectrum(State);
    InvalidatePlot();
}

void TMainWindowForm::XScaleChange(int scale)
{
    State.XScale = scale;
    Refresh();
}

void TMainWindowForm::SensitivityChange(QObject*)
{
    const int selected = State.ChosenRangeIndex;
    // An unlisted index leaves the range and the units as they were, but the held spectrum is
    // still rescaled and the plot is invalidated.
    if (IsListedRange(*this, selected)) {
        State.InputRange = State.RangeList[selected];
        State.UnitsPerCode = UnitsOfRange(*this, State.InputRange);
    }
    RescaleHeldSpectrum(State);
    InvalidatePlot();
}

void TMainWindowForm::SetManualInputRange(QObject* sender)
{
    TSettingsWindowForm& s = *Settings;
    // While a listed range is chosen, the typed text is ignored entirely.
    if (IsListedRange(*this, State.ChosenRangeIndex))
        return;
    const QString text = QString::fromStdString(State.TypedRangeText);
    const float range = TypedInputRange(text);
    if (range <= 0.0f) {
        // The error box appears only when the device page's Apply made the request.
        if (sender == s.Device) {
            const QString message = QText(kNotARangeText, State.Language).arg(text);
            MessageBox(Handle(), message.toStdString(), AppTitle, MB_OK | MB_ICONERROR);
        }
        return;
    }
    State.InputRange = range;
    const int scale = State.YScale;
    // Scale 0 keeps code units, so only the range is stored.
    if (scale == 1 || scale == 2)
        State.UnitsPerCode = UnitsOfRange(*this, range) * (scale == 2 ? 1000.0f : 1.0f);
    // The combo is set to show the typed value as its chosen item.
    ChooseRangeItem(range);
    RescaleHeldSpectrum(State);
    InvalidatePlot();
}
