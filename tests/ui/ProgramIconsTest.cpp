/*
 * Checks that every SVG picture in the ":/icons" resource loads through ProgramIcon by its name
 * without the extension and paints at least one opaque pixel at 24 and at 48 pixels square, and
 * that a name with no picture gives a null icon.
 */
#include "ui/ProgramIcons.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QPixmap>

namespace {

// Opaque pixels of a picture rendered at the given side length.
int PaintedPixels(const QIcon& icon, int side)
{
    // The pixmap is made at the requested side, so the 48-pixel pass checks the twice-scale
    // rendering, not a stretched 24-pixel one.
    const QImage image = icon.pixmap(QSize(side, side)).toImage();
    int painted = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            painted += qAlpha(image.pixel(x, y)) > 0;
    return painted;
}

TEST(ProgramIcons, EveryPictureRendersAtOneAndTwoTimesScale)
{
    const QStringList files = QDir(":/icons").entryList({"*.svg"});
    ASSERT_FALSE(files.isEmpty());
    for (const QString& file : files) {
        // chopped(4) removes the four characters of ".svg", since ProgramIcon is asked by bare
        // name.
        const QIcon icon = ProgramIcon(file.chopped(4));
        ASSERT_FALSE(icon.isNull()) << file.toStdString();
        EXPECT_GT(PaintedPixels(icon, 24), 0) << file.toStdString();
        EXPECT_GT(PaintedPixels(icon, 48), 0) << file.toStdString();
    }
}

TEST(ProgramIcons, UnknownNameGivesNullIcon)
{
    EXPECT_TRUE(ProgramIcon("no-such-picture").isNull());
}

}  // namespace
