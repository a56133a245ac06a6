// The windows' configuration keys: what closing the program writes and what the next start
// makes of it, rectangles off every screen included.
#include "tests/support/controls.h"
#include "tests/ui/tool_windows/ToolWindowsFixture.h"

#include <QGuiApplication>
#include <QScreen>

#include <optional>
#include <sstream>
#include <string>

namespace {

// The value of a key in a configuration file written by the program: the text between the
// "=" and the comment, without the blanks around it.
std::string Value(const std::string& file, const std::string& key)
{
    std::istringstream lines(ReadTextFile(file));
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind(key + " ", 0) != 0)
            continue;
        std::string value = line.substr(line.find('=') + 1);
        value = value.substr(0, value.find(';'));
        const auto first = value.find_first_not_of(' ');
        const auto last = value.find_last_not_of(" \r");
        return first == std::string::npos ? std::string() : value.substr(first, last - first + 1);
    }
    return "missing";
}

class WindowKeys : public ToolWindowsFixture { };

TEST_F(WindowKeys, ClosingKeepsTheWindowsAndTheNextStartPutsThemBack)
{
    StartForm();
    ShowForm();
    TParamForm* params = form->ParamsWindow;
    params->show();
    params->move(300, 200);
    params->resize(400, 300);
    FormMarkersWindow->show();
    FormMarkersWindow->move(50, 60);
    // The title bar of a window at 0 0 stays on the screen.
    form->Settings->move(0, 0);
    Choose(Control<TComboBox>(params, "ComboBox1"), 2);
    ASSERT_TRUE(ProcessEventsPostedSoFar());
    const QSize markersSize = FormMarkersWindow->size();
    form->close();
    form.reset();

    const std::string file = StartConfigFile();
    EXPECT_EQ(Value(file, "ParamWindow"), "1");
    EXPECT_EQ(Value(file, "ParamColums"), "3");
    EXPECT_EQ(Value(file, "MarkersWindow"), "1");
    EXPECT_EQ(Value(file, "ParamWindowRect"), "300 200 400 300");
    EXPECT_EQ(Value(file, "MarkerWindowRect"),
              "50 60 " + std::to_string(markersSize.width()) + " " + std::to_string(markersSize.height()));
    EXPECT_EQ(Value(file, "SetupWindowPos"), "0 0");

    StartForm();
    ShowForm();
    params = form->ParamsWindow;
    EXPECT_TRUE(params->isVisible());
    EXPECT_EQ(params->frameGeometry().topLeft(), QPoint(300, 200));
    EXPECT_EQ(params->size(), QSize(400, 300));
    EXPECT_EQ(form->State.ColumnCount, 3);
    EXPECT_EQ(Control<TComboBox>(params, "ComboBox1")->ItemIndex(), 2);
    EXPECT_TRUE(FormMarkersWindow->isVisible());
    EXPECT_EQ(FormMarkersWindow->frameGeometry().topLeft(), QPoint(50, 60));
    EXPECT_EQ(form->Settings->frameGeometry().topLeft(), QPoint(0, 0));
    EXPECT_GT(form->Settings->geometry().top(), 0);
}

// A maximised main window is saved as maximised with the place it had before, which the next
// start gives it back under the maximised state.
TEST_F(WindowKeys, AMaximisedMainWindowKeepsItsNormalPlace)
{
    StartForm();
    ShowForm();
    const QSize normal(form->minimumWidth() + 40, form->minimumHeight() + 30);
    form->move(120, 80);
    form->resize(normal);
    ASSERT_TRUE(ProcessEventsPostedSoFar());
    form->showMaximized();
    ASSERT_TRUE(ProcessEventsUntil([&] { return form->isMaximized() && form->size() != normal; }));
    form->close();
    form.reset();

    const std::string file = StartConfigFile();
    EXPECT_EQ(Value(file, "MainWinWax"), "1");
    EXPECT_EQ(Value(file, "MainWindowRect"),
              "120 80 " + std::to_string(normal.width()) + " " + std::to_string(normal.height()));

    StartForm();
    ShowForm();
    EXPECT_TRUE(form->isMaximized());
    const QSize maximised = form->size();
    form->showNormal();
    ASSERT_TRUE(ProcessEventsUntil([&] { return form->size() != maximised; }));
    EXPECT_EQ(form->frameGeometry().topLeft(), QPoint(120, 80));
    EXPECT_EQ(form->size(), normal);
}

// A configuration that does not say where the main window goes (written by hand, or by another
// program) leaves it where and as large as the first start puts it, not at its smallest.
TEST_F(WindowKeys, WithoutItsRectangleTheMainWindowOpensAsAtTheFirstStart)
{
    StartForm();
    ShowForm();
    const QRect first = form->frameGeometry();
    form.reset();
    WriteTextFile(StartConfigFile(), "BlockSize = 1024\r\n");
    StartForm();
    ShowForm();
    EXPECT_EQ(form->frameGeometry(), first);
}

TEST_F(WindowKeys, HiddenToolWindowsStayHidden)
{
    WriteTextFile(StartConfigFile(), "ParamWindow = 0\r\nMarkersWindow = 0\r\nParamColums = 40\r\n");
    StartForm();
    ShowForm();
    EXPECT_TRUE(form->ParamsWindow->isHidden());
    EXPECT_TRUE(FormMarkersWindow->isHidden());
    EXPECT_EQ(form->State.ColumnCount, 32);
}

struct PlacedCase {
    const char* name;
    const char* key;
    const char* rect;
    std::optional<QPoint> stays;  // where a place already fine stays
};

// Primary screen 1920 x 1080 at 0 0, second 1280 x 1024 to its right.
const QRect kPrimary(0, 0, 1920, 1080);
const QRect kSecond(1920, 0, 1280, 1024);

const PlacedCase kPlacedCases[] = {
    {"ParamsPastEveryScreen", "ParamWindowRect", "5000 3000 400 300", {}},
    {"ParamsOnTheSecondScreen", "ParamWindowRect", "2500 100 400 300", QPoint(2500, 100)},
    {"ParamsWithTheTitleBarAboveTheScreen", "ParamWindowRect", "300 -10 400 300", {}},
    {"MarkersFarUpAndLeft", "MarkerWindowRect", "-3000 -3000 250 200", {}},
    {"MainBelowEveryScreen", "MainWindowRect", "100 5000 900 600", {}},
    {"MainFarUpAndLeftAndTooSmall", "MainWindowRect", "-5000 -5000 10 10", {}},
    {"SettingsPastEveryScreen", "SetupWindowPos", "9000 9000", {}},
};

class PlacedWindow : public ToolWindowsFixture, public testing::WithParamInterface<PlacedCase> { };

TEST_P(PlacedWindow, ComesBackWithItsWholeTitleBarOnAScreenAndAtLeastItsMinimumSize)
{
    const PlacedCase& c = GetParam();
    WriteTextFile(StartConfigFile(),
                  std::string(c.key) + " = " + c.rect + "\r\nParamWindow = 1\r\nMarkersWindow = 1\r\n");
    StartForm();
    ShowForm();
    const std::string key = c.key;
    QWidget* window = key == "ParamWindowRect" ? static_cast<QWidget*>(form->ParamsWindow)
        : key == "MarkerWindowRect"            ? static_cast<QWidget*>(FormMarkersWindow)
        : key == "SetupWindowPos"              ? static_cast<QWidget*>(form->Settings)
                                               : static_cast<QWidget*>(form.get());
    const QRect frame = window->frameGeometry();
    if (c.stays) {
        EXPECT_EQ(frame.topLeft(), *c.stays);
    } else {
        EXPECT_TRUE(kPrimary.contains(frame)) << "brought wholly onto the primary screen";
    }
    const QRect titleBar(frame.topLeft(), QSize(frame.width(), window->geometry().top() - frame.top()));
    EXPECT_TRUE(kPrimary.contains(titleBar) || kSecond.contains(titleBar));
    EXPECT_GE(window->width(), window->minimumWidth());
    EXPECT_GE(window->height(), window->minimumHeight());
}

INSTANTIATE_TEST_SUITE_P(Cases, PlacedWindow, testing::ValuesIn(kPlacedCases),
                         [](const testing::TestParamInfo<PlacedCase>& info) { return std::string(info.param.name); });

}  // namespace
