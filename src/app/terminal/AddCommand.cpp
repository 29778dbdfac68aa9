/*
 * Adds one alert from the command line. The options are read, an editor is filled as the New
 * button fills it on the given date, and the options are applied to it. AlertSave then stores it
 * in a store that is created when missing, and the saved alert's key is printed, escaped for the
 * terminal.
 */
#include "AddCommand.h"

#include "AlertOptions.h"
#include "CommandStore.h"
#include "TerminalMessageBoxes.h"
#include "TerminalOutput.h"
#include "TerminalText.h"
#include "editor/AlertEditorModel.h"
#include "editor/AlertSave.h"
#include "store/SharedState.h"

int runAddCommand(const QStringList &argsAfterAdd, const QString &storePath, const Clock &clock,
                  QTextStream &out, QTextStream &err)
{
    const TerminalOutput terminal(out, err, QStringLiteral("add"));
    AlertOptions options;
    if (const QString error =
            options.read(argsAfterAdd, {QStringLiteral("--title"), QStringLiteral("--date"),
                                        QStringLiteral("--time")});
        !error.isEmpty())
        return terminal.refuse(error);

    // The editor as the New button opens it on the day, then set as a person would.
    TerminalMessageBoxes boxes(terminal, options.yes);
    AlertRecord opening;
    CurrentAlertValues values;
    values.ModifyMode = qint64(0);
    values.AlertDate = *options.date;
    SetCurrentAlert(opening, true, values);
    AlertEditorModel editor(boxes);
    editor.fill(opening);
    if (const QString error = options.applyTo(editor); !error.isEmpty())
        return terminal.refuse(error);

    // Exit codes: Done on a save, Declined when the boxes report a declined question, Failed when
    // they report a failure, otherwise Usage.
    return onCommandStore(storePath, StoreUse::Create, terminal, [&](AlertDb &db) {
        SharedState state(db, clock, boxes);
        AlertSave save(state, [](QDate) {}); // no calendar on a terminal
        if (save.save(editor)) {
            const AlertRecord &saved = save.stored();
            out << "Set the " << (saved.MultiAlert ? "recurring" : "one-time")
                << " alert: " << escapedForTerminal(saved.Key) << Qt::endl;
            return ExitCode::Done;
        }
        if (boxes.declined())
            return ExitCode::Declined;
        return boxes.failed() ? ExitCode::Failed : ExitCode::Usage;
    });
}
