#include "ProgramUser.h"

#include <QDir>
#include <QFileInfo>

namespace {

// The entry runs this very program on its data folder: the shell, which reads quotes as the
// desktop does, runs its Exec line with --help, and the program names the store it uses.
TEST(AutostartCommand, TheEntryStartsThisProgramOnItsDataFolder)
{
    ProgramUser user;
    const QString data = user.home.filePath(QStringLiteral("my \"alerts\" $HOME 'x'"));
    ProgramRun r = user.chimewell({"autostart", "status"});
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.out, QStringLiteral("off %1\n").arg(user.entry()));

    r = user.chimewell({"--data-dir", data, "autostart", "on"});
    EXPECT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, QStringLiteral("on %1\n").arg(user.entry()));
    EXPECT_EQ(r.err, QString());
    const ProgramRun started = ProgramUser::run(QStringLiteral("/bin/sh"),
                                                {"-c", user.exec() + QStringLiteral(" --help")});
    EXPECT_TRUE(
        started.out.contains(QStringLiteral("  alert store     %1/Nudgery.mdb\n").arg(data)))
        << started.out.toStdString() << started.err.toStdString();

    // Asked without that folder, it is still on, and says that the entry starts another.
    r = user.chimewell({"autostart", "status"});
    EXPECT_EQ(r.out, QStringLiteral("on %1\n").arg(user.entry()));
    EXPECT_TRUE(r.err.startsWith("chimewell autostart: the entry starts another copy of Chimewell, "
                                 "or on another data folder: " CHIMEWELL_BINARY " --data-dir "))
        << r.err.toStdString();

    // On its own folder, the program alone.
    r = user.chimewell({"autostart", "on"});
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(user.exec(), QLatin1String(CHIMEWELL_BINARY));

    r = user.chimewell({"autostart", "off"});
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.out, QStringLiteral("off %1\n").arg(user.entry()));
    EXPECT_TRUE(QFileInfo::exists(user.entry())); // hidden: the choice stands
}

// A system's entry that names the program without its path, found on the PATH, starts this
// very copy: status says on, and nothing more.
TEST(AutostartCommand, ASystemsEntryOfThisProgramIsOneAnswer)
{
    ProgramUser user;
    const QString system = user.home.filePath(QStringLiteral("xdg/autostart"));
    ASSERT_TRUE(QDir().mkpath(system));
    writeFile(system + QStringLiteral("/chimewell.desktop"),
              "[Desktop Entry]\nType=Application\nName=Chimewell\nExec=chimewell\n");
    QProcessEnvironment env = user.environment();
    env.insert(QStringLiteral("PATH"), QFileInfo(QStringLiteral(CHIMEWELL_BINARY)).path() +
                                           QStringLiteral(":/usr/bin:/bin"));
    const ProgramRun r =
        ProgramUser::run(QStringLiteral(CHIMEWELL_BINARY), {"autostart", "status"}, env);
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.out, QStringLiteral("on %1/chimewell.desktop\n").arg(system));
    EXPECT_EQ(r.err, QString());
}

TEST(AutostartCommand, RefusesWhatItCannotUseAndTellsWhatFailed)
{
    ProgramUser user;
    const struct {
        QStringList arguments;
        int code;
        const char *err;
    } cases[] = {
        {{"autostart"}, 2, "chimewell autostart: autostart needs on, off or status"},
        {{"autostart", "maybe"},
         2,
         "chimewell autostart: autostart takes on, off or status, not maybe"},
        {{"autostart", "on", "off"}, 2, "chimewell autostart: unexpected argument: off"},
        {{"autostart", "--yes", "on"}, 2, "chimewell autostart: unknown option: --yes"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        const ProgramRun r = user.chimewell(c.arguments);
        EXPECT_EQ(r.code, c.code);
        EXPECT_EQ(r.out, QString());
        EXPECT_TRUE(r.err.startsWith(QLatin1String(c.err))) << r.err.toStdString();
    }
    EXPECT_FALSE(QFileInfo::exists(user.config));

    writeFile(user.config, "a file where the folder goes");
    const ProgramRun r = user.chimewell({"autostart", "on"});
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.out, QString());
    EXPECT_EQ(r.err, QStringLiteral("chimewell autostart: The autostart folder %1/autostart "
                                    "cannot be created: Not a directory.\n")
                         .arg(user.config));
}

} // namespace
