// The axis, FFT and grid pages: scales, spectrum window and averaging, grid and fonts.
// Their handlers belong to the main window (ui/DisplaySettings.cpp, ui/ViewSettingsHandlers.cpp).
#include "engine/ConfigRanges.h"
#include "ui/SettingsWindowForm.h"
#include "ui/controls/FollowedField.h"
#include "ui/settings/PageLayout.h"

using namespace settings_layout;

namespace {

TUpDown* UpDown(QWidget* parent, int min, int max, int step, int position)
{
    auto* upDown = Place(parent, new TUpDown);
    upDown->SetRange(min, max);
    upDown->setSingleStep(step);
    upDown->SetPosition(position);
    return upDown;
}

// An up-down over a configuration key's range, at its default.
TUpDown* UpDown(QWidget* parent, const ConfigRange& range)
{
    return UpDown(parent, range.Min(), range.Max(), range.step, range.Default());
}

// The label beside an up-down shows its position, however the position was set.
void ShowPosition(TUpDown* upDown, QLabel* label, const QString& suffix = {})
{
    QObject::connect(upDown, &QSpinBox::valueChanged, label,
                     [label, suffix](int position) { label->setText(QString::number(position) + suffix); });
}

}  // namespace

void TSettingsWindowForm::BuildFftPage()
{
    Window = NewPage();
    PageControl1->addTab(Window, "FFT");
    TabImageIndexes.emplace_back(Window, 3);
    GroupBoxWindow = Group(Window, "Window function");
    ComboBoxWindow = Combo(GroupBoxWindow, {});
    GroupBoxAveraging = Group(Window, "Averaging", true);
    UpDownAV = UpDown(GroupBoxAveraging, key_range::Averaging);
    LabelAV = Label(GroupBoxAveraging, QString::number(UpDownAV->Position()));
    ShowPosition(UpDownAV, LabelAV);
    RadioGroupFFTAmpMode = RadioGroup(Window, "Vertical scale mode...", {"volts", "Log"}, 1);
    RadioGroupFFTAmpMode->hide();
}

void TSettingsWindowForm::BuildGridPage()
{
    Grid = NewPage();
    PageControl1->addTab(Grid, "Grid");
    TabImageIndexes.emplace_back(Grid, 12);

    QWidget* cells = Row(Grid);
    GroupBoxFont = Group(cells, "Font", true);
    UpDownFont = UpDown(GroupBoxFont, key_range::FontSize);
    LabelAxisFont = Label(GroupBoxFont, QString::number(UpDownFont->Position()));
    GroupBoxXCellsNum = Group(cells, "X-Cells", true);
    UpDownXCells = UpDown(GroupBoxXCellsNum, key_range::XCells);
    LabelXCells = Label(GroupBoxXCellsNum, QString::number(UpDownXCells->Position()));
    GroupBoxYCellsNum = Group(cells, "Y-Cells", true);
    UpDownYCells = UpDown(GroupBoxYCellsNum, key_range::YCells);
    LabelYCells = Label(GroupBoxYCellsNum, QString::number(UpDownYCells->Position()));

    QWidget* limits = Row(Grid);
    GroupBoxFFT = Group(limits, "FFT limit", true);
    UpDownDB = UpDown(GroupBoxFFT, key_range::FFTMin);
    LabelDB = Label(GroupBoxFFT, QString::number(UpDownDB->Position()) + "db");
    GroupBoxZoomPct = Group(limits, "Zoom", true);
    // The up-down holds the zoomed view's share, 100 less the key's.
    const ConfigRange& zoom = key_range::ZoomPercent;
    UpDownZoomPct = UpDown(GroupBoxZoomPct, 100 - zoom.Max(), 100 - zoom.Min(), zoom.step, 100 - zoom.Default());

    ShowPosition(UpDownFont, LabelAxisFont);
    ShowPosition(UpDownXCells, LabelXCells);
    ShowPosition(UpDownYCells, LabelYCells);
    ShowPosition(UpDownDB, LabelDB, "db");
}
