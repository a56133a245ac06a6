// The grid page: grid and fonts. Its handlers belong to the main window (ui/DisplaySettings.cpp).
#include "engine/ConfigRanges.h"
#include "ui/SettingsWindowForm.h"
#include "ui/controls/FollowedField.h"
#include "ui/settings/PageLayout.h"

using namespace settings_layout;

namespace {

// An up-down over a configuration key's range, at its default.
TUpDown* UpDownAtDefault(QWidget* parent, const ConfigRange& range)
{
    TUpDown* upDown = UpDown(parent, range);
    upDown->SetPosition(range.Default());
    return upDown;
}

// The label beside an up-down shows its position, however the position was set.
void ShowPosition(TUpDown* upDown, QLabel* label, const QString& suffix = {})
{
    QObject::connect(upDown, &QSpinBox::valueChanged, label,
                     [label, suffix](int position) { label->setText(QString::number(position) + suffix); });
}

}  // namespace

void TSettingsWindowForm::BuildGridPage()
{
    Grid = NewPage();
    PageControl1->addTab(Grid, "Grid");
    TabImageIndexes.emplace_back(Grid, 12);

    QWidget* cells = Row(Grid);
    GroupBoxFont = Group(cells, "Font", true);
    UpDownFont = UpDownAtDefault(GroupBoxFont, key_range::FontSize);
    LabelAxisFont = Label(GroupBoxFont, QString::number(UpDownFont->Position()));
    GroupBoxXCellsNum = Group(cells, "X-Cells", true);
    UpDownXCells = UpDownAtDefault(GroupBoxXCellsNum, key_range::XCells);
    LabelXCells = Label(GroupBoxXCellsNum, QString::number(UpDownXCells->Position()));
    GroupBoxYCellsNum = Group(cells, "Y-Cells", true);
    UpDownYCells = UpDownAtDefault(GroupBoxYCellsNum, key_range::YCells);
    LabelYCells = Label(GroupBoxYCellsNum, QString::number(UpDownYCells->Position()));

    QWidget* limits = Row(Grid);
    GroupBoxFFT = Group(limits, "FFT limit", true);
    UpDownDB = UpDownAtDefault(GroupBoxFFT, key_range::FFTMin);
    LabelDB = Label(GroupBoxFFT, QString::number(UpDownDB->Position()) + "db");
    GroupBoxZoomPct = Group(limits, "Zoom", true);
    // The up-down holds the zoomed view's share, 100 less the key's.
    const ConfigRange& zoom = key_range::ZoomPercent;
    UpDownZoomPct = UpDown(GroupBoxZoomPct, 100 - zoom.Max(), 100 - zoom.Min(), zoom.step);
    UpDownZoomPct->SetPosition(100 - zoom.Default());

    ShowPosition(UpDownFont, LabelAxisFont);
    ShowPosition(UpDownXCells, LabelXCells);
    ShowPosition(UpDownYCells, LabelYCells);
    ShowPosition(UpDownDB, LabelDB, "db");
}
