/*
 * Tests fitOnScreen, which centres a window of a wanted size and frame in the free area and
 * shrinks it only where it does not fit, and KeptWindowSize, which writes a size as text and reads
 * back only text in the form it writes.
 */
#include "gui/common/KeptWindowSize.h"
#include "gui/common/ScreenFit.h"

#include <gtest/gtest.h>

namespace {

TEST(ScreenFit, AWindowIsCentredInTheFreeAreaAndShrunkOnlyToFitIt)
{
    // Without a frame, 788 by 585 in 1600 by 1000 lies at (1600 - 788) / 2 = 406 and (1000 - 585)
    // / 2 = 207.
    const QRect wide(0, 0, 1600, 1000);
    const QRect underPanel(0, 24, 1024, 576); // a panel of 24 pixels along the top
    // A frame of 32 pixels in height puts y at (1000 - 585 - 32) / 2 + 28 = 219. Under the panel,
    // 576 - 32 leaves room for a height of 544 at y 24 + 28 = 52.
    const QMargins frame(4, 28, 4, 4);
    const struct {
        QSize wanted;
        QMargins frame;
        QRect available;
        QRect expected;
    } cases[] = {
        {{788, 585}, {}, wide, {406, 207, 788, 585}},
        {{788, 585}, frame, wide, {406, 219, 788, 585}},
        // Too high for the area left by the panel and the frame: as high as it allows.
        {{788, 585}, frame, underPanel, {118, 52, 788, 544}},
        {{788, 544}, frame, underPanel, {118, 52, 788, 544}},
        {{2000, 1200}, {}, wide, wide},
    };
    for (const auto &c : cases)
        EXPECT_EQ(fitOnScreen(c.wanted, c.frame, c.available), c.expected)
            << c.wanted.width() << "x" << c.wanted.height() << " in " << c.available.width()
            << "x" << c.available.height();
}

TEST(KeptWindowSize, ReadsOnlyASizeItWrote)
{
    EXPECT_EQ(KeptWindowSize::read(KeptWindowSize::text({788, 585})), QSize(788, 585));
    // 100000 is the widest side read, and 100001 is refused.
    EXPECT_EQ(KeptWindowSize::read(QStringLiteral("100000x1")), QSize(100000, 1));
    for (const char *text : {"", "788", "788x", "x585", "0x585", "788x0", "-788x585",
                             "788 x 585", "788x585x2", "100001x585", "9999999x585"})
        EXPECT_FALSE(KeptWindowSize::read(QString::fromLatin1(text)).isValid()) << text;
}

} // namespace
