#include "ProgramUser.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

namespace {

// The libraries the dynamic loader started in a run of the program, from LD_DEBUG's account.
QStringList librariesLoadedBy(const QStringList &arguments, ProgramRun *run)
{
    ProgramUser user;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), user.home.path());
    env.insert(QStringLiteral("LD_DEBUG"), QStringLiteral("libs"));
    *run = ProgramUser::run(QStringLiteral(CHIMEWELL_BINARY), arguments, env);
    QStringList libraries;
    static const QRegularExpression init(QStringLiteral("calling init: (\\S+)"));
    for (auto match = init.globalMatch(run->err); match.hasNext();)
        libraries.append(match.next().captured(1));
    return libraries;
}

// A command on the terminal loads the data libraries only: no windowing, X11 or GL library,
// whether or not a display is there.
TEST(DesktopLibrary, ACommandOnTheTerminalLoadsNoWindowingLibrary)
{
    QTemporaryDir data;
    for (const QStringList &arguments :
         {QStringList{"month", "--data-dir", data.path()},
          QStringList{"list", "--data-dir", data.path()}, QStringList{"--help"}}) {
        ProgramRun run{};
        const QStringList libraries = librariesLoadedBy(arguments, &run);
        EXPECT_FALSE(libraries.filter(QStringLiteral("libQt6Core.so")).isEmpty())
            << "the loader's account names no library: " << run.err.toStdString();
        static const QRegularExpression windowing(
            QStringLiteral("libQt6(Gui|Widgets|DBus|PrintSupport)|libX|libxcb|libGL|libEGL|"
                           "chimewell-desktop"));
        EXPECT_EQ(libraries.filter(windowing), QStringList()) << arguments.join(' ').toStdString();
    }
}

// A copy whose desktop library is missing or damaged says so and what still works; it does
// not crash, and its commands on the terminal go on.
TEST(DesktopLibrary, AMissingOrDamagedLibraryIsToldAndTheCommandsStillWork)
{
    for (const bool damaged : {false, true}) {
        QTemporaryDir copy;
        const QString program = copy.filePath(QStringLiteral("chimewell"));
        ASSERT_TRUE(QFile::copy(QStringLiteral(CHIMEWELL_BINARY), program));
        ASSERT_TRUE(QDir(copy.path()).mkdir(QStringLiteral("images"))); // a build folder's copy
        if (damaged)
            writeFile(copy.filePath(QStringLiteral("libchimewell-desktop.so")), "not a library");
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));

        ProgramRun run = ProgramUser::run(program, {}, env);
        EXPECT_EQ(run.code, 1);
        EXPECT_TRUE(run.err.startsWith(
            QStringLiteral("chimewell: the desktop program cannot be started: %1")
                .arg(copy.filePath(QStringLiteral("libchimewell-desktop.so")))))
            << run.err.toStdString();
        EXPECT_TRUE(run.err.contains(QStringLiteral("The commands on the terminal still work")));

        run = ProgramUser::run(program, {"month", "01/2027", "--data-dir", copy.filePath("Data")},
                               env);
        EXPECT_EQ(run.code, 0) << run.err.toStdString();
        EXPECT_TRUE(run.out.contains(QStringLiteral("January 2027"))) << run.out.toStdString();
    }
}

} // namespace
