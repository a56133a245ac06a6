// Where arranging puts the three windows on a given screen, and where a saved rectangle lands
// on a given set of screens.
#include "ui/WindowPlacement.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct ArrangeCase {
    const char* name;
    WindowArrangementInput input;
    WindowArrangement expected;
};

WindowArrangementInput Input(QRect area, QSize main, bool settings, QSize settingsSize, bool params, QSize paramsSize)
{
    WindowArrangementInput input;
    input.area = area;
    input.mainMinimum = QSize(780, 330);
    input.main = main;
    input.settingsVisible = settings;
    input.settings = settingsSize;
    input.paramsVisible = params;
    input.params = paramsSize;
    return input;
}

WindowArrangement Arranged(QRect main, QRect settings = {}, QRect params = {})
{
    return WindowArrangement{true, main, settings, params};
}

const QRect kScreen(0, 0, 1920, 1080);

const ArrangeCase kArrangeCases[] = {
    {"ScreenNarrowerThanTheMinimumWidth", Input({0, 0, 700, 1080}, {800, 500}, true, {600, 400}, false, {}), {}},
    {"ScreenLowerThanTheMinimumHeight", Input({0, 0, 1920, 300}, {800, 500}, true, {600, 400}, false, {}), {}},
    {"MainAloneTakesTheWholeScreen", Input(kScreen, {800, 500}, false, {}, false, {}), Arranged(kScreen)},
    {"SettingsDockedAlongTheBottom", Input(kScreen, {800, 500}, true, {600, 400}, false, {}),
     Arranged({0, 0, 1920, 680}, {0, 680, 600, 400})},
    {"ParamsFillTheWidthRightOfTheMain", Input(kScreen, {1000, 500}, true, {600, 400}, true, {300, 200}),
     Arranged({0, 0, 1620, 680}, {0, 680, 600, 400}, {1620, 0, 300, 680})},
    {"ParamsWiderThanTheRoomLeftTakeWhatIsLeft", Input(kScreen, {1000, 500}, false, {}, true, {1000, 200}),
     Arranged({0, 0, 1000, 1080}, {}, {1000, 0, 920, 1080})},
    {"MainShrinksToLeaveTheParams120Pixels", Input(kScreen, {1840, 500}, false, {}, true, {400, 200}),
     Arranged({0, 0, 1800, 1080}, {}, {1800, 0, 120, 1080})},
    {"MainKeepsItsMinimumAndTheParamsStayOnTheScreen", Input({0, 0, 850, 1080}, {840, 500}, false, {}, true, {400, 200}),
     Arranged({0, 0, 780, 1080}, {}, {730, 0, 120, 1080})},
    {"AreaBesidePanelsIsTheOrigin", Input({60, 30, 1860, 1050}, {800, 500}, true, {600, 400}, true, {300, 200}),
     Arranged({60, 30, 1560, 650}, {60, 680, 600, 400}, {1620, 30, 300, 650})},
};

class Arrangement : public testing::TestWithParam<ArrangeCase> {};

TEST_P(Arrangement, PlacesTheWindows)
{
    const ArrangeCase& c = GetParam();
    const WindowArrangement result = ArrangeWindowFrames(c.input);
    ASSERT_EQ(result.arranged, c.expected.arranged);
    if (!result.arranged)
        return;
    EXPECT_EQ(result.main, c.expected.main);
    if (c.input.settingsVisible) {
        EXPECT_EQ(result.settings, c.expected.settings);
    }
    if (c.input.paramsVisible) {
        EXPECT_EQ(result.params, c.expected.params);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, Arrangement, testing::ValuesIn(kArrangeCases),
                         [](const testing::TestParamInfo<ArrangeCase>& info) { return std::string(info.param.name); });

struct PlaceCase {
    const char* name;
    QRect saved;
    int verticalMargin;
    QPoint expected;
};

const QList<QRect> kScreens = {QRect(0, 0, 1920, 1080), QRect(1920, 0, 1280, 1024)};

const PlaceCase kPlaceCases[] = {
    {"OnThePrimaryScreenStays", {100, 200, 400, 300}, 20, {100, 200}},
    {"OnTheSecondScreenStays", {2500, 100, 400, 300}, 20, {2500, 100}},
    {"TwentyPixelsOnAScreenStay", {1900, 1060, 400, 300}, 20, {1900, 1060}},
    {"PastEveryScreenComesBackToThePrimary", {5000, 3000, 400, 300}, 20, {1900, 1060}},
    {"FarLeftKeepsTwentyPixelsInView", {-5000, 10, 400, 300}, 20, {-380, 10}},
    {"FarAboveKeepsItsMarginInView", {10, -5000, 400, 300}, 10, {10, -290}},
    {"BelowTheSecondScreenComesBackToThePrimary", {2500, 1050, 400, 300}, 10, {1900, 1050}},
};

class SavedRectangle : public testing::TestWithParam<PlaceCase> {};

TEST_P(SavedRectangle, LandsOnAScreen)
{
    const PlaceCase& c = GetParam();
    const QRect placed = KeptOnScreens(c.saved, kScreens, kScreens[0], 20, c.verticalMargin);
    EXPECT_EQ(placed.topLeft(), c.expected);
    EXPECT_EQ(placed.size(), c.saved.size());
}

INSTANTIATE_TEST_SUITE_P(Cases, SavedRectangle, testing::ValuesIn(kPlaceCases),
                         [](const testing::TestParamInfo<PlaceCase>& info) { return std::string(info.param.name); });

}  // namespace
