// Every tool-bar button shows a picture and has its hints in both languages; the pictures
// read on light and dark palettes.
#include "platform/sleep.h"
#include "tests/support/controls.h"
#include "tests/support/test_dialogs.h"
#include "ui/MainWindowForm.h"
#include "ui/ProgramIcons.h"
#include "ui/toolbar/TriggerBar.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCoreApplication>
#include <QMenu>
#include <QPainter>
#include <QStatusTipEvent>

#include <cmath>
#include <memory>

namespace {

// The window is built but not started; these tests only inspect its widgets and icons.
class ToolBarPictures : public testing::Test {
protected:
    void SetUp() override
    {
        SetStatusPauseMs(0);
        form = std::make_unique<TMainWindowForm>();
    }

    // The program's buttons on the two tool bars (not the tool bars' own overflow buttons).
    QList<QAbstractButton*> ToolBarButtons() const
    {
        QList<QAbstractButton*> buttons;
        for (QToolBar* bar : {form->ToolBar1, Control<QToolBar>(form.get(), "ToolBar3")})
            for (QAbstractButton* button : bar->findChildren<QAbstractButton*>())
                if (!button->inherits("QToolBarExtension"))
                    buttons << button;
        return buttons;
    }

    TestDialogResponder dialogs;
    std::unique_ptr<TMainWindowForm> form;
};

QImage Rendered(const QIcon& icon, int side)
{
    // ARGB32 keeps the alpha readable and makes pixel-for-pixel comparison of two icons possible.
    return icon.pixmap(QSize(side, side)).toImage().convertToFormat(QImage::Format_ARGB32);
}

// This is relative luminance under the WCAG formula: each sRGB channel is linearised with the
// 0.03928 threshold, then weighted 0.2126, 0.7152 and 0.0722.
double Luminance(QRgb colour)
{
    const auto channel = [](int value) {
        const double c = value / 255.0;
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(qRed(colour)) + 0.7152 * channel(qGreen(colour)) + 0.0722 * channel(qBlue(colour));
}

double Contrast(QRgb a, QRgb b)
{
    const double la = Luminance(a) + 0.05;
    const double lb = Luminance(b) + 0.05;
    // Dividing the larger by the smaller makes the order of arguments irrelevant. White against
    // black gives 1.05 / 0.05 = 21; equal colours give 1.
    return std::max(la, lb) / std::min(la, lb);
}

// Share of the picture's painted pixels that stand out from the background.
double VisibleShare(const QIcon& icon, int side, QRgb background)
{
    QImage onBackground(side, side, QImage::Format_ARGB32);
    onBackground.fill(background);
    QPainter(&onBackground).drawImage(0, 0, Rendered(icon, side));
    const QImage alone = Rendered(icon, side);
    int painted = 0;
    int visible = 0;
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            // Only pixels at least half opaque in the bare rendering count as painted, so soft
            // antialiased edges do not lower the share.
            if (qAlpha(alone.pixel(x, y)) < 128)
                continue;
            ++painted;
            // A painted pixel counts as visible when its composite contrasts with the background
            // by at least 2.5.
            visible += Contrast(onBackground.pixel(x, y), background) >= 2.5;
        }
    // An icon with no painted pixels scores 0, which fails any positive threshold.
    return painted ? static_cast<double>(visible) / painted : 0.0;
}

TEST_F(ToolBarPictures, EveryButtonShowsAPictureAndHasATip)
{
    const QList<QAbstractButton*> buttons = ToolBarButtons();
    // The lower bound keeps a failed lookup from passing with an empty list.
    ASSERT_GE(buttons.size(), 20);
    for (QAbstractButton* button : buttons) {
        EXPECT_FALSE(button->icon().isNull()) << button->text().toStdString();
        EXPECT_FALSE(button->toolTip().isEmpty()) << button->text().toStdString();
    }
}

TEST_F(ToolBarPictures, HintsFollowTheLanguage)
{
    QList<QAbstractButton*> hinted = {Control<TBitBtn>(form.get(), "ButtonRun"),
                                      Control<TSpeedButton>(form.get(), "SpdBtnSingle"), form->ToolButton8,
                                      form->TBChanType};
    for (const char* name :
         {"TBSavePic2Clpbrd", "TBSavePic2File", "SpdBtnSyncFront", "SpdBtnSyncDecl", "SpdBtnSetLvl", "TBSoftSyncMode",
          "TBSoftSyncSnc", "SpeedButtonFFT", "SpdBtnDrag", "SpdBtnDragAll", "SpeedButton5", "SpdBtnZero",
          "SpeedButton1", "SpdBtnHiQuol", "TBFader", "ToolButtonCursorOnOff"})
        hinted << Control<QAbstractButton>(form.get(), name);
    QStringList english;
    for (QAbstractButton* button : hinted) {
        EXPECT_FALSE(button->statusTip().isEmpty()) << button->toolTip().toStdString();
        // The English tooltips are recorded in the order of the list, for comparison after each
        // switch of language.
        english << button->toolTip();
    }
    EXPECT_EQ(Control<QToolButton>(form.get(), "TBSavePic2File")->toolTip(), "Save picture");
    EXPECT_EQ(Control<QToolButton>(form.get(), "TBSavePic2File")->statusTip(), "Save the picture to a file");
    EXPECT_EQ(Control<QToolButton>(form.get(), "ToolButtonCursorOnOff")->statusTip(), "Cursor work area ON/OFF");

    form->State.Language = 1;
    // After a switch to language 1, every tooltip must change. Switching back must restore each
    // English text exactly.
    form->ApplyToolBarHints();
    for (int i = 0; i < hinted.size(); ++i)
        EXPECT_NE(hinted[i]->toolTip(), english[i]) << english[i].toStdString();
    EXPECT_EQ(Control<TSpeedButton>(form.get(), "SpdBtnSetLvl")->toolTip(),
              QString::fromUtf8("Выбор предыстории и уровня"));
    EXPECT_EQ(Control<TSpeedButton>(form.get(), "SpeedButton5")->statusTip(),
              QString::fromUtf8("Распределить каналы равномерно в окне осциллографа"));

    form->State.Language = 0;
    form->ApplyToolBarHints();
    for (int i = 0; i < hinted.size(); ++i)
        EXPECT_EQ(hinted[i]->toolTip(), english[i]);
}

TEST_F(ToolBarPictures, TheChosenImageIsWhatTheButtonShows)
{
    const auto shows = [](const QToolButton* button, int image) {
        // The comparison is made on 24-pixel renderings, pixel by pixel.
        return Rendered(button->icon(), 24) == Rendered(TriggerBar::Image(image), 24);
    };
    for (int step = 0; step < 3; ++step) {
        // Each click moves the channel-type button to its next image, and the button must show the
        // image its index names.
        form->TBChanTypeClick(form->TBChanType);
        EXPECT_TRUE(shows(form->TBChanType, form->TBChanTypeImage)) << form->TBChanTypeImage;
    }
    QToolButton* softSyncMode = Control<QToolButton>(form.get(), "TBSoftSyncMode");
    const QList<QAction*> modes = Control<QMenu>(form.get(), "PopupMenu2")->actions();
    for (int mode = 0; mode < modes.size(); ++mode) {
        // Triggering popup action N must set the button to image N.
        modes[mode]->trigger();
        EXPECT_TRUE(shows(softSyncMode, mode)) << mode;
        EXPECT_FALSE(modes[mode]->icon().isNull());
    }
    // After the last action, the button no longer shows image 0, so the match above depends on the
    // action.
    EXPECT_FALSE(shows(softSyncMode, 0));
    // Indexes 3 and 12 give null images.
    EXPECT_TRUE(TriggerBar::Image(3).isNull());
    EXPECT_TRUE(TriggerBar::Image(12).isNull());
}

TEST_F(ToolBarPictures, PicturesReadOnLightAndDarkPalettes)
{
    // Two light and two dark backgrounds are used.
    const QRgb backgrounds[] = {qRgb(0xFF, 0xFF, 0xFF), qRgb(0xEF, 0xEF, 0xEF), qRgb(0x31, 0x36, 0x3B),
                                qRgb(0x1E, 0x1E, 0x1E)};
    const char* names[] = {"sync-single",     "sync-together", "sync-separate", "channel-sync", "channel-drag",
                           "channel-display", "fader",         "smoothing",     "copy-picture", "save-picture",
                           "cursor",          "single-step",   "sync-rising",   "sync-falling", "set-level",
                           "spectrum",        "drag",          "drag-all",      "spread",       "center",
                           "pixel-mode",      "antialias"};
    for (const char* name : names) {
        const QIcon icon = ProgramIcon(name);
        ASSERT_FALSE(icon.isNull()) << name;
        // Each icon, at 24 and at 48 pixels, must have at least 60% of its painted pixels visible
        // on every background.
        for (int side : {24, 48})
            for (QRgb background : backgrounds)
                EXPECT_GE(VisibleShare(icon, side, background), 0.6)
                    << name << " " << side << " " << std::hex << background;
    }
}

TEST_F(ToolBarPictures, StatusTipsReachTheStatusBarOnlyWhileHintsAreOn)
{
    QStatusTipEvent tip("a hint");
    // With auto-hints off, a status tip event leaves the status bar empty; with them on, its text
    // is shown.
    form->StatusAutoHint = 0;
    QCoreApplication::sendEvent(form.get(), &tip);
    EXPECT_TRUE(form->statusBar()->currentMessage().isEmpty());
    form->StatusAutoHint = 1;
    QCoreApplication::sendEvent(form.get(), &tip);
    EXPECT_EQ(form->statusBar()->currentMessage(), "a hint");
}

}  // namespace
