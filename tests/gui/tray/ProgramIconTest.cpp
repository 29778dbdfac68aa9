/*
 * Checks that ProgramIcon::icon offers 16 and 256 pixel sizes and, at 16, 32 and 64, gives an
 * image of exactly that size with a transparent corner and opaque pixels at the centre and near
 * the bottom middle.
 */
#include "gui/tray/ProgramIcon.h"

#include <QImage>

#include <gtest/gtest.h>

namespace {

TEST(ProgramIcon, DrawsABellOnATransparentSquareAtEverySize)
{
    const QIcon icon = ProgramIcon::icon();
    EXPECT_TRUE(icon.availableSizes().contains(QSize(16, 16)));
    EXPECT_TRUE(icon.availableSizes().contains(QSize(256, 256)));

    for (const int side : {16, 32, 64}) {
        SCOPED_TRACE(side);
        const QImage image = icon.pixmap(side).toImage();
        EXPECT_EQ(image.size(), QSize(side, side));
        EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0);
        EXPECT_EQ(qAlpha(image.pixel(side / 2, side / 2)), 255);       // the clock face
        // Integer arithmetic picks the same relative row at every size: 14 at 16, 28 at 32, 57 at
        // 64.
        EXPECT_EQ(qAlpha(image.pixel(side / 2, side * 57 / 64)), 255); // the clapper
    }
}

} // namespace
