// The markers window, the settings window's button that shows it, and the main window's
// marker buttons and readouts.
#include "ui/MarkersWindow.h"

#include "engine/Processing.h"
#include "ui/MainWindowForm.h"
#include "ui/toolbar/PlotToolControls.h"
#include "ui/WindowPlacement.h"

#include <QHeaderView>
#include <QResizeEvent>
#include <QScrollBar>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>

// Stays null until a markers window is assigned. The destructor resets it only when the window
// being destroyed is the one it points to.
TFormMarkersWindow* FormMarkersWindow = nullptr;

namespace {

// Does nothing without a markers window; Refresh in turn does nothing while the window is hidden.
void RefreshMarkersWindow()
{
    if (FormMarkersWindow)
        FormMarkersWindow->Refresh();
}

// Stores the readout as text in the marker state and then refreshes the window, whose value column
// is bound to that text.
void Show(MarkerState& markers, const MarkerReadout& readout)
{
    markers.MarkersInfoText = MarkersInfoOf(readout);
    RefreshMarkersWindow();
}

// Labels in row order; row i's value is entry i of the readout column.
constexpr const char* kRowLabels[MarkerRowCount] = {
    "X1", "Y1", "X2", "Y2", "X2-X1", "1/(X2-X1)", "Y2-Y1", "(Y2-Y1)/(X2-X1)", "(X2-X1)/(Y2-Y1)"};

}  // namespace

// A read-only grid of MarkerRowCount rows and two columns, with no headers and no horizontal
// scroll bar. readout_ is kept by reference for every later show and refresh.
TFormMarkersWindow::TFormMarkersWindow(const MarkersInfoColumn& readout, QWidget* owner)
    : QDialog(owner, Qt::Tool), readout_(readout)
{
    setWindowTitle("Markers Info");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    StringGrid1 = new QTableWidget(MarkerRowCount, 2, this);
    StringGrid1->setToolTip("Coordinates of the two markers and their differences");
    StringGrid1->setFrameShape(QFrame::NoFrame);
    StringGrid1->horizontalHeader()->hide();
    StringGrid1->verticalHeader()->hide();
    StringGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    StringGrid1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    StringGrid1->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    layout->addWidget(StringGrid1);
    InitGrid();
    ShowReadout(readout_);
}

void TFormMarkersWindow::SetLanguage(int language)
{
    for (const ControlText& text : LanguageTexts())
        ApplyControlText(text, language);
}

std::vector<ControlText> TFormMarkersWindow::LanguageTexts()
{
    return {
        {this, {"Markers Info", "Маркеры"}},
        {StringGrid1,
         {"Coordinates of the two markers and their differences", "Координаты двух маркеров и их разности"},
         TextPart::ToolTip},
    };
}

TFormMarkersWindow::~TFormMarkersWindow()
{
    if (FormMarkersWindow == this)
        FormMarkersWindow = nullptr;
}

void TFormMarkersWindow::InitGrid()
{
    for (int row = 0; row < MarkerRowCount; ++row) {
        StringGrid1->setItem(row, 0, new QTableWidgetItem(QString::fromLatin1(kRowLabels[row])));
        auto* value = new QTableWidgetItem;
        value->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        StringGrid1->setItem(row, 1, value);
    }
    const QFontMetrics metrics = StringGrid1->fontMetrics();
    // A row is one and a half font heights, so a 14 px font gives a pitch of 21.
    RowPitch = metrics.height() * 3 / 2;
    QHeaderView* rows = StringGrid1->verticalHeader();
    // A minimum of 1 keeps the header from raising small fixed row pitches and column widths to
    // its own default minimum.
    rows->setMinimumSectionSize(1);
    rows->setSectionResizeMode(QHeaderView::Fixed);
    rows->setDefaultSectionSize(RowPitch);
    StringGrid1->horizontalHeader()->setMinimumSectionSize(1);
    // Widths are measured on padded samples: the widest label and a wide value.
    const int labels = metrics.horizontalAdvance("__(Y2-Y1)/(X2-X1)__");
    const int values = metrics.horizontalAdvance("_00000,000000_");
    StringGrid1->setColumnWidth(0, labels);
    StringGrid1->setColumnWidth(1, values);
    GridWidth = labels + values;
    SetSizeLimits();
    // The window starts at its narrowest width with all nine rows showing.
    resize(minimumWidth(), FullHeight());
}

int TFormMarkersWindow::ScrollBarWidth() const
{
    return style()->pixelMetric(QStyle::PM_ScrollBarExtent);
}

void TFormMarkersWindow::SetSizeLimits()
{
    // Room for the vertical scroll bar that a window lower than the nine rows shows: the
    // limits stay the same whatever the height, so that they never resize the window.
    setMinimumSize(GridWidth + ScrollBarWidth(), RowPitch);
    // At most four times the narrowest width, and never taller than all the rows.
    setMaximumSize(4 * (GridWidth + ScrollBarWidth()), FullHeight());
}

// With a RowPitch of 21 the full height is 189. At a height of 150 the scroll bar is shown, and
// the value column gets the width minus the bar and the label column, but never less than 1.
void TFormMarkersWindow::FitColumns()
{
    const bool rowsFit = height() >= FullHeight();
    StringGrid1->setVerticalScrollBarPolicy(rowsFit ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAlwaysOn);
    const int room = width() - (rowsFit ? 0 : ScrollBarWidth());
    StringGrid1->setColumnWidth(1, std::max(1, room - StringGrid1->columnWidth(0)));
}

void TFormMarkersWindow::ShowReadout(const MarkersInfoColumn& values)
{
    // values must hold at least MarkerRowCount entries.
    for (int row = 0; row < MarkerRowCount; ++row)
        StringGrid1->item(row, 1)->setText(QString::fromStdString(values[static_cast<std::size_t>(row)]));
}

void TFormMarkersWindow::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    FitColumns();
}

void TFormMarkersWindow::showEvent(QShowEvent* event)
{
    // Filled before the dialog shows so that its first paint already has the current values.
    ShowReadout(readout_);
    QDialog::showEvent(event);
}

void TFormMarkersWindow::Refresh()
{
    if (isVisible())
        ShowReadout(readout_);
}

void ClearMarkersInfo(MarkerState& markers)
{
    markers.MarkersInfoText = EmptyMarkersInfo();
    RefreshMarkersWindow();
}

void ShowMarkersWindow()
{
    if (!FormMarkersWindow)
        return;
    ShowPlaced(FormMarkersWindow);
    FormMarkersWindow->raise();
}

// Only while data is valid: a level-set or drag mode is ended first, and the plot tools are
// redrawn. Placing follows the button's state, and a marker is selected only on a press. The
// marker tab is refreshed in every case.
void TMainWindowForm::PlaceMarkerClick(int marker, bool down)
{
    if (State.DataValid) {
        if (State.SetLevelMode || State.DragMode) {
            State.SetLevelMode = 0;
            State.DragMode = 0;
            plotTools_->Show();
        }
        State.MarkerPlacing = down ? 1 : 0;
        if (down)
            State.MarkerSelect = marker;
    }
    Settings->TabSheetMarker->Show(State);
}

void TMainWindowForm::UpdateMarkersInfo(const short* data1, const short* data2, MarkerStyle* list)
{
    // Without snapping, the readout comes from the marker list alone and data1 and data2 are not
    // used.
    if (!State.SnapToChannel) {
        UpdateMarkersInfoUnbound(list);
        return;
    }
    Show(State, TimeMarkersReadout(State, data1, data2, session_.CurrentAcquisitionModes().singleStep));
}

// Note the parameter order: marker2 comes before marker1. Any null pointer leaves the readout
// unchanged.
void TMainWindowForm::UpdateMarkersInfoScaled(const float* data, int count, float* axes, MarkerStyle* marker2,
                                              MarkerStyle* marker1, int channels)
{
    if (!data || !axes || !marker1 || !marker2)
        return;
    if (!State.SnapToChannel) {
        UpdateMarkersInfoUnbound(marker1);
        return;
    }
    Show(State, SpectrumMarkersReadout(State, data, count, axes, *marker1, *marker2, channels));
}

void TMainWindowForm::UpdateMarkersInfoUnbound(MarkerStyle* list)
{
    Show(State, UnboundMarkersReadout(State, list));
}
