#include "support/FakeMessageBoxes.h"
#include "support/Files.h"

#include "app/DesktopStart.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTextStream>
#include <gtest/gtest.h>

namespace {

struct Start {
    DesktopStart start;
    FakeMessageBoxes boxes;
    QString err;
};

// Starts on dataDir, expecting the box titled boxTitle, or none when it is empty.
std::unique_ptr<Start> startOn(const QString &dataDir, const QString &boxTitle = {})
{
    auto s = std::make_unique<Start>();
    if (!boxTitle.isEmpty())
        s->boxes.expect(boxTitle);
    QTextStream err(&s->err);
    s->start = openDesktopStore(dataDir, s->boxes, err);
    return s;
}

TEST(DesktopStart, OpensTheStoreAndHoldsTheFolder)
{
    QTemporaryDir dir;
    const QString data = dir.filePath(QStringLiteral("Data"));
    const auto first = startOn(data);
    ASSERT_NE(first->start.db, nullptr) << first->err.toStdString();
    EXPECT_TRUE(first->boxes.shown.isEmpty());
    EXPECT_EQ(first->err, QString());
    EXPECT_EQ(first->start.db->path(), QDir(data).filePath(QStringLiteral("Nudgery.mdb")));
    EXPECT_TRUE(first->start.storeCreated);

    // A second copy is told that the first runs, and ends well.
    const auto second = startOn(data, QStringLiteral("Chimewell"));
    EXPECT_EQ(second->start.db, nullptr);
    EXPECT_EQ(second->start.exitCode, 0);
    ASSERT_EQ(second->boxes.shown.size(), 1);
    EXPECT_EQ(second->boxes.shown[0].text, QLatin1String("Chimewell is Already Running"));
    EXPECT_EQ(second->boxes.shown[0].title, QLatin1String("Chimewell"));
    EXPECT_EQ(second->boxes.shown[0].icon, MessageBoxes::Icon::Information);

    // Once the first has ended, the next start finds the store that it made.
    first->start = DesktopStart{};
    const auto third = startOn(data);
    ASSERT_NE(third->start.db, nullptr);
    EXPECT_FALSE(third->start.storeCreated);
}

// A folder or a store that cannot be used: the cause in a box and in one line on stderr,
// and a failure.
TEST(DesktopStart, SaysWhyItCannotStart)
{
    QTemporaryDir dir;
    writeFile(dir.filePath(QStringLiteral("file")), "in the way");
    const QString blocked = dir.filePath(QStringLiteral("file/Data"));
    const QString foreign = dir.filePath(QStringLiteral("Foreign"));
    ASSERT_TRUE(QDir().mkdir(foreign));
    writeFile(QDir(foreign).filePath(QStringLiteral("Nudgery.mdb")), "plain text");
    const struct {
        QString dataDir, says;
    } cases[] = {
        {blocked,
         QStringLiteral("The data folder %1 cannot be created: Not a directory.").arg(blocked)},
        {foreign, QStringLiteral("The alert store %1/Nudgery.mdb cannot be used: it is not an "
                                 "SQLite database but another program's file. It was left as "
                                 "it is.")
                      .arg(foreign)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.dataDir.toStdString());
        const auto start = startOn(c.dataDir, QStringLiteral("Chimewell Cannot Start"));
        EXPECT_EQ(start->start.db, nullptr);
        EXPECT_EQ(start->start.exitCode, 1);
        ASSERT_EQ(start->boxes.shown.size(), 1);
        EXPECT_EQ(start->boxes.shown[0].text, c.says);
        EXPECT_EQ(start->boxes.shown[0].title, QLatin1String("Chimewell Cannot Start"));
        EXPECT_EQ(start->boxes.shown[0].icon, MessageBoxes::Icon::Critical);
        EXPECT_EQ(start->err, QStringLiteral("chimewell: ") + c.says + QLatin1Char('\n'));
    }
}

} // namespace
