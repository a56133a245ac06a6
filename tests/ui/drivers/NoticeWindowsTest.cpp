// The hot-plug window's gauge and blinking, the notice and warning windows.
#include "ui/NoticeWindows.h"

#include <QApplication>
#include <QFontMetrics>

#include <gtest/gtest.h>

namespace {

// Holds no state of its own; every test builds its windows locally, so each starts from a fresh
// form.
class NoticeWindowsTest : public testing::Test {
protected:
};

// StartProgress shows the gauge and starts Timer1; each call to Timer1Timer stands in for one tick
// of that timer.
TEST_F(NoticeWindowsTest, TheGaugeFillsInTenStepsAndThenClosesTheWindow)
{
    TFormHotPlug window;
    window.show();
    window.StartProgress();
    EXPECT_TRUE(window.CGauge1->isVisible());
    EXPECT_TRUE(window.Timer1->isActive());
    for (int step = 1; step < 10; ++step) {
        window.Timer1Timer();
        // After tick n the gauge reads n, so after the ninth tick it reads 9 and the window is
        // still open.
        EXPECT_EQ(window.CGauge1->value(), step);
        EXPECT_TRUE(window.isVisible());
    }
    // The tenth tick closes the window as Accepted, stops Timer1 and hides the gauge.
    window.Timer1Timer();
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(window.result(), QDialog::Accepted);
    EXPECT_FALSE(window.Timer1->isActive());
    EXPECT_FALSE(window.CGauge1->isVisible());
}

// Timer2 is started by hand, so the test can show that hiding stops Timer1 and hides the gauge
// while Timer2 keeps running.
TEST_F(NoticeWindowsTest, HidingStopsTheGaugeButNotTheBlinking)
{
    TFormHotPlug window;
    window.show();
    window.StartProgress();
    window.Timer2->start();
    window.hide();
    EXPECT_FALSE(window.Timer1->isActive());
    EXPECT_TRUE(window.CGauge1->isHidden());
    EXPECT_TRUE(window.Timer2->isActive());
}

TEST_F(NoticeWindowsTest, TextsAndBlinking)
{
    TFormHotPlug window;
    window.show();
    // Each text goes to two labels: the upper text to Label1 and Label2, the lower text to Label3
    // and Label4.
    window.SetUpperText("up");
    window.SetLowerText("down");
    EXPECT_EQ(window.Label1->text(), "up");
    EXPECT_EQ(window.Label2->text(), "up");
    EXPECT_EQ(window.Label3->text(), "down");
    EXPECT_EQ(window.Label4->text(), "down");
    // One Timer2 tick hides the upper pair and leaves the lower pair shown; a second tick shows
    // the upper pair again.
    window.Timer2Timer();
    EXPECT_TRUE(window.Label1->isHidden());
    EXPECT_TRUE(window.Label2->isHidden());
    EXPECT_FALSE(window.Label4->isHidden());
    window.Timer2Timer();
    EXPECT_FALSE(window.Label1->isHidden());
    // Clearing empties the labels but leaves the window title as it was.
    window.ClearTexts();
    EXPECT_EQ(window.Label1->text(), "");
    EXPECT_EQ(window.Label4->text(), "");
    EXPECT_EQ(window.windowTitle(), "HotPlug Info");
}

TEST_F(NoticeWindowsTest, WarningAndNoticeWindowsCarryTheirTexts)
{
    TWarningWindowForm warning;
    EXPECT_EQ(warning.windowTitle(), "Warning");
    EXPECT_EQ(warning.Button1->text(), "Ok");
    TBoardLoadScreenForm notice;
    EXPECT_TRUE(notice.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_TRUE(notice.LabelSetupMessage->wordWrap());
}

// The warning is shown at its built size; its lines must not be cut off below it.
TEST_F(NoticeWindowsTest, TheWarningWindowShowsEveryLineOfItsText)
{
    TWarningWindowForm warning;
    warning.Label1->setText("Please check the connection of the external device:\n"
                            "is its power on, and are all the necessary cables\n"
                            "plugged in properly?");
    warning.show();
    // Processing events lets the shown window lay out its label before the label's size is read.
    QApplication::processEvents();
    // The size the text needs when wrapped at the label's own width; the tall rectangle keeps the
    // height from limiting the count of lines.
    const QRect needed =
        QFontMetrics(warning.Label1->font())
            .boundingRect(QRect(0, 0, warning.Label1->width(), 10000), Qt::TextWordWrap, warning.Label1->text());
    EXPECT_GE(warning.Label1->height(), needed.height());
    EXPECT_GE(warning.Label1->width(), needed.width());
}

}  // namespace
