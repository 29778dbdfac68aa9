#include "ProgramUser.h"

#include "app/terminal/ProgramPaths.h"

#include <QDir>
#include <QFileInfo>

namespace {

// Pictures and store beside the program where the build put the pictures; anywhere else,
// an installed copy's: pictures in the install's share/, store in the user's data home.
TEST(ProgramPaths, ABuildFolderCopyKeepsItsFilesBesideItAnInstalledOneInTheUsualPlaces)
{
    QTemporaryDir dir;
    const QString build = dir.filePath(QStringLiteral("build"));
    ASSERT_TRUE(QDir().mkpath(build + QStringLiteral("/images")));
    const QString bin = dir.filePath(QStringLiteral("prefix/bin"));
    ASSERT_TRUE(QDir().mkpath(bin));
    const QString dataHome = QStringLiteral("/home/ann/.local/share");

    const ProgramPaths::Layout built = ProgramPaths::layoutOf(build, dataHome);
    EXPECT_EQ(built.copy, ProgramPaths::Copy::BuildFolder);
    EXPECT_EQ(built.imagesDir, build + QStringLiteral("/images"));
    EXPECT_EQ(built.defaultDataDir, build + QStringLiteral("/Data"));
    EXPECT_EQ(built.desktopLibrary, build + QStringLiteral("/libchimewell-desktop.so"));

    const ProgramPaths::Layout installed = ProgramPaths::layoutOf(bin, dataHome);
    EXPECT_EQ(installed.copy, ProgramPaths::Copy::Installed);
    EXPECT_EQ(installed.imagesDir, dir.filePath(QStringLiteral("prefix/share/chimewell/images")));
    EXPECT_EQ(installed.defaultDataDir, QLatin1String("/home/ann/.local/share/chimewell"));
    // lib/, or lib/<multiarch>/ where the install's prefix is /usr
    EXPECT_TRUE(installed.desktopLibrary.startsWith(dir.filePath(QStringLiteral("prefix/lib/"))) &&
                installed.desktopLibrary.endsWith(
                    QLatin1String("/chimewell/desktop/libchimewell-desktop.so")))
        << installed.desktopLibrary.toStdString();
}

// --help names the store in use: beside this build's program, or the one --data-dir names.
TEST(ProgramPaths, HelpNamesTheFilesInUse)
{
    ProgramUser user;
    const QString build = QFileInfo(QStringLiteral(CHIMEWELL_BINARY)).path();
    ProgramRun r = user.chimewell({"--help"});
    EXPECT_EQ(r.code, 0);
    EXPECT_TRUE(r.out.contains(QStringLiteral("  alert store     %1/Data/Nudgery.mdb\n"
                                              "  start at login  %2 (chimewell autostart status)\n"
                                              "  pictures        %1/images\n"
                                              "  desktop library %1/libchimewell-desktop.so\n"
                                              "This copy runs from its build folder")
                                   .arg(build, user.entry())))
        << r.out.toStdString();
    r = user.chimewell({"--help", "--data-dir=" + user.home.filePath("elsewhere")});
    EXPECT_TRUE(r.out.contains(
        QStringLiteral("  alert store     %1/Nudgery.mdb\n").arg(user.home.filePath("elsewhere"))));
}

} // namespace
