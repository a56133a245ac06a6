// The axis, FFT and grid pages: scales, spectrum window and averaging, grid and fonts.
// Their handlers belong to the main window (ui/DisplaySettings.cpp, ui/ViewSettingsHandlers.cpp).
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

// The label beside an up-down shows its position, however the position was set.
void ShowPosition(TUpDown* upDown, QLabel* label, const QString& suffix = {})
{
    QObject::connect(upDown, &QSpinBox::valueChanged, label,
                     [label, suffix](int position) { label->setText(QString::number(position) + suffix); });
}

}  // namespace

void TSettingsWindowForm::BuildAxisPage()
{
    TabSheetAxis = NewPage();
    PageControl1->addTab(TabSheetAxis, "Axis");
    TabImageIndexes.emplace_back(TabSheetAxis, 1);
    QWidget* row = Row(TabSheetAxis);
    RadioGroupScale = RadioGroup(row, "X-Scale", {"Samples", "Time"}, 0);
    FollowIndex(RadioGroupScale, State.XScale);
    RadioGroupYScale = RadioGroup(row, "Y-Scale", {"LSB", "Volts", "Millevolts"}, 1);
}

void TSettingsWindowForm::BuildFftPage()
{
    Window = NewPage();
    PageControl1->addTab(Window, "FFT");
    TabImageIndexes.emplace_back(Window, 3);
    GroupBoxWindow = Group(Window, "Window function");
    ComboBoxWindow = Combo(GroupBoxWindow, {});
    GroupBoxAveraging = Group(Window, "Averaging", true);
    UpDownAV = UpDown(GroupBoxAveraging, 1, 50, 1, 1);
    LabelAV = Label(GroupBoxAveraging, "1");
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
    UpDownFont = UpDown(GroupBoxFont, 6, 12, 1, 6);
    LabelAxisFont = Label(GroupBoxFont, "6");
    GroupBoxXCellsNum = Group(cells, "X-Cells", true);
    UpDownXCells = UpDown(GroupBoxXCellsNum, 4, 10, 1, 8);
    LabelXCells = Label(GroupBoxXCellsNum, "8");
    GroupBoxYCellsNum = Group(cells, "Y-Cells", true);
    UpDownYCells = UpDown(GroupBoxYCellsNum, 4, 10, 1, 8);
    LabelYCells = Label(GroupBoxYCellsNum, "8");

    QWidget* limits = Row(Grid);
    GroupBoxFFT = Group(limits, "FFT limit", true);
    UpDownDB = UpDown(GroupBoxFFT, -400, -40, 10, -100);
    LabelDB = Label(GroupBoxFFT, "-100db");
    GroupBoxZoomPct = Group(limits, "Zoom", true);
    UpDownZoomPct = UpDown(GroupBoxZoomPct, 20, 70, 5, 50);

    ShowPosition(UpDownFont, LabelAxisFont);
    ShowPosition(UpDownXCells, LabelXCells);
    ShowPosition(UpDownYCells, LabelYCells);
    ShowPosition(UpDownDB, LabelDB, "db");
}
