// Where arranging puts the three windows on a given screen, where a saved rectangle lands on a
// given set of screens, and where a window goes off the windows placed before it.
#include "ui/WindowPlacement.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct ArrangeCase {
    const char* name;
    WindowArrangementInput input;
    ArrangedFrames expected;
};

// The main window's minimum is fixed at 780 x 330 for every case, so the two refused areas fall
// just under it: 700 is narrower than 780 and 300 is lower than 330.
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

// Frames of a successful arrangement; a window left out gets an empty rectangle, which the test
// body never compares.
ArrangedFrames Arranged(QRect main, QRect settings = {}, QRect params = {})
{
    return ArrangedFrames{true, main, settings, params};
}

// Most cases arrange on this screen. Traced for ParamsFillTheWidthRightOfTheMain: the settings
// window keeps 600 x 400 at the bottom left, which leaves 1080 - 400 = 680 for the main window's
// height. The params window keeps its 300 width at x = 1920 - 300 = 1620, so the main window
// widens from 1000 to 1620, and the params window takes the main window's height.
// AreaBesidePanelsIsTheOrigin moves every frame with its area: settings at y = 30 + 1050 - 400 =
// 680, params at x = 60 + 1860 - 300 = 1620.
const QRect kScreen(0, 0, 1920, 1080);

// When less than 120 remains to the right of the main width asked for, the main window gives up
// width: 1840 asked with 400 for the params leaves 80, so the main window drops to 1800 and the
// params window gets 120. If that would take the main window below 780, as on the 850-wide area,
// the main window keeps 780. The params window then sits at 850 - 120 = 730, overlapping it but
// still on the screen. A params window wider than the room simply takes the room: 1920 - 1000 =
// 920.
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
    {"MainKeepsItsMinimumAndTheParamsStayOnTheScreen",
     Input({0, 0, 850, 1080}, {840, 500}, false, {}, true, {400, 200}),
     Arranged({0, 0, 780, 1080}, {}, {730, 0, 120, 1080})},
    {"AreaBesidePanelsIsTheOrigin", Input({60, 30, 1860, 1050}, {800, 500}, true, {600, 400}, true, {300, 200}),
     Arranged({60, 30, 1560, 650}, {60, 680, 600, 400}, {1620, 30, 300, 650})},
};

class Arrangement : public testing::TestWithParam<ArrangeCase> { };

TEST_P(Arrangement, PlacesTheWindows)
{
    const ArrangeCase& c = GetParam();
    const ArrangedFrames result = ArrangeWindowFrames(c.input);
    // The refused cases expect a value-initialized ArrangedFrames, whose flag is false; a refused
    // result is checked only for that flag.
    ASSERT_EQ(result.arranged, c.expected.arranged);
    if (!result.arranged)
        return;
    EXPECT_EQ(result.main, c.expected.main);
    // A frame is compared only for a visible window, because the expected frames of hidden ones
    // are left empty.
    if (c.input.settingsVisible) {
        EXPECT_EQ(result.settings, c.expected.settings);
    }
    if (c.input.paramsVisible) {
        EXPECT_EQ(result.params, c.expected.params);
    }
}

// Each case's name becomes its test name, so gtest needs the names to be unique and made of
// letters, digits and underscores only.
INSTANTIATE_TEST_SUITE_P(Cases, Arrangement, testing::ValuesIn(kArrangeCases),
                         [](const testing::TestParamInfo<ArrangeCase>& info) { return std::string(info.param.name); });

struct PlaceCase {
    const char* name;
    QRect saved;
    QRect expected;
};

// The primary screen is 1920 x 1080 at the origin, and the second is 1280 x 1024 from x = 1920, so
// below y = 1024 only the primary exists. Traced: (1900, 1060, 400, 300) has its title bar on the
// primary only over x 1900..1919, so it comes wholly onto the primary at 1920 - 400 = 1520 and
// 1080 - 300 = 780. (3000, 1000) lands on the second screen at 3200 - 400 = 2800 and 1024 - 300 =
// 724.
const QList<QRect> kScreens = {QRect(0, 0, 1920, 1080), QRect(1920, 0, 1280, 1024)};

// A title bar 30 pixels high, no minimum width.
const PlaceCase kPlaceCases[] = {
    {"OnThePrimaryScreenStays", {100, 200, 400, 300}, {100, 200, 400, 300}},
    {"OnTheSecondScreenStays", {2500, 100, 400, 300}, {2500, 100, 400, 300}},
    {"TitleBarAcrossBothScreensStays", {1700, 100, 400, 300}, {1700, 100, 400, 300}},
    {"BodyBelowTheScreenStays", {100, 1000, 400, 300}, {100, 1000, 400, 300}},
    {"TitleBarHalfAboveComesDown", {100, -10, 400, 300}, {100, 0, 400, 300}},
    {"OnlyACornerOnAScreenComesWhollyOntoIt", {1900, 1060, 400, 300}, {1520, 780, 400, 300}},
    {"PastEveryScreenComesBackToThePrimary", {5000, 3000, 400, 300}, {1520, 780, 400, 300}},
    {"FarLeftComesBackToTheLeftEdge", {-5000, 10, 400, 300}, {0, 10, 400, 300}},
    {"FarAboveComesBackToTheTopEdge", {10, -5000, 400, 300}, {10, 0, 400, 300}},
    {"BelowTheSecondScreenComesBackToThePrimary", {2500, 1050, 400, 300}, {1520, 780, 400, 300}},
    {"MostlyOnTheSecondScreenComesOntoIt", {3000, 1000, 400, 300}, {2800, 724, 400, 300}},
    {"WiderThanItsScreenIsNarrowedToIt", {-100, 50, 2500, 300}, {0, 50, 1920, 300}},
    {"TallerThanItsScreenKeepsItsTitleBarAtTheTop", {100, -50, 400, 2000}, {100, 0, 400, 2000}},
};

class SavedRectangle : public testing::TestWithParam<PlaceCase> { };

TEST_P(SavedRectangle, ComesBackWithItsTitleBarOnAScreen)
{
    const PlaceCase& c = GetParam();
    EXPECT_EQ(WithTitleBarOnScreens(c.saved, 30, 0, kScreens), c.expected);
}

TEST(SavedRectangle, IsNeverNarrowedBelowItsMinimumWidth)
{
    // A minimum width of 2200, more than the primary's 1920, stops the narrowing, so the rectangle
    // keeps 2200 and its left edge moves to 0.
    EXPECT_EQ(WithTitleBarOnScreens({-100, 50, 2500, 300}, 30, 2200, kScreens), QRect(0, 50, 2200, 300));
}

INSTANTIATE_TEST_SUITE_P(Cases, SavedRectangle, testing::ValuesIn(kPlaceCases),
                         [](const testing::TestParamInfo<PlaceCase>& info) { return std::string(info.param.name); });

struct OffFramesCase {
    const char* name;
    QRect wanted;
    QRect expected;
};

// A main window at the top left and a parameters window at the top right of a 1280 x 1024 screen,
// windows 8 pixels apart.
const QList<QRect> kTaken = {QRect(0, 0, 860, 520), QRect(1060, 0, 220, 240)};
// The 8 passed to OffFrames is the gap: a moved window lands 8 pixels past the frame it met. That
// puts it at 860 + 8 = 868 right of the main window, or at 520 + 8 = 528 below it;
// MeetingNoneStays sits 10 pixels from the main window, outside the gap.
const QRect kNarrowScreen(0, 0, 1280, 1024);

// PastOneIntoAnother: moved right to 868, its right edge at 1107 reaches the params window at
// 1060, so it goes below that window to 240 + 8 = 248 and keeps x = 868. WithoutRoomAnywhere: 868
// + 600 passes 1280, and 528 + 600 = 1128 passes 1024, so the wanted rectangle comes back
// unchanged.
const OffFramesCase kOffFramesCases[] = {
    {"MeetingNoneStays", {870, 300, 180, 100}, {870, 300, 180, 100}},
    {"MovesRightPastTheOneItMeets", {800, 300, 180, 100}, {868, 300, 180, 100}},
    {"WithoutRoomAtTheRightGoesBelow", {640, 0, 600, 340}, {640, 528, 600, 340}},
    {"PastOneIntoAnotherGoesOnBelowThem", {800, 0, 240, 200}, {868, 248, 240, 200}},
    {"WithoutRoomAnywhereStays", {640, 0, 600, 600}, {640, 0, 600, 600}},
};

class WindowOffFrames : public testing::TestWithParam<OffFramesCase> { };

TEST_P(WindowOffFrames, GoesWhereItMeetsNoFramePlacedBefore)
{
    EXPECT_EQ(OffFrames(GetParam().wanted, kTaken, kNarrowScreen, 8), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, WindowOffFrames, testing::ValuesIn(kOffFramesCases),
                         [](const testing::TestParamInfo<OffFramesCase>& info) { return std::string(info.param.name); });

}  // namespace
