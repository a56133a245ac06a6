// The device page's tab picture follows the board family; a picture that cannot be copied
// leaves every tab without a picture instead of a wrong one.
#include "tests/support/controls.h"
#include "tests/ui/language/LanguageFixture.h"

#include <QImage>

namespace {

using DeviceTabPicture = LanguageFixture;

bool SamePicture(const QPixmap& a, const QPixmap& b)
{
    // Both pictures are converted to ARGB32 so that equal pixels held in different formats still
    // compare equal. A null first picture never counts as the same, so two empty pictures do not
    // pass.
    return !a.isNull()
        && a.toImage().convertToFormat(QImage::Format_ARGB32) == b.toImage().convertToFormat(QImage::Format_ARGB32);
}

void ChooseBoard(TMainWindowForm& form, const QString& board)
{
    // Every item whose text equals the board is chosen. If no item matches, nothing is chosen and
    // the later mode checks fail.
    TComboBox& devices = *Control<TComboBox>(form.Settings, "ComboBoxDevice");
    for (int i = 0; i < devices.ItemCount(); ++i)
        if (devices.Item(i) == board)
            Choose(&devices, i);
}

TEST_F(DeviceTabPicture, FollowsTheBoardFamily)
{
    StartProgram();
    TSettingsWindowForm& s = *form->Settings;
    ASSERT_EQ(form->State.DeviceMode, 1);
    // The device mode picks the entry of ImageList3 that is copied to tab picture 10: mode 1 for
    // board A gives ImageList3[1], and mode 0 for SimBoardD gives ImageList3[0].
    EXPECT_TRUE(SamePicture(s.ImageList1[10], s.ImageList3[1]));
    ChooseBoard(*form, "SimBoardD");
    ASSERT_EQ(form->State.DeviceMode, 0);
    EXPECT_TRUE(SamePicture(s.ImageList1[10], s.ImageList3[0]));
    EXPECT_TRUE(form->State.DeviceTabImageOk);
    EXPECT_FALSE(s.PageControl1->tabIcon(s.PageControl1->indexOf(s.Device)).isNull());
}

TEST_F(DeviceTabPicture, AFailedCopyLeavesTheTabsWithoutPicturesAndTheSwitchOff)
{
    StartProgram();
    TSettingsWindowForm& s = *form->Settings;
    // With ImageList3 empty, every source index is out of range, so the copy inside
    // SwitchDeviceTabImage fails.
    s.ImageList3.clear();
    form->SwitchDeviceTabImage();
    EXPECT_FALSE(form->State.DeviceTabImageOk);
    for (int i = 0; i < s.PageControl1->count(); ++i)
        EXPECT_TRUE(s.PageControl1->tabIcon(i).isNull()) << i;
    ChooseBoard(*form, "SimBoardD");  // the switch stays off, and nothing fails
    // After the failed copy ImageList1 is left empty, and choosing a board later must not try to
    // use it.
    EXPECT_TRUE(s.ImageList1.empty());
}

TEST(CopyImageListBitmap, CopiesWithTheCornerColourTransparentAndRefusesBadIndexes)
{
    QImage picture(4, 4, QImage::Format_ARGB32);
    picture.fill(qRgb(255, 0, 255));
    picture.setPixel(1, 1, qRgb(0, 128, 0));
    const std::vector<QPixmap> source{QPixmap::fromImage(picture)};
    std::vector<QPixmap> target(2);
    // Three refusals: source index 1 in a one-picture list, target index 2 in a two-picture list,
    // and a negative source index.
    EXPECT_FALSE(TMainWindowForm::CopyImageListBitmap(source, 1, target, 0));
    EXPECT_FALSE(TMainWindowForm::CopyImageListBitmap(source, 0, target, 2));
    EXPECT_FALSE(TMainWindowForm::CopyImageListBitmap(source, -1, target, 0));
    ASSERT_TRUE(TMainWindowForm::CopyImageListBitmap(source, 0, target, 1));
    const QImage copied = target[1].toImage();
    // Pixel (0,0) holds the fill colour, and every pixel of that colour becomes fully transparent,
    // for example (3,2). The green pixel at (1,1) keeps its colour and stays opaque.
    EXPECT_EQ(qAlpha(copied.pixel(0, 0)), 0);
    EXPECT_EQ(qAlpha(copied.pixel(3, 2)), 0);
    EXPECT_EQ(copied.pixel(1, 1), qRgb(0, 128, 0));
    // A refused or out-of-place copy leaves target[0] untouched.
    EXPECT_TRUE(target[0].isNull());
}

}  // namespace
