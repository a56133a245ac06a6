/*
 * Builds the grid page: up-downs for the axis font size, the horizontal and vertical cell counts,
 * the spectrum floor in dB and the zoom split, each in a group box beside a label echoing its
 * value. Every change first updates the label, then reports the value through Report to a public
 * callback; Show pushes a MainWindowState into the up-downs and labels. The zoom up-down is
 * inverted: it holds 100 less the percent that the state and the callback use, and both its
 * handler and Show convert between the two.
 */
#include "ui/settings/GridPage.h"

#include "ui/controls/ShowRecord.h"
#include "ui/settings/PageEvents.h"
#include "ui/settings/PageLayout.h"

using namespace settings_layout;

namespace {

// The label beside an up-down shows its position, however the position was set.
void ShowPositionBeside(TUpDown* upDown, QLabel* label, const QString& suffix = {})
{
    // Reads the up-down instead of taking a value, so the caller must set the position first; Show
    // calls it right after each ShowUpDown.
    label->setText(QString::number(upDown->Position()) + suffix);
}

}  // namespace

GridPage::GridPage(QWidget* parent) : QWidget(parent)
{
    StackFromTop(this);
    QWidget* cells = Row(this);
    GroupBoxFont = Named(Group(cells, "Font", true), "GroupBoxFont");
    UpDownFont = Named(UpDown(GroupBoxFont, key_range::FontSize), "UpDownFont");
    LabelAxisFont = Named(Label(GroupBoxFont, QString()), "LabelAxisFont");
    GroupBoxXCellsNum = Named(Group(cells, "X-Cells", true), "GroupBoxXCellsNum");
    UpDownXCells = Named(UpDown(GroupBoxXCellsNum, key_range::XCells), "UpDownXCells");
    LabelXCells = Named(Label(GroupBoxXCellsNum, QString()), "LabelXCells");
    GroupBoxYCellsNum = Named(Group(cells, "Y-Cells", true), "GroupBoxYCellsNum");
    UpDownYCells = Named(UpDown(GroupBoxYCellsNum, key_range::YCells), "UpDownYCells");
    LabelYCells = Named(Label(GroupBoxYCellsNum, QString()), "LabelYCells");

    QWidget* limits = Row(this);
    GroupBoxFFT = Named(Group(limits, "FFT limit", true), "GroupBoxFFT");
    UpDownDB = Named(UpDown(GroupBoxFFT, key_range::FFTMin), "UpDownDB");
    LabelDB = Named(Label(GroupBoxFFT, QString()), "LabelDB");
    GroupBoxZoomPct = Named(Group(limits, "Zoom", true), "GroupBoxZoomPct");
    // The up-down holds the zoomed view's share, 100 less the key's.
    const ConfigRange& zoom = key_range::ZoomPercent;
    // Subtracting from 100 reverses order, so the key's Max gives the lower limit: a key range
    // 10..70 makes the up-down run 30..90.
    UpDownZoomPct = Named(UpDown(GroupBoxZoomPct, 100 - zoom.Max(), 100 - zoom.Min(), zoom.step), "UpDownZoomPct");
    LabelZoomPct = Named(Label(GroupBoxZoomPct, QString()), "LabelZoomPct");

    UpDownFont->OnChange = [this](QObject*) {
        ShowPositionBeside(UpDownFont, LabelAxisFont);
        Report("UpDownFontClick", OnFontSizeChanged, UpDownFont->Position());
    };
    UpDownXCells->OnChange = [this](QObject*) {
        ShowPositionBeside(UpDownXCells, LabelXCells);
        Report("XCellsChange", OnXCellsChanged, UpDownXCells->Position());
    };
    UpDownYCells->OnChange = [this](QObject*) {
        ShowPositionBeside(UpDownYCells, LabelYCells);
        Report("YCellsChange", OnYCellsChanged, UpDownYCells->Position());
    };
    UpDownDB->OnChange = [this](QObject*) {
        // Only the floor label carries the "db" suffix; Show passes the same suffix so the label
        // looks the same after a state update.
        ShowPositionBeside(UpDownDB, LabelDB, "db");
        Report("UpDownDBClick", OnDbFloorChanged, UpDownDB->Position());
    };
    UpDownZoomPct->OnChange = [this](QObject*) {
        // Converts back to the key's value: position 30 shows and reports 70%.
        const int percent = 100 - UpDownZoomPct->Position();
        LabelZoomPct->setText(QString::number(percent) + "%");
        Report("ZoomPercentChange", OnZoomPercentChanged, percent);
    };
}

void GridPage::Show(const MainWindowState& state)
{
    ShowUpDown(UpDownFont, state.FontSize);
    ShowPositionBeside(UpDownFont, LabelAxisFont);
    ShowUpDown(UpDownXCells, state.XCells);
    ShowPositionBeside(UpDownXCells, LabelXCells);
    ShowUpDown(UpDownYCells, state.YCells);
    ShowPositionBeside(UpDownYCells, LabelYCells);
    ShowUpDown(UpDownDB, state.DbFloor);
    ShowPositionBeside(UpDownDB, LabelDB, "db");
    // The up-down gets the inverted share while the label is set from the state directly, since
    // ShowPositionBeside would show the inverted position.
    ShowUpDown(UpDownZoomPct, 100 - state.ZoomPercent);
    LabelZoomPct->setText(QString::number(state.ZoomPercent) + "%");
}

void GridPage::OfferDbFloor(bool offered)
{
    // Disables the up-down and its label only; the group box stays enabled and the stored value is
    // untouched.
    UpDownDB->setEnabled(offered);
    LabelDB->setEnabled(offered);
}

std::vector<ControlText> GridPage::LanguageTexts()
{
    return {
        {this, {"Grid", "Сетка"}, TextPart::PageCaption},
        {GroupBoxFFT, {"FFT limit", "БПФ Мин"}},
        {GroupBoxFont, {"Font", "Шрифт"}},
        {GroupBoxZoomPct, {"Zoom", "Вид/Увел"}},
        {GroupBoxXCellsNum, {"X-Cells", "Гор. дел."}},
        {GroupBoxYCellsNum, {"Y-Cells", "Верт. дел."}},
    };
}

void GridPage::SetLanguage(int language)
{
    constexpr TextPart Hint = TextPart::Hint;
    // Hints for the five up-downs, written straight to them for the chosen language.
    const ControlText hints[] = {
        {UpDownFont,
         {"Axis font|Size of the axis labels in points", "Шрифт осей|Размер подписей осей в пунктах"},
         Hint},
        {UpDownXCells,
         {"Cells across|Number of grid cells across the plot",
          "Клетки по горизонтали|Число клеток сетки по горизонтали"},
         Hint},
        {UpDownYCells,
         {"Cells down|Number of grid cells down the plot", "Клетки по вертикали|Число клеток сетки по вертикали"},
         Hint},
        {UpDownDB,
         {"Spectrum floor|Lowest level on the spectrum's vertical axis, in dB",
          "Нижний предел спектра|Наименьший уровень на вертикальной оси спектра, дБ"},
         Hint},
        {UpDownZoomPct,
         {"Zoom split|How the plot is shared between the normal and the zoomed view",
          "Доля увеличения|Как окно графика делится между обычным и увеличенным видом"},
         Hint},
    };
    for (const ControlText& hint : hints)
        ApplyControlText(hint, language);
}
