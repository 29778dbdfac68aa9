#include "gui/monthview/AlertFramePlacement.h"
#include "gui/monthview/MonthGridLayout.h"

#include <gtest/gtest.h>

namespace {

// At the grid's design places.
TEST(AlertFramePlacement, BesideItsDayInsideTheGrid)
{
    const struct {
        int cell;
        QPoint expected;
    } cases[] = {
        {0, {45, 1035 - 400}},                              // Sunday: flush with the grid
        {14, {45, 3735 - 400}},    {1, {1010, 1035 - 400}}, // Monday: 700 left of the cell
        {5, {7700, 1035 - 400}},                            // Friday
        {6, {8680, 1035 - 400}}, // Saturday would pass the grid's right edge
        {35, {45, 7695 - 1500}}, // last row: further up
        {41, {8680, 7695 - 1500}}, {38, {5055 - 700, 7695 - 1500}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(alertFramePlace(c.cell, MonthGridLayout::alertFrameBounds(c.cell)), c.expected)
            << "cell " << c.cell;
}

} // namespace
