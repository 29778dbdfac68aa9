#include "notify/AnnouncementQueue.h"

#include <QTest>
#include <gtest/gtest.h>

namespace {

constexpr int minimumShowMs = 60;

// Only the announcement on the screen can make way early: an earlier one's pop-up closed
// late (or a stale balloon's end) must not cut the one shown now short.
TEST(AnnouncementQueue, OnlyTheOneShownCanMakeWayEarly)
{
    AnnouncementQueue queue;
    queue.setMinimumShowMs(minimumShowMs);
    QStringList shown;
    QObject::connect(&queue, &AnnouncementQueue::due,
                     [&](const AnnouncementQueue::Entry &e) { shown << e.announcement.title; });
    for (const char *title : {"Ferns", "Dentist", "Post"})
        queue.add({Announcement::Kind::Due, QLatin1String(title), {}, {}});
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown.size() == 2; }, 2000));
    queue.release(1); // Ferns, no longer shown
    queue.release(3); // Post, not shown yet
    queue.release(0);
    EXPECT_EQ(shown, (QStringList{"Ferns", "Dentist"}));
    queue.release(2);
    EXPECT_EQ(shown, (QStringList{"Ferns", "Dentist", "Post"}));
}

} // namespace
