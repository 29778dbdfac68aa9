#include "support/Files.h"

#include "app/SingleInstance.h"

#include <QDir>
#include <QTemporaryDir>
#include <cstdio>
#include <functional>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>

namespace {

const char *nameOf(SingleInstance::State state)
{
    switch (state) {
    case SingleInstance::State::First: return "First";
    case SingleInstance::State::AlreadyRunning: return "AlreadyRunning";
    case SingleInstance::State::FolderUnusable: return "FolderUnusable";
    }
    return "";
}

// Tells the state of a copy started on the folder, and its problem, on stderr.
[[noreturn]] void reportAndEnd(const QString &dataDir)
{
    const SingleInstance copy(dataDir);
    std::fprintf(stderr, "%s %s\n", nameOf(copy.state()), qPrintable(copy.problem()));
    std::_Exit(0);
}

TEST(SingleInstance, OneCopyPerFolderUntilItEnds)
{
    QTemporaryDir dir;
    const QString data = dir.filePath(QStringLiteral("Data"));
    {
        const SingleInstance first(data);
        ASSERT_EQ(first.state(), SingleInstance::State::First) << first.problem().toStdString();
        EXPECT_EQ(SingleInstance(data).state(), SingleInstance::State::AlreadyRunning);
        // No file stands for the lock: deleting what the folder holds lets no one in.
        for (const QString &name : QDir(data).entryList(QDir::Files | QDir::Hidden))
            QFile::remove(QDir(data).filePath(name));
        QFile::remove(QDir(data).filePath(QStringLiteral("chimewell.lock")));
        EXPECT_EQ(SingleInstance(data).state(), SingleInstance::State::AlreadyRunning);
        // The same folder by another name is the same folder.
        EXPECT_EQ(SingleInstance(data + QStringLiteral("/../Data/")).state(),
                  SingleInstance::State::AlreadyRunning);
        EXPECT_EQ(SingleInstance(dir.filePath(QStringLiteral("Other"))).state(),
                  SingleInstance::State::First);
    }
    EXPECT_EQ(SingleInstance(data).state(), SingleInstance::State::First);
}

// Nothing removed, moved or replaced in or around the data folder lets a second copy in,
// and the first's tick makes its lock folder again for what looks only at it.
TEST(SingleInstance, NothingDeletedMovedOrReplacedLetsASecondCopyIn)
{
    const struct {
        const char *what;
        std::function<void(const QString &data, const QString &lock)> happen;
    } cases[] = {
        {"the lock folder removed", [](const QString &, const QString &lock) {
             ASSERT_TRUE(QDir().rmdir(lock));
         }},
        {"the lock folder moved", [](const QString &data, const QString &lock) {
             ASSERT_TRUE(QDir().rename(lock, data + QStringLiteral("/moved")));
         }},
        {"the lock folder replaced by a file", [](const QString &, const QString &lock) {
             ASSERT_TRUE(QDir().rmdir(lock));
             writeFile(lock, "in its place");
         }},
        {"the lock folder replaced by another", [](const QString &data, const QString &lock) {
             ASSERT_TRUE(QDir().mkdir(data + QStringLiteral("/other")));
             ASSERT_EQ(::renameat2(AT_FDCWD, QFile::encodeName(data + "/other").constData(),
                                   AT_FDCWD, QFile::encodeName(lock).constData(),
                                   RENAME_EXCHANGE),
                       0);
         }},
        {"the data folder moved and made again", [](const QString &data, const QString &) {
             ASSERT_TRUE(QDir().rename(data, data + QStringLiteral("-moved")));
             ASSERT_TRUE(QDir().mkdir(data));
         }},
    };
    for (const auto &c : cases) {
        QTemporaryDir dir;
        const QString data = dir.filePath(QStringLiteral("Data"));
        const QString lock = QDir(data).filePath(QStringLiteral("Chimewell.lock"));
        SingleInstance first(data);
        ASSERT_EQ(first.state(), SingleInstance::State::First);
        c.happen(data, lock);
        EXPECT_EQ(SingleInstance(data).state(), SingleInstance::State::AlreadyRunning) << c.what;
        first.recheck();
        EXPECT_EQ(SingleInstance(data).state(), SingleInstance::State::AlreadyRunning) << c.what;
        if (QFileInfo(data + QStringLiteral("-moved")).exists())
            continue; // the first copy's lock folder went with its data folder
        EXPECT_TRUE(QFileInfo(lock).isDir() || QFileInfo(lock).isFile()) << c.what;
        if (!QFileInfo(lock).isDir())
            continue; // a file in its place is left alone
        // Made again and held: a copy that looks at the folder alone is kept out too.
        const int opened = ::open(QFile::encodeName(lock).constData(), O_RDONLY | O_DIRECTORY);
        EXPECT_NE(::flock(opened, LOCK_EX | LOCK_NB), 0) << c.what;
        ::close(opened);
    }
}

// The lock is on a folder only its owner can open: another user who can open the data
// folder (0755) keeps no copy from starting by locking what they can reach. A data folder
// others may write, or a link at the lock's place, is told, not used.
TEST(SingleInstance, OnlyTheOwnerCanTakeTheLock)
{
    QTemporaryDir dir;
    const QString data = dir.filePath(QStringLiteral("Data"));
    ASSERT_TRUE(QDir().mkdir(data));
    setMode(data, 0755);
    const QString lock = QDir(data).filePath(QStringLiteral("Chimewell.lock"));
    {
        // What anyone who can open the folder could do.
        const int folder = ::open(QFile::encodeName(data).constData(), O_RDONLY | O_DIRECTORY);
        ASSERT_EQ(::flock(folder, LOCK_EX | LOCK_NB), 0);
        const SingleInstance first(data);
        EXPECT_EQ(first.state(), SingleInstance::State::First) << first.problem().toStdString();
        ::close(folder);
    }
    EXPECT_EQ(modeOf(lock), 0700);
    setMode(lock, 0755); // opened up by hand: private again before it is locked
    EXPECT_EQ(SingleInstance(data).state(), SingleInstance::State::First);
    EXPECT_EQ(modeOf(lock), 0700);

    ASSERT_TRUE(QDir(lock).removeRecursively());
    const QString target = dir.filePath(QStringLiteral("elsewhere"));
    ASSERT_TRUE(QDir().mkdir(target));
    setMode(target, 0755);
    ASSERT_TRUE(QFile::link(target, lock));
    const SingleInstance linked(data);
    EXPECT_EQ(linked.state(), SingleInstance::State::FolderUnusable);
    EXPECT_TRUE(linked.problem().startsWith(
        QStringLiteral("The data folder %1 cannot be used: its lock %2 cannot be opened")
            .arg(data, lock)))
        << linked.problem().toStdString();
    EXPECT_EQ(modeOf(target), 0755); // left as it was

    setMode(data, 0777);
    const SingleInstance shared(data);
    EXPECT_EQ(shared.state(), SingleInstance::State::FolderUnusable);
    EXPECT_TRUE(shared.problem().startsWith(
        QStringLiteral("The data folder %1 may be changed by other users").arg(data)));
}

TEST(SingleInstance, CreatesEveryMissingFolderPrivate)
{
    const mode_t mask = ::umask(022);
    QTemporaryDir dir;
    const SingleInstance copy(dir.filePath(QStringLiteral("a/b/c")));
    ::umask(mask);
    ASSERT_EQ(copy.state(), SingleInstance::State::First);
    for (const char *level : {"a", "a/b", "a/b/c"})
        EXPECT_EQ(modeOf(dir.filePath(QLatin1String(level))), 0700) << level;
}

TEST(SingleInstance, AFolderThatCannotBeMadeIsSaidSo)
{
    QTemporaryDir dir;
    writeFile(dir.filePath(QStringLiteral("file")), "in the way");
    const QString data = dir.filePath(QStringLiteral("file/Data"));
    const SingleInstance copy(data);
    EXPECT_EQ(copy.state(), SingleInstance::State::FolderUnusable);
    EXPECT_EQ(copy.problem(),
              QStringLiteral("The data folder %1 cannot be created: Not a directory.").arg(data));
}

// Another process: it finds the folder held while this one holds it, and the folder is
// free again once a process that held it has ended without letting it go.
TEST(SingleInstanceDeathTest, TheSystemHoldsTheLockForTheProcess)
{
    QTemporaryDir dir;
    const QString data = dir.filePath(QStringLiteral("Data"));
    {
        const SingleInstance first(data);
        ASSERT_EQ(first.state(), SingleInstance::State::First);
        EXPECT_EXIT(reportAndEnd(data), ::testing::ExitedWithCode(0), "^AlreadyRunning");
    }
    EXPECT_EXIT(
        {
            new SingleInstance(data); // held until the process ends, never let go
            std::_Exit(0);
        },
        ::testing::ExitedWithCode(0), "");
    EXPECT_EQ(SingleInstance(data).state(), SingleInstance::State::First);
}

// A folder this user may not write (or make) is told as such, never as a running copy.
// As an ordinary user: as root, permission bits stop nothing.
TEST(SingleInstanceDeathTest, AFolderThatCannotBeWrittenIsSaidSo)
{
    QTemporaryDir dir;
    setMode(dir.path(), 0755);
    const QString data = dir.filePath(QStringLiteral("Data"));
    ASSERT_TRUE(QDir().mkdir(data));
    setMode(data, 0555);
    giveToOrdinaryUser(data);
    EXPECT_EXIT(
        {
            becomeOrdinaryUser();
            reportAndEnd(data);
        },
        ::testing::ExitedWithCode(0),
        "^FolderUnusable The data folder .*/Data cannot be written: Permission denied\\.");
    EXPECT_EXIT(
        {
            becomeOrdinaryUser();
            reportAndEnd(data + QStringLiteral("/inner"));
        },
        ::testing::ExitedWithCode(0),
        "^FolderUnusable The data folder .*/Data/inner cannot be created: Permission denied\\.");
    setMode(data, 0700);
}

} // namespace
