// The markers window alone: its labels, the readout and the limits of its size.
#include "ui/MarkersWindow.h"
#include "tests/support/shown_window.h"

#include <gtest/gtest.h>

#include <QStyle>

namespace {

class MarkersWindow : public testing::Test {
protected:
    // Each test starts with the window shown and settled, so the sizes read afterwards are the
    // ones its layout applied.
    void SetUp() override { ASSERT_TRUE(ShowAndSettle(window)); }

    // The width a vertical scroll bar takes in the current style; both the width limits and the
    // value column allow for it.
    int ScrollBarWidth() const { return window.style()->pixelMetric(QStyle::PM_ScrollBarExtent); }
    int ColumnsWidth() const { return window.StringGrid1->columnWidth(0) + window.StringGrid1->columnWidth(1); }

    // readout is declared before window because members are initialized in declaration order, and
    // the window is constructed from readout.
    MarkersInfoColumn readout = EmptyMarkersInfo();
    TFormMarkersWindow window{readout};
};

TEST_F(MarkersWindow, LabelsTheNineRows)
{
    const char* labels[] = {
        "X1", "Y1", "X2", "Y2", "X2-X1", "1/(X2-X1)", "Y2-Y1", "(Y2-Y1)/(X2-X1)", "(X2-X1)/(Y2-Y1)"};
    ASSERT_EQ(window.StringGrid1->rowCount(), 9);
    for (int row = 0; row < 9; ++row)
        EXPECT_EQ(window.StringGrid1->item(row, 0)->text(), labels[row]);
    EXPECT_EQ(window.windowTitle(), "Markers Info");
}

TEST_F(MarkersWindow, ShowsTheReadoutInTheValueColumn)
{
    MarkersInfoColumn values;
    values.fill("N/A");
    values[RowX1] = "12.5000";
    values[RowDxDy] = "-0.2500";
    window.ShowReadout(values);
    EXPECT_EQ(window.StringGrid1->item(RowX1, 1)->text(), "12.5000");
    EXPECT_EQ(window.StringGrid1->item(RowDxDy, 1)->text(), "-0.2500");
    // RowY2 was not set here, so it shows the N/A the column was filled with; each row shows the
    // given column's text.
    EXPECT_EQ(window.StringGrid1->item(RowY2, 1)->text(), "N/A");
}

TEST_F(MarkersWindow, IsNeverTallerThanTheNineRowsNorLowerThanOne)
{
    // The height is clamped between one RowPitch and nine, one per row: 5000 comes back as 9 *
    // RowPitch and 1 comes back as RowPitch.
    window.resize(window.width(), 5000);
    EXPECT_EQ(window.height(), 9 * window.RowPitch);
    window.resize(window.width(), 1);
    EXPECT_EQ(window.height(), window.RowPitch);
}

TEST_F(MarkersWindow, IsNeverNarrowerThanBothColumnsAndTheScrollBar)
{
    // The width is clamped between GridWidth plus a scroll bar and four times that sum.
    window.resize(10, window.height());
    EXPECT_EQ(window.width(), window.GridWidth + ScrollBarWidth());
    window.resize(100000, window.height());
    EXPECT_EQ(window.width(), 4 * (window.GridWidth + ScrollBarWidth()));
}

TEST_F(MarkersWindow, TheValueColumnFillsTheRestOfTheWidth)
{
    // At the full nine-row height no vertical scroll bar shows, so the two columns together fill
    // the whole width.
    window.resize(window.GridWidth + 200, 9 * window.RowPitch);
    EXPECT_EQ(ColumnsWidth(), window.width());
    // Lower than the rows, the vertical scroll bar takes its share.
    window.resize(window.GridWidth + 200, 3 * window.RowPitch);
    EXPECT_EQ(ColumnsWidth(), window.width() - ScrollBarWidth());
}

TEST_F(MarkersWindow, ClosingHidesTheWindow)
{
    window.close();
    EXPECT_TRUE(window.isHidden());
}

}  // namespace
