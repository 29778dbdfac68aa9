#include "support/Files.h"

#include "notify/AutostartEntry.h"
#include "notify/DesktopEntryText.h"

#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// A program at an awkward path, and a user's autostart folder and one system folder, neither
// made yet, under a temporary folder.
struct Autostart {
    Autostart()
        : command{dir.filePath(QStringLiteral("chime well/bin/chimewell")),
                  QStringLiteral("--data-dir"), QStringLiteral("/home/ann/100% $safe")},
          folders{dir.filePath(QStringLiteral("config/autostart")),
                  {dir.filePath(QStringLiteral("xdg/autostart"))}},
          entry(folders, command)
    {
        QDir().mkpath(QFileInfo(command[0]).path());
        writeFile(command[0], "#!/bin/sh\n");
        setMode(command[0], 0755);
    }

    QString userEntry() const { return QDir(folders.user).filePath(AutostartEntry::fileName); }
    QString systemEntry() const
    {
        return QDir(folders.system[0]).filePath(AutostartEntry::fileName);
    }

    QTemporaryDir dir;
    const QStringList command;
    AutostartEntry::Folders folders;
    AutostartEntry entry;
};

void writeEntry(const QString &path, const QByteArray &text)
{
    ASSERT_TRUE(QDir().mkpath(QFileInfo(path).path()));
    writeFile(path, text);
}

// What the desktop's own validator says of a file; empty when it accepts it, or when the
// validator is not installed.
QString validatorComplaints(const QString &path)
{
    const QString validator =
        QStandardPaths::findExecutable(QStringLiteral("desktop-file-validate"));
    if (validator.isEmpty())
        return {};
    QProcess run;
    run.start(validator, {path});
    run.waitForFinished();
    const QString said = QString::fromUtf8(run.readAll());
    return run.exitCode() == 0 ? QString() : said;
}

// Whatever a path holds, the command line read back from the file is the one written.
TEST(DesktopEntryText, ACommandLineReadsBackAsWritten)
{
    const QList<QStringList> commands = {
        {"/usr/bin/chimewell"},
        {"/home/ann/my apps/chimewell", "--data-dir", "/home/ann/alerts"},
        {"/tmp/\"quoted\" 'and' `ticks`/chimewell", "--data-dir", "$HOME\\back\\slash"},
        {"/tmp/100%/chimewell", "--data-dir", "%f %U ~ # ; & | < > ( ) * ?"},
        {"/tmp/line\nbreak\tand tab/chimewell", "--data-dir", " leading blank"},
        {"/tmp/x", "", "--data-dir"},
    };
    for (const QStringList &command : commands) {
        SCOPED_TRACE(command.join(QLatin1Char('|')).toStdString());
        const QString written = DesktopEntryText::escapeValue(DesktopEntryText::execLine(command));
        EXPECT_FALSE(written.contains(QLatin1Char('\n')));
        EXPECT_EQ(DesktopEntryText::splitExec(DesktopEntryText::unescapeValue(written)), command);
    }
    // A plain path stays plain, as people write it.
    EXPECT_EQ(DesktopEntryText::execLine({"/usr/bin/chimewell", "--data-dir", "/srv/a"}),
              QLatin1String("/usr/bin/chimewell --data-dir /srv/a"));
}

TEST(DesktopEntryText, ReadsTheMainGroupOnly)
{
    const auto keys = DesktopEntryText::readMainGroup("# a comment\n"
                                                      "[Desktop Action New]\n"
                                                      "Exec=elsewhere\n"
                                                      "[Desktop Entry]\n"
                                                      "Name[de]=Glocke\n"
                                                      "Name = Chimewell \n"
                                                      "Comment=two\\nlines\\sand\\\\\n"
                                                      "Exec=first\n"
                                                      "Exec=second\n"
                                                      "no equals sign\n");
    EXPECT_EQ(keys.size(), 3);
    EXPECT_EQ(keys.value("Name"), "Chimewell");
    EXPECT_EQ(keys.value("Comment"), "two\nlines and\\");
    EXPECT_EQ(keys.value("Exec"), "first");
}

TEST(AutostartEntry, IsWrittenReadAndRemoved)
{
    Autostart a;
    AutostartEntry::Status status = a.entry.status();
    EXPECT_FALSE(status.on);
    EXPECT_FALSE(status.found);
    EXPECT_EQ(status.path, a.userEntry());

    EXPECT_EQ(a.entry.turnOn(), QString());
    status = a.entry.status();
    EXPECT_TRUE(status.on);
    EXPECT_EQ(status.path, a.userEntry());
    EXPECT_EQ(status.command, a.command);
    // Every folder it made is its owner's alone; no temporary file is left beside it.
    EXPECT_EQ(modeOf(a.folders.user), 0700);
    EXPECT_EQ(modeOf(QFileInfo(a.folders.user).path()), 0700);
    EXPECT_EQ(QDir(a.folders.user).entryList(QDir::Files | QDir::Hidden),
              QStringList{AutostartEntry::fileName});
    EXPECT_EQ(validatorComplaints(a.userEntry()), QString());
    const auto keys = DesktopEntryText::readMainGroup(bytesOf(a.userEntry()));
    EXPECT_EQ(keys.value("TryExec"), a.command[0]);
    EXPECT_EQ(keys.value("X-GNOME-Autostart-enabled"), "true");

    // Turned on again, it is written afresh, whatever was there.
    writeFile(a.userEntry(), "[Desktop Entry]\nType=Application\nExec=old\nHidden=true\n");
    EXPECT_EQ(a.entry.turnOn(), QString());
    EXPECT_TRUE(a.entry.status().on);

    // Off is a hidden entry, not none: the user's choice, which a first start leaves alone.
    EXPECT_EQ(a.entry.turnOff(), QString());
    EXPECT_EQ(DesktopEntryText::readMainGroup(bytesOf(a.userEntry())).value("Hidden"), "true");
    EXPECT_FALSE(a.entry.status().on);
    EXPECT_TRUE(a.entry.status().found);
    EXPECT_EQ(a.entry.turnOff(), QString()); // off already
}

// The desktops' own settings switch an entry off without removing it; so does a program
// that is gone. Off means off here too.
TEST(AutostartEntry, AnEntryTheDesktopSkipsIsOff)
{
    const QByteArray start = "[Desktop Entry]\nType=Application\nName=Chimewell\n";
    const struct {
        const char *why;
        QByteArray text;
        bool on;
    } cases[] = {
        {"plain", start + "Exec=/bin/true\n", true},
        {"enabled", start + "Exec=/bin/true\nX-GNOME-Autostart-enabled=true\nHidden=false\n", true},
        {"hidden", start + "Exec=/bin/true\nHidden=true\n", false},
        {"switched off", start + "Exec=/bin/true\nX-GNOME-Autostart-enabled=false\n", false},
        {"program gone", start + "Exec=/gone/chimewell\nTryExec=/gone/chimewell\n", false},
        {"program on the PATH", start + "Exec=sh\nTryExec=sh\n", true},
        {"no command", start, false},
        {"not a program", "[Desktop Entry]\nType=Link\nExec=/bin/true\n", false},
        {"not an entry", "garbage", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        Autostart a;
        writeEntry(a.userEntry(), c.text);
        const AutostartEntry::Status status = a.entry.status();
        EXPECT_EQ(status.on, c.on);
        EXPECT_TRUE(status.found);
    }
}

// An entry of the system's counts where the user has none; turned off, it is hidden by the
// user's, since removing the user's would let the system's start the program all the same.
TEST(AutostartEntry, TheSystemsEntryIsHiddenWhenTurnedOff)
{
    Autostart a;
    writeEntry(a.systemEntry(),
               "[Desktop Entry]\nType=Application\nName=Chimewell\nExec=chimewell\n");
    AutostartEntry::Status status = a.entry.status();
    EXPECT_TRUE(status.on);
    EXPECT_EQ(status.path, a.systemEntry());
    EXPECT_EQ(status.command, QStringList{"chimewell"});

    EXPECT_EQ(a.entry.turnOff(), QString());
    status = a.entry.status();
    EXPECT_FALSE(status.on);
    EXPECT_EQ(status.path, a.userEntry());
    EXPECT_EQ(DesktopEntryText::readMainGroup(bytesOf(a.userEntry())).value("Hidden"), "true");
    EXPECT_EQ(validatorComplaints(a.userEntry()), QString());
    EXPECT_TRUE(QFileInfo::exists(a.systemEntry()));

    EXPECT_EQ(a.entry.turnOn(), QString());
    EXPECT_TRUE(a.entry.status().on);
    EXPECT_EQ(a.entry.status().path, a.userEntry());
}

// Whether the entry found starts this very program on its folder: one true answer, for a
// system's entry that names the program without its path as for the user's own.
TEST(AutostartEntry, TellsWhetherTheEntryStartsThisProgram)
{
    const struct {
        QStringList found;
        bool startsThis;
    } cases[] = {
        {{"/bin/sh"}, true},
        {{"sh"}, true}, // found on the PATH, as the desktop finds it
        {{"sh", "--data-dir", "/elsewhere"}, false},
        {{"/bin/true"}, false},
        {{"no-such-program-here"}, false},
        {{}, false},
    };
    QTemporaryDir dir;
    const AutostartEntry entry({dir.path(), {}}, {QStringLiteral("/bin/sh")});
    for (const auto &c : cases) {
        AutostartEntry::Status status;
        status.on = status.found = true;
        status.command = c.found;
        EXPECT_EQ(entry.startsThis(status), c.startsThis) << c.found.join(' ').toStdString();
    }
}

TEST(AutostartEntry, AFolderInTheWayIsNamed)
{
    Autostart a;
    writeFile(a.dir.filePath(QStringLiteral("config")), "a file where the folder goes");
    EXPECT_EQ(a.entry.turnOn(),
              QStringLiteral("The autostart folder %1 cannot be created: Not a directory.")
                  .arg(a.folders.user));
    EXPECT_EQ(a.entry.turnOff(),
              QStringLiteral("The autostart folder %1 cannot be created: Not a directory.")
                  .arg(a.folders.user));
}

// As an ordinary user: as root, permission bits stop nothing.
TEST(AutostartEntryDeathTest, AFolderThatCannotBeWrittenIsToldAndKeepsNoHalfEntry)
{
    Autostart a;
    setMode(a.dir.path(), 0755);
    ASSERT_TRUE(QDir().mkpath(a.folders.user));
    setMode(QFileInfo(a.folders.user).path(), 0755);
    setMode(a.folders.user, 0755);
    EXPECT_EXIT(
        {
            becomeOrdinaryUser();
            std::fputs(qPrintable(a.entry.turnOn()), stderr);
            std::_Exit(0);
        },
        ::testing::ExitedWithCode(0),
        "^The autostart folder .*/config/autostart cannot be written: .*Permission denied");
    EXPECT_TRUE(
        QDir(a.folders.user)
            .isEmpty(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot));

    writeFile(a.userEntry(), "[Desktop Entry]\nType=Application\nExec=chimewell\n");
    EXPECT_EXIT(
        {
            becomeOrdinaryUser();
            std::fputs(qPrintable(a.entry.turnOff()), stderr);
            std::_Exit(0);
        },
        ::testing::ExitedWithCode(0),
        "^The autostart folder .*/config/autostart cannot be written: ");
    EXPECT_TRUE(a.entry.status().on);
}

} // namespace
