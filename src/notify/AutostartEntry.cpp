#include "AutostartEntry.h"

#include "DesktopEntryText.h"
#include "store/PrivateFolder.h"
#include "store/XdgFolders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

const QString AutostartEntry::fileName = QStringLiteral("chimewell.desktop");

namespace {

QString autostartIn(const QString &folder)
{
    return QDir(folder).filePath(QStringLiteral("autostart"));
}

// Whether a TryExec names a program that is there to run.
bool canRun(const QString &program)
{
    if (QDir::isAbsolutePath(program)) {
        const QFileInfo file(program);
        return file.isFile() && file.isExecutable();
    }
    return !QStandardPaths::findExecutable(program).isEmpty();
}

} // namespace

AutostartEntry::Folders AutostartEntry::Folders::fromEnvironment()
{
    Folders folders{autostartIn(XdgFolders::configHome()), {}};
    for (const QString &dir : XdgFolders::configDirs())
        folders.system.append(autostartIn(dir));
    return folders;
}

AutostartEntry::AutostartEntry(Folders folders, QStringList command)
    : m_folders(std::move(folders)), m_command(std::move(command))
{
}

QString AutostartEntry::path() const
{
    return QDir(m_folders.user).filePath(fileName);
}

AutostartEntry::Status AutostartEntry::status() const
{
    for (const QString &folder : QStringList{m_folders.user} + m_folders.system) {
        const QString entry = QDir(folder).filePath(fileName);
        QFile file(entry);
        if (!QFileInfo::exists(entry))
            continue;
        // An entry that cannot be read is one the desktop skips as well.
        const auto keys = DesktopEntryText::readMainGroup(
            file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray());
        const QString tryExec = keys.value(QStringLiteral("TryExec"));
        const bool on =
            keys.value(QStringLiteral("Type")) == QLatin1String("Application") &&
            keys.contains(QStringLiteral("Exec")) &&
            keys.value(QStringLiteral("Hidden")) != QLatin1String("true") &&
            keys.value(QStringLiteral("X-GNOME-Autostart-enabled")) != QLatin1String("false") &&
            (tryExec.isEmpty() || canRun(tryExec));
        return {on, true, entry, DesktopEntryText::splitExec(keys.value(QStringLiteral("Exec")))};
    }
    return {false, false, path(), {}};
}

QString AutostartEntry::turnOn() const
{
    return write(false);
}

QString AutostartEntry::turnOff() const
{
    // A hidden entry, not none: it keeps a system's entry of the same name from starting
    // Chimewell, and it is the user's choice, which a first start leaves as it is.
    return write(true);
}

bool AutostartEntry::startsThis(const Status &status) const
{
    // The program by its file, whether named by path or found on the PATH as the desktop
    // finds it.
    const auto programFile = [](const QString &program) {
        const QString found =
            QDir::isAbsolutePath(program) ? program : QStandardPaths::findExecutable(program);
        return found.isEmpty() ? program : QFileInfo(found).canonicalFilePath();
    };
    return !status.command.isEmpty() && !m_command.isEmpty() &&
           programFile(status.command.first()) == programFile(m_command.first()) &&
           status.command.mid(1) == m_command.mid(1);
}

QString AutostartEntry::write(bool hidden) const
{
    using DesktopEntryText::escapeValue;
    if (const QString failure =
            ensurePrivateFolder(m_folders.user, QStringLiteral("autostart folder"));
        !failure.isEmpty())
        return failure;
    QString text = QStringLiteral("[Desktop Entry]\n"
                                  "Type=Application\n"
                                  "Name=Chimewell\n"
                                  "Comment=Announces your alerts in the minute they fall due\n"
                                  "Icon=chimewell\n"
                                  "Terminal=false\n");
    text += QStringLiteral("Exec=%1\n").arg(escapeValue(DesktopEntryText::execLine(m_command)));
    // Once the program is gone, the desktop skips the entry instead of failing to run it.
    text += QStringLiteral("TryExec=%1\n").arg(escapeValue(m_command.value(0)));
    text += hidden ? QStringLiteral("Hidden=true\n")
                   : QStringLiteral("X-GNOME-Autostart-enabled=true\n");

    const QString entry = path();
    QSaveFile file(entry);
    if (!file.open(QIODevice::WriteOnly))
        return QStringLiteral("The autostart folder %1 cannot be written: %2.")
            .arg(m_folders.user, file.errorString());
    file.write(text.toUtf8());
    if (!file.commit())
        return QStringLiteral("The autostart entry %1 cannot be written: %2.")
            .arg(entry, file.errorString());
    return {};
}
