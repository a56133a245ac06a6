// The measurement view over the plot: its text block appears in the painted picture at the
// view's corner when the configuration asks for it over the plot and parameters are ticked,
// and nowhere over the plot otherwise. The picture with the view is compared with the same
// block painted with the view switched off, so no glyph of the installed fonts is assumed.
#include "tests/support/controls.h"
#include "tests/ui/display_settings/DisplayOnBoard.h"

#include <QRect>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Where the view's first block begins, from the plot's top left corner.
constexpr QPoint kViewCorner{70, 30};

struct ViewCase {
    const char* name;
    const char* configuration;  // besides board A's lines
    std::vector<int> ticked;    // the statistics lines ticked on the Info View page
    bool overThePlot;
};

void PrintTo(const ViewCase& c, std::ostream* out)
{
    *out << c.name;
}

class MeasurementView : public DisplayOnBoard, public testing::WithParamInterface<ViewCase> {
protected:
    // Background, frame, text and grid of the scheme in use: dark text on white.
    static constexpr COLORREF kTextColour = 0x00123456;
    static constexpr const char* kScheme = "ColorScheme0 = 0x00FFFFFF 0x00808080 0x00123456 0x00E0E0E0 ;\r\n";

    void Tick(const std::vector<int>& lines)
    {
        for (int line = 0; line < kInfoStatisticsLines; ++line) {
            const std::string box = "InfoParamBox" + std::to_string(line);
            ClickTo(Control<TCheckBox>(&Settings(), box.c_str()),
                    std::find(lines.begin(), lines.end(), line) != lines.end());
        }
    }

    // The same block with every switch of the view off.
    QImage PictureWithoutTheView()
    {
        ClickTo(Control<TCheckBox>(&Settings(), "CheckBoxIVCalc"), false);
        Choose(Control<TRadioGroup>(&Settings(), "RadioGroupShowAt"), 1);
        Tick({});
        return Picture();
    }

    struct Change {
        QRect area;  // around every pixel that differs
        int pixels = 0;
        int towardsText = 0;  // of them, those the view moved towards the text colour
    };

    static int Distance(QRgb a, QRgb b)
    {
        return std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b));
    }

    static Change Difference(const QImage& with, const QImage& without)
    {
        const QRgb text = Rgb(kTextColour);
        Change change;
        for (int y = 0; y < with.height(); ++y)
            for (int x = 0; x < with.width(); ++x) {
                if (with.pixel(x, y) == without.pixel(x, y))
                    continue;
                change.area |= QRect(x, y, 1, 1);
                ++change.pixels;
                change.towardsText += Distance(with.pixel(x, y), text) < Distance(without.pixel(x, y), text);
            }
        return change;
    }

    // The view of the lines ticked, painted over one block, less the plot painted without it.
    Change ViewOverThePlot(const std::string& configuration, const std::vector<int>& ticked)
    {
        form.reset();
        registry.reset();
        Start("A", std::string(kBoardA) + kScheme + configuration);
        Tick(ticked);
        AcquireBlock();
        const QImage with = Picture();
        const QImage without = PictureWithoutTheView();
        EXPECT_EQ(with.size(), without.size());
        return Difference(with, without);
    }
};

TEST_P(MeasurementView, IsDrawnOverThePlotOnlyWhenTheOptionsSaySo)
{
    const ViewCase& c = GetParam();
    const Change change = ViewOverThePlot(c.configuration, c.ticked);
    const QRect& view = change.area;
    if (!c.overThePlot) {
        EXPECT_EQ(change.pixels, 0) << view.x() << "," << view.y() << " " << view.width() << "x" << view.height();
        return;
    }
    ASSERT_GT(change.pixels, 0);
    // Text in the scheme's text colour over the plot's background.
    EXPECT_GT(change.towardsText, change.pixels * 9 / 10);
    // The text starts at the view's corner: its first glyph lies within a character of it.
    EXPECT_GE(view.left(), kViewCorner.x());
    EXPECT_LT(view.left(), kViewCorner.x() + 10);
    EXPECT_GE(view.top(), kViewCorner.y());
    EXPECT_LT(view.top(), kViewCorner.y() + 15);
    // A block of text, not the plot redrawn.
    EXPECT_LT(view.width(), plot->width() / 2);
    EXPECT_LT(view.height(), plot->height() / 2);
    EXPECT_EQ(dialogs.Count(QuestionKind::MessageBox), 0u) << MessageTexts();
}

INSTANTIATE_TEST_SUITE_P(
    Options, MeasurementView,
    testing::Values(
        ViewCase{"AskedOverThePlot", "CalcParam = 1 ;\r\nShowParamsAt = 0 ;\r\n", {0, 1, 2, 3, 4}, true},
        ViewCase{"OneLineOverThePlot", "CalcParam = 1 ;\r\nShowParamsAt = 0 ;\r\n", {2}, true},
        ViewCase{"AskedInTheParametersWindow", "CalcParam = 1 ;\r\nShowParamsAt = 1 ;\r\n", {0, 1, 2, 3, 4}, false},
        ViewCase{"NothingCalculated", "CalcParam = 0 ;\r\nShowParamsAt = 0 ;\r\n", {0, 1, 2, 3, 4}, false},
        ViewCase{"NoLineTicked", "CalcParam = 1 ;\r\nShowParamsAt = 0 ;\r\n", {}, false}),
    [](const testing::TestParamInfo<ViewCase>& info) { return std::string(info.param.name); });

TEST_F(MeasurementView, EveryTickedLineMakesTheBlockTaller)
{
    const QRect one = ViewOverThePlot("CalcParam = 1 ;\r\nShowParamsAt = 0 ;\r\n", {0}).area;
    const QRect five = ViewOverThePlot("CalcParam = 1 ;\r\nShowParamsAt = 0 ;\r\n", {0, 1, 2, 3, 4}).area;
    ASSERT_FALSE(one.isEmpty());
    EXPECT_EQ(five.top(), one.top());
    // Four more lines, each at least as high as a digit.
    EXPECT_GT(five.height(), one.height() + 4 * 6);
}

}  // namespace
