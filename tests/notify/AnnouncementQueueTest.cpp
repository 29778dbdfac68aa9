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

// One held stays past its time, and the next comes as soon as it is let go; let go within
// its time, it keeps its time; an announcement added while one is held waits for it too.
TEST(AnnouncementQueue, OneHeldStaysUntilItIsLetGo)
{
    AnnouncementQueue queue;
    queue.setMinimumShowMs(minimumShowMs);
    QStringList shown;
    QObject::connect(&queue, &AnnouncementQueue::due,
                     [&](const AnnouncementQueue::Entry &e) { shown << e.announcement.title; });
    queue.add({Announcement::Kind::Due, QStringLiteral("Ferns"), {}, {}});
    queue.setHeld(true);
    QTest::qWait(minimumShowMs * 2);
    queue.add({Announcement::Kind::Due, QStringLiteral("Dentist"), {}, {}});
    queue.add({Announcement::Kind::Due, QStringLiteral("Post"), {}, {}});
    QTest::qWait(minimumShowMs * 2);
    EXPECT_EQ(shown, QStringList{"Ferns"});
    queue.setHeld(false);
    EXPECT_EQ(shown, (QStringList{"Ferns", "Dentist"}));

    queue.setHeld(true);
    queue.setHeld(false);
    EXPECT_EQ(shown, (QStringList{"Ferns", "Dentist"}));
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown.size() == 3; }, 2000));
    EXPECT_EQ(queue.waiting(), 0);
}

} // namespace
