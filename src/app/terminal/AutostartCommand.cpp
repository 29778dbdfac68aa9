/*
 * Takes a single word, which must be on, off or status. It turns the login entry on or off, or
 * only reads it, and then prints the entry's state. The entry's start command is made from the
 * folder that holds the store.
 */
#include "AutostartCommand.h"

#include "ArgumentReader.h"
#include "ProgramPaths.h"
#include "TerminalOutput.h"
#include "TerminalText.h"
#include "notify/AutostartEntry.h"

#include <QFileInfo>
#include <QTextStream>
#include <optional>

int runAutostartCommand(const QStringList &arguments, const QString &storePath, const Clock &,
                        QTextStream &out, QTextStream &err)
{
    const TerminalOutput terminal(out, err, QStringLiteral("autostart"));
    std::optional<QString> action;
    ArgumentReader reader(arguments);
    while (reader.next())
        reader.takeWord(action);
    if (!reader.error().isEmpty())
        return terminal.refuse(reader.error());
    if (!action)
        return terminal.refuse(QStringLiteral("autostart needs on, off or status"));
    if (*action != QLatin1String("on") && *action != QLatin1String("off") &&
        *action != QLatin1String("status"))
        return terminal.refuse(
            QStringLiteral("autostart takes on, off or status, not %1").arg(*action));

    // QFileInfo(storePath).path() is the folder holding the store file.
    const AutostartEntry entry(AutostartEntry::Folders::fromEnvironment(),
                               ProgramPaths::startCommand(QFileInfo(storePath).path()));
    QString failure;
    if (*action == QLatin1String("on"))
        failure = entry.turnOn();
    else if (*action == QLatin1String("off"))
        failure = entry.turnOff();
    if (!failure.isEmpty())
        return terminal.fail(failure);

    // The status is read after on or off as well, so the printed line shows the entry as it now
    // stands.
    const AutostartEntry::Status status = entry.status();
    out << (status.on ? "on " : "off ") << escapedForTerminal(status.path) << Qt::endl;
    // An entry that starts something else is only told about; the exit code stays Done.
    if (status.on && !entry.startsThis(status))
        terminal.tell(QStringLiteral("the entry starts another copy of Chimewell, or on another "
                                     "data folder: %1")
                          .arg(status.command.join(QLatin1Char(' '))));
    return ExitCode::Done;
}
