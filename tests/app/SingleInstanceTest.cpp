#include "support/Files.h"

#include "app/SingleInstance.h"

#include <QDir>
#include <QTemporaryDir>
#include <cstdio>
#include <gtest/gtest.h>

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
