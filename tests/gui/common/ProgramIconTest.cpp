/*
 * Tests the drawn program icon: it offers the smallest and largest sizes the theme needs, leaves
 * its corner transparent and fills its centre and a point low in the middle at every size tried,
 * and the icon files installed for the theme match a fresh drawing to within 2 levels in every
 * channel.
 */
#include "gui/common/ProgramIcon.h"

#include <QImage>
#include <algorithm>
#include <cstdlib>

#include <gtest/gtest.h>

namespace {

TEST(ProgramIcon, DrawsABellOnATransparentSquareAtEverySize)
{
    const QIcon icon = ProgramIcon::icon();
    EXPECT_TRUE(icon.availableSizes().contains(QSize(16, 16)));
    EXPECT_TRUE(icon.availableSizes().contains(QSize(256, 256)));

    for (const int side : {16, 32, 64}) {
        SCOPED_TRACE(side);
        // Each size comes back as a square of exactly that side.
        const QImage image = icon.pixmap(side).toImage();
        EXPECT_EQ(image.size(), QSize(side, side));
        EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0);
        EXPECT_EQ(qAlpha(image.pixel(side / 2, side / 2)), 255);       // the clock face
        // side * 57 / 64 is row 14 at 16, row 28 at 32 and row 57 at 64.
        EXPECT_EQ(qAlpha(image.pixel(side / 2, side * 57 / 64)), 255); // the clapper
    }
}

// The icon theme's pictures that the install puts in place are the program's own drawing,
// re-made whenever the drawing changes (images/draw-images.sh).
TEST(ProgramIcon, TheInstalledIconsAreItsDrawing)
{
    // Each size the icon is drawn at has a file of its own under the theme folder.
    for (const int side : ProgramIcon::sizes) {
        SCOPED_TRACE(side);
        const QImage installed(
            QStringLiteral(CHIMEWELL_THEME_ICONS "/hicolor/%1x%1/apps/chimewell.png").arg(side));
        ASSERT_EQ(installed.size(), QSize(side, side));
        // Both images are converted to ARGB32 so that pixel() reads them in the same form.
        const QImage drawn =
            ProgramIcon::pixmap(side).toImage().convertToFormat(QImage::Format_ARGB32);
        const QImage read = installed.convertToFormat(QImage::Format_ARGB32);
        // Tracks the largest difference in any channel over every pixel.
        int worst = 0;
        for (int y = 0; y < side; ++y) {
            for (int x = 0; x < side; ++x) {
                const QRgb a = drawn.pixel(x, y), b = read.pixel(x, y);
                worst =
                    std::max({worst, std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                              std::abs(qBlue(a) - qBlue(b)), std::abs(qAlpha(a) - qAlpha(b))});
            }
        }
        EXPECT_LE(worst, 2);
    }
}

} // namespace
