/*
 * Tests the main window's function-key shortcuts, its system-menu about item and the static
 * contrast-colour helper. Each fixture test starts from ControlsFixture's window, points the
 * global main-window pointer at it and swaps in a help opener that records URLs instead of opening
 * them; the previous opener is put back on tear-down. Most keys go to an edit in the settings
 * window, so the tests show that shortcuts reach the main window from another window; a few are
 * sent to the main window or one of its controls.
 */
#include "tests/ui/controls_behaviour/ControlsFixture.h"

#include "tests/support/controls.h"
#include "ui/AboutWindow.h"

#include <QTest>

namespace {

class KeyboardShortcuts : public ControlsFixture {
protected:
    void SetUp() override
    {
        ControlsFixture::SetUp();
        // Code that reaches the main window through this global finds the fixture's form.
        MainWindowForm = form.get();
        savedOpener = CurrentHelpUrlOpener();
        // The lambda captures this, so it must not outlive the fixture; TearDown restores the
        // saved opener before the base tear-down.
        CurrentHelpUrlOpener() = [this](const QUrl& url) {
            openedUrls.push_back(url);
            return true;
        };
    }

    void TearDown() override
    {
        CurrentHelpUrlOpener() = savedOpener;
        ControlsFixture::TearDown();
    }

    // A key pressed while the focus is in the settings window, not the main window.
    void PressElsewhere(Qt::Key key, int times = 1)
    {
        // A times of zero or less presses nothing.
        for (int i = 0; i < times; ++i)
            QTest::keyClick(form->Settings->EditPacketNumber, key);
    }

    HelpUrlOpener savedOpener;
    std::vector<QUrl> openedUrls;
};

TEST_F(KeyboardShortcuts, AveragingKeysStayWithinOneToHundredWhileTheFrameRateIsShown)
{
    // With the frame rate hidden, five presses leave the averaging at 1.
    PressElsewhere(Qt::Key_F12, 5);
    EXPECT_EQ(form->State.FpsAveraging, 1);
    PressElsewhere(Qt::Key_F8);
    ASSERT_EQ(form->State.ShowFrameRate, 1);
    // 150 presses would pass 100, so the count is held at 100.
    PressElsewhere(Qt::Key_F12, 150);
    EXPECT_EQ(form->State.FpsAveraging, 100);
    // Sent to the main window itself rather than the settings edit; one step down from 100 gives
    // 99.
    QTest::keyClick(form.get(), Qt::Key_F11, Qt::NoModifier);
    EXPECT_EQ(form->State.FpsAveraging, 99);
    // From 99, 150 presses down stop at the lower bound of 1.
    PressElsewhere(Qt::Key_F11, 150);
    EXPECT_EQ(form->State.FpsAveraging, 1);
}

TEST_F(KeyboardShortcuts, FrameRateKeyTwiceReturnsTheStatusBarToHints)
{
    form->StatusBar1->SetPanelText(1, "hint");
    // The first press shows the frame rate, turns off automatic hints and clears the hint put in
    // panel 1.
    PressElsewhere(Qt::Key_F8);
    EXPECT_EQ(form->StatusAutoHint, 0);
    EXPECT_EQ(form->StatusBar1->PanelText(1), "");
    PressElsewhere(Qt::Key_F8);
    EXPECT_EQ(form->StatusAutoHint, 1);
    EXPECT_EQ(form->State.ShowFrameRate, 0);
}

TEST_F(KeyboardShortcuts, RunKeysStartAndStop)
{
    // Each key starts the run from the settings window and stops it again from the channel combo
    // box of the main window.
    for (Qt::Key key : {Qt::Key_F5, Qt::Key_F9}) {
        PressElsewhere(key);
        EXPECT_EQ(form->State.Running, 1) << key;
        QTest::keyClick(Control<TComboBox>(form.get(), "ComboBoxCh"), key);
        EXPECT_EQ(form->State.Running, 0) << key;
    }
}

TEST_F(KeyboardShortcuts, SpectralParametersKeyTogglesAndChecks)
{
    PressElsewhere(Qt::Key_F7);
    EXPECT_EQ(form->State.ShowSpectralParams, 1);
    // Showing the spectral parameters checks the settings with the device, seen as at least one
    // recorded init.
    EXPECT_FALSE(adc.inits.empty());
    PressElsewhere(Qt::Key_F7);
    EXPECT_EQ(form->State.ShowSpectralParams, 0);
}

TEST_F(KeyboardShortcuts, AboutAndHelpKeys)
{
    form->State.VersionText = "1.2";
    PressElsewhere(Qt::Key_F2);
    ASSERT_EQ(dialogs.Count(QuestionKind::Form), 1u);
    EXPECT_EQ(dialogs.Last(QuestionKind::Form).title, "About Quorvi");
    PressElsewhere(Qt::Key_F1);
    // F1 goes through the recording opener, which must be called exactly once with a local file
    // path.
    ASSERT_EQ(openedUrls.size(), 1u);
    EXPECT_TRUE(openedUrls[0].isLocalFile());
    EXPECT_TRUE(openedUrls[0].path().endsWith("/Quorvi.html"));
}

TEST_F(KeyboardShortcuts, SystemMenuAboutItemShowsTheAboutBox)
{
    TMessage message{WM_SYSCOMMAND, 911, 0, 1};
    form->WMSysCommand(message);
    EXPECT_EQ(dialogs.Count(QuestionKind::Form), 1u);
    // A handled system command leaves 0 in the message result.
    EXPECT_EQ(message.Result, 0);
}

TEST_F(KeyboardShortcuts, OtherKeysPassToTheControls)
{
    // False means the form did not consume the key, so it passes on to the focused control.
    EXPECT_FALSE(form->FormShortCut(Qt::Key_F3));
    EXPECT_FALSE(form->FormShortCut(Qt::Key_A));
}

TEST(ContrastText, LumaDecidesBlackOrWhite)
{
    EXPECT_EQ(TMainWindowForm::ContrastTextColor(0x00FF00), 0x000000u);
    EXPECT_EQ(TMainWindowForm::ContrastTextColor(0xFF0000), 0xFFFFFFu);
    EXPECT_EQ(TMainWindowForm::ContrastTextColor(0x808080), 0x000000u);
    EXPECT_EQ(TMainWindowForm::ContrastTextColor(0x000000), 0xFFFFFFu);
}

}  // namespace
