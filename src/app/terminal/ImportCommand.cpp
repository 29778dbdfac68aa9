/*
 * Reads import's arguments, then runs a calendar file import on a store that is created when
 * missing. The import works through SharedState and TerminalMessageBoxes, so its question is
 * answered on the terminal, No unless --yes. The import's status picks the exit code. A completed
 * import writes one line per event and then either a summary or a JSON report on out.
 */
#include "ImportCommand.h"

#include "ArgumentReader.h"
#include "CommandStore.h"
#include "TerminalMessageBoxes.h"
#include "TerminalOutput.h"
#include "TerminalText.h"
#include "ical/CalendarFileImport.h"
#include "ical/ImportReport.h"
#include "store/SharedState.h"

#include <QJsonDocument>

int runImportCommand(const QStringList &arguments, const QString &storePath, const Clock &clock,
                     QTextStream &out, QTextStream &err)
{
    const TerminalOutput terminal(out, err, QStringLiteral("import"));
    bool yes = false, json = false;
    std::optional<QString> file;
    ArgumentReader reader(arguments);
    while (reader.next()) {
        const QString &name = reader.name();
        if (name == QLatin1String("--yes"))
            yes = reader.flag();
        else if (name == QLatin1String("--json"))
            json = reader.flag();
        else
            reader.takeWord(file);
    }
    // The reader's error is checked before the missing file, so a bad flag is reported first.
    if (!reader.error().isEmpty())
        return terminal.refuse(reader.error());
    if (!file)
        return terminal.refuse(QStringLiteral("import needs the calendar file to read"));

    return onCommandStore(
        storePath, StoreUse::Create, terminal,
        [&](AlertDb &db) {
            TerminalMessageBoxes boxes(terminal, yes);
            SharedState state(db, clock, boxes);
            const CalendarFileImport result =
                CalendarFileImport::run(state, *file, CalendarFileImport::Answer::AtOnce);
            switch (result.status) {
            // A file that cannot be read or is not iCalendar counts as bad arguments, exit 2, with
            // nothing stored.
            case CalendarFileImport::Status::Unreadable:
                terminal.tell(result.error);
                return ExitCode::Usage;
            // The question was answered No: exit 3.
            case CalendarFileImport::Status::Declined: return ExitCode::Declined;
            case CalendarFileImport::Status::Done: break;
            }
            for (const EventPlan &event : result.events)
                terminal.tell(ImportReport::lineOf(event));
            // With --json the report holds the file name, every event and what was stored, as one
            // compact line.
            if (json)
                out << QJsonDocument(ImportReport::json(*file, result.events, result.stored))
                           .toJson(QJsonDocument::Compact)
                    << "\n";
            else
                out << escapedForTerminal(ImportReport::summary(result.events, result.stored))
                    << "\n";
            out.flush();
            return ExitCode::Done;
        },
        QStringLiteral("Nothing was imported."));
}
