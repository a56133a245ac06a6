// The parameters window alone: its picture, scroll bars, column list and texts.
#include "ui/ParamForm.h"
#include "tests/support/controls.h"
#include "tests/support/shown_window.h"

#include <gtest/gtest.h>

#include <QPainter>

namespace {

// Each pixel's red and green give its own column and row (modulo 256), so an offset shows.
QImage Ramp(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixelColor(x, y, QColor(x % 256, y % 256, 128));
    return image;
}

class ParamForm : public testing::Test {
protected:
    void SetUp() override
    {
        // The size is set before showing, so the paint box is wider and higher than the 100 x 50
        // ramp but narrower than 1000 and lower than 600.
        form.resize(300, 200);
        ASSERT_TRUE(ShowAndSettle(form));
    }

    // Renders the paint box as it is now drawn, with the current scroll offset.
    QImage Shown() { return form.PaintBox1->grab().toImage(); }
    TComboBox* Columns() const { return Control<TComboBox>(&form, "ComboBox1"); }

    TParamForm form;
};

TEST_F(ParamForm, StartsWithOneColumnOfThirtyTwoAndNoPicture)
{
    // Index 0 is chosen and the last item, at index 31, reads "32".
    EXPECT_EQ(Columns()->ItemCount(), 32);
    EXPECT_EQ(Columns()->ItemIndex(), 0);
    EXPECT_EQ(Columns()->Item(31), "32");
    EXPECT_TRUE(form.InfoBitmap.isNull());
    EXPECT_TRUE(form.ScrollBar1->isHidden());
    EXPECT_TRUE(form.ScrollBar2->isHidden());
    EXPECT_EQ(form.windowTitle(), "Parameters");
}

TEST_F(ParamForm, SmallPictureShowsNoScrollBarsAndButtonFaceBesideAndBelow)
{
    form.ShowPicture(Ramp(100, 50));
    EXPECT_TRUE(form.ScrollBar1->isHidden());
    EXPECT_TRUE(form.ScrollBar2->isHidden());
    const QImage shown = Shown();
    const QColor face = form.palette().color(QPalette::Button);
    // The ramp's own colour at (30, 20) shows the picture drawn from the box's origin; points
    // right of x = 100 or below y = 50 show the button face.
    EXPECT_EQ(shown.pixelColor(30, 20), QColor(30, 20, 128));
    EXPECT_EQ(shown.pixelColor(150, 20), face);
    EXPECT_EQ(shown.pixelColor(30, 80), face);
}

TEST_F(ParamForm, LargePictureScrollsTenPixelsAStepAndCanLeaveTheView)
{
    form.ShowPicture(Ramp(1000, 800));
    ASSERT_FALSE(form.ScrollBar1->isHidden());
    ASSERT_FALSE(form.ScrollBar2->isHidden());
    // Each maximum is the whole picture size over ten pixels a step (1000 / 10 = 100, 800 / 10 =
    // 80), not only the part beyond the view, so the far end scrolls the picture out of the view.
    EXPECT_EQ(form.ScrollBar1->maximum(), 100);
    EXPECT_EQ(form.ScrollBar2->maximum(), 80);
    // The bars sit beside the paint box, not over it.
    EXPECT_EQ(form.PaintBox1->geometry().right() + 1, form.ScrollBar2->x());
    EXPECT_EQ(form.PaintBox1->geometry().bottom() + 1, form.ScrollBar1->y());
    // ScrollBar1 is the horizontal bar and ScrollBar2 the vertical one: values 1 and 2 shift the
    // picture by 10 and 20 pixels, so the top left pixel shows the ramp colour (10, 20).
    form.ScrollBar1->setValue(1);
    form.ScrollBar2->setValue(2);
    EXPECT_EQ(Shown().pixelColor(0, 0), QColor(10, 20, 128));
}

TEST_F(ParamForm, PictureTallerThanTheBoxOnlyShowsTheVerticalBar)
{
    // 600 is taller than the box while 100 fits its width, so only the vertical ScrollBar2 shows.
    form.ShowPicture(Ramp(100, 600));
    EXPECT_TRUE(form.ScrollBar1->isHidden());
    EXPECT_FALSE(form.ScrollBar2->isHidden());
}

TEST_F(ParamForm, ANullPictureTakesThePictureAway)
{
    form.ShowPicture(Ramp(1000, 800));
    form.ShowPicture(QImage());
    EXPECT_TRUE(form.InfoBitmap.isNull());
    EXPECT_TRUE(form.ScrollBar1->isHidden());
    EXPECT_EQ(Shown().pixelColor(5, 5), form.palette().color(QPalette::Button));
}

TEST_F(ParamForm, LanguagesChangeTheTextsAndAnUnknownOneLeavesThem)
{
    form.SetLanguage(1);
    EXPECT_EQ(form.LabelCols->text(), QString::fromUtf8("Колонки:"));
    EXPECT_EQ(form.windowTitle(), QString::fromUtf8("Параметры"));
    // Index 7 matches no language, so the Russian texts stay; index 2 restores English.
    form.SetLanguage(7);
    EXPECT_EQ(form.windowTitle(), QString::fromUtf8("Параметры"));
    form.SetLanguage(2);
    EXPECT_EQ(form.LabelCols->text(), "Columns:");
    EXPECT_EQ(form.windowTitle(), "Parameters");
}

TEST_F(ParamForm, TheHintsFollowTheLanguage)
{
    form.SetLanguage(1);
    EXPECT_EQ(Columns()->toolTip(), QString::fromUtf8("Блоков каналов в ряду"));
    EXPECT_EQ(form.PaintBox1->toolTip(), QString::fromUtf8("Измеренные параметры каналов"));
    EXPECT_EQ(form.ScrollBar2->toolTip(), QString::fromUtf8("Прокручивает параметры"));
    // Index 0 gives English as well, and both the tool tips and the status tips follow the
    // language.
    form.SetLanguage(0);
    EXPECT_EQ(Columns()->toolTip(), "Channel blocks in one row");
    EXPECT_EQ(Columns()->statusTip(), "How many channel blocks the window shows side by side");
}

TEST_F(ParamForm, ClosingHidesTheWindow)
{
    // Closing only hides the form, so the same form can be shown again.
    form.close();
    EXPECT_TRUE(form.isHidden());
    form.show();
    EXPECT_TRUE(form.isVisible());
}

}  // namespace
