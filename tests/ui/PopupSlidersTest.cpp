// The two pop-up sliders alone: the vertical one's value, hint and placement and its hiding
// when it loses the activation; the horizontal one's auto-hide, whose ticks the test
// delivers itself with the cursor where it wants it.
#include "ui/PopupSliders.h"
#include "platform/qt/messages.h"
#include "tests/support/event_loop.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QTimer>

namespace {

// Show pops the slider up and records the slider's value after each reported change and counts
// each reported hide, so a test can tell which caller heard what.
class VerticalSlider : public testing::Test {
protected:
    void Show(int min, int max, int value)
    {
        slider.Popup(
            QPoint(300, 400), min, max, value, [this](QObject*) { changes.push_back(slider.Value); },
            [this](QObject*) { ++hides; });
    }

    TFormVerSlider slider;
    std::vector<int> changes;
    int hides = 0;
};

// The track runs upside down: position Min is the top and gives the maximum, 32, and position Max
// gives the minimum, 4; the hint sits right of the frame and moves down with the thumb.
TEST_F(VerticalSlider, TopIsTheMaximumAndTheHintFollowsTheThumb)
{
    Show(4, 32, 32);
    EXPECT_EQ(slider.Value, 32);
    EXPECT_EQ(slider.TrackBar->Position(), slider.TrackBar->Min());
    EXPECT_TRUE(slider.ValueHint->isVisible());
    EXPECT_EQ(slider.ValueHint->text(), "32");
    const int topHint = slider.ValueHint->geometry().center().y();
    EXPECT_GE(slider.ValueHint->x(), slider.frameGeometry().right());

    slider.TrackBar->SetPosition(slider.TrackBar->Max());
    EXPECT_EQ(slider.Value, 4);
    EXPECT_EQ(slider.ValueHint->text(), "4");
    EXPECT_GT(slider.ValueHint->geometry().center().y(), topHint);
    EXPECT_EQ(changes.back(), 4);
}

// The point given is the bottom-left corner, so y is 400 minus the height; for 0..100 the tick
// frequency is 100 / 8 = 12 in integer division, plus one, which is 13.
TEST_F(VerticalSlider, RisesFromTheCornerItIsGivenAndTicksAnEighthOfTheRange)
{
    Show(0, 100, 50);
    EXPECT_EQ(slider.x(), 300);
    EXPECT_EQ(slider.y(), 400 - slider.height());
    EXPECT_EQ(slider.TrackBar->Frequency(), 100 / 8 + 1);
    EXPECT_EQ(slider.Value, 50);
    EXPECT_TRUE(changes.empty());  // setting it up reports nothing
}

// A second Popup takes the slider from the first caller: only the first caller's hide callback
// fires, and the null change callback means the later SetValue(20) reports to nobody.
TEST_F(VerticalSlider, ANewCallerHidesTheSliderAndTheOldCallerHearsOfIt)
{
    Show(0, 100, 10);
    int otherHides = 0;
    slider.Popup(QPoint(10, 200), 4, 32, 8, nullptr, [&](QObject*) { ++otherHides; });
    EXPECT_EQ(hides, 1);
    EXPECT_EQ(otherHides, 0);
    EXPECT_EQ(slider.Value, 8);
    slider.SetValue(20);
    EXPECT_TRUE(changes.empty());
}

// WMActivate(false, ...) hides the slider and its hint, tells the caller, and passes the
// activation to the window given.
TEST_F(VerticalSlider, LosingTheActivationHidesItAndActivatesTheWindowClicked)
{
    QWidget other;
    other.show();
    Show(0, 100, 10);
    slider.WMActivate(false, &other);
    EXPECT_FALSE(slider.isVisible());
    EXPECT_FALSE(slider.ValueHint->isVisible());
    EXPECT_EQ(hides, 1);
    // The activation reaches the other window through the event loop, so the check waits for it.
    EXPECT_TRUE(ProcessEventsUntil([&] { return QApplication::activeWindow() == &other; }));
}

// Values outside the range are clamped: 1000 becomes the maximum 32, and -5 becomes the minimum 4.
TEST_F(VerticalSlider, AValueOutsideTheRangeStopsAtItsEnd)
{
    Show(4, 32, 1000);
    EXPECT_EQ(slider.Value, 32);
    slider.SetValue(-5);
    EXPECT_EQ(slider.Value, 4);
}

// The slider asks CursorPosition where the pointer is, so replacing it lets a test place the
// pointer without moving the real one.
class HorizontalSlider : public testing::Test {
protected:
    void SetUp() override
    {
        slider.CursorPosition = [this] { return cursor; };
        slider.move(100, 100);
        slider.show();
    }

    // SendMessage delivers the auto-hide tick at once, so a test need not wait out the 3000 ms
    // interval.
    void Tick() { SendMessage(slider.Handle(), WM_TIMER, THorSliderForm::kAutoHideTimer, 0); }

    // The running auto-hide timer is the one active direct QTimer child; nullptr means the timer
    // is stopped.
    QTimer* AutoHideTimer() const
    {
        for (QTimer* timer : slider.findChildren<QTimer*>(Qt::FindDirectChildrenOnly))
            if (timer->isActive())
                return timer;
        return nullptr;
    }

    THorSliderForm slider;
    QPoint cursor{120, 120};
};

TEST_F(HorizontalSlider, StaysOnTopAtItsFormSize)
{
    EXPECT_TRUE(slider.windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(slider.size(), QSize(265, 53));
    EXPECT_EQ(slider.TrackBar1->tickPosition(), QSlider::NoTicks);
}

// Shown at x = 100 and 265 wide, the slider covers columns 100 through 364, so 365 is the first
// column outside it.
TEST_F(HorizontalSlider, HidesAtTheFirstTickAfterTheCursorHasLeft)
{
    ASSERT_EQ(slider.TimerId, THorSliderForm::kAutoHideTimer);
    ASSERT_NE(AutoHideTimer(), nullptr);
    EXPECT_EQ(AutoHideTimer()->interval(), 3000);

    Tick();  // the cursor is over it
    EXPECT_TRUE(slider.isVisible());
    EXPECT_EQ(slider.TimerId, THorSliderForm::kAutoHideTimer);

    cursor = QPoint(100 + 265, 120);  // one pixel to the right of it
    Tick();
    EXPECT_FALSE(slider.isVisible());
    EXPECT_EQ(slider.TimerId, 0u);
    EXPECT_EQ(AutoHideTimer(), nullptr);
}

// FormActivate starts the auto-hide timer again with the same id and interval after it was killed.
TEST_F(HorizontalSlider, ActivatingItAgainRestartsTheTimer)
{
    KillTimer(slider.Handle(), THorSliderForm::kAutoHideTimer);
    ASSERT_EQ(AutoHideTimer(), nullptr);
    slider.FormActivate();
    ASSERT_NE(AutoHideTimer(), nullptr);
    EXPECT_EQ(AutoHideTimer()->interval(), 3000);
    EXPECT_EQ(slider.TimerId, THorSliderForm::kAutoHideTimer);
}

TEST_F(HorizontalSlider, EscapeHidesItAtOnce)
{
    QTest::keyClick(slider.TrackBar1, Qt::Key_Escape);
    EXPECT_FALSE(slider.isVisible());
    EXPECT_EQ(slider.TimerId, 0u);
}

// Deactivation and hide both clear TimerId, while show sets it again, so a hidden slider never
// holds a live timer.
TEST_F(HorizontalSlider, LosingTheActivationOrHidingStopsTheTimer)
{
    slider.FormDeactivate();
    EXPECT_FALSE(slider.isVisible());
    EXPECT_EQ(slider.TimerId, 0u);

    slider.show();
    EXPECT_NE(slider.TimerId, 0u);
    slider.hide();
    EXPECT_EQ(slider.TimerId, 0u);
    Tick();  // a late tick of a hidden slider changes nothing
    EXPECT_FALSE(slider.isVisible());
}

// PopupSliderWindows makes both global slider windows while it lives and clears both pointers when
// it goes; DetachPopupSliders hides the vertical one it popped up.
TEST(PopupSliderWindowsTest, AreMadeOnceAndGoneWithTheirOwner)
{
    {
        const PopupSliderWindows windows;
        ASSERT_NE(FormVerSlider, nullptr);
        ASSERT_NE(HorSliderForm, nullptr);
        FormVerSlider->Popup(QPoint(0, 100), 0, 10, 5, nullptr, nullptr);
        DetachPopupSliders();
        EXPECT_FALSE(FormVerSlider->isVisible());
    }
    EXPECT_EQ(FormVerSlider, nullptr);
    EXPECT_EQ(HorSliderForm, nullptr);
}

}  // namespace
