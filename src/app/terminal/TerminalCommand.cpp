/*
 * Holds every terminal command — name, usage, help line and runner — in one static table, and
 * finds a command by its name. runTerminalCommand runs the command on the store inside the data
 * folder, whether that is the override or the copy's default, with the system clock. It then
 * checks that out was fully written before reporting success, so a command that printed into a
 * full disk still exits as failed.
 */
#include "TerminalCommand.h"

#include "AddCommand.h"
#include "AnnouncementCommands.h"
#include "AutostartCommand.h"
#include "CommandLine.h"
#include "ExportCommand.h"
#include "ImportCommand.h"
#include "ManagerCommands.h"
#include "MonthCommand.h"
#include "ProgramPaths.h"
#include "SyncCommand.h"
#include "TerminalOutput.h"
#include "store/Clock.h"

#include <QTextStream>

const QList<TerminalCommand> &terminalCommands()
{
    // Built once, on the first call. The order of the entries is the order --help shows.
    // Continuation lines start with six spaces, to line up under the command in the help text.
    static const QList<TerminalCommand> commands = {
        {QStringLiteral("month"), QStringLiteral("[MM/YYYY] [--today MM/DD/YYYY] [--json]"),
         QStringLiteral("prints a month's calendar with its alerts and holidays"), runMonthCommand},
        {QStringLiteral("add"),
         QStringLiteral("--title T --date MM/DD/YYYY --time \"HH:NN AM\" [--text X]\n"
                        "      [--frequency once|hourly|daily|weekly|monthly|yearly|every]\n"
                        "      [--every N --unit minute|hour|day|week|month|year]\n"
                        "      [--until \"MM/DD/YYYY HH:NN AM\" | --for N --for-unit U | --runs N]"
                        " [--yes]"),
         QStringLiteral("sets an alert as the editor's Set button does"), runAddCommand},
        {QStringLiteral("list"),
         QStringLiteral("[--recurring] [--sort COLUMN] [--asc|--desc] [--json] | --snoozed "
                        "[--json]"),
         QStringLiteral("lists the alerts as the alert manager does, or the snoozed ones"),
         runListCommand},
        {QStringLiteral("missed"), QStringLiteral("[--json]"),
         QStringLiteral("lists the alerts that fell due while the program was not running,\n"
                        "      which its next start announces"),
         runMissedCommand},
        {QStringLiteral("delete"), QStringLiteral("RECNO [--recurring] [--yes]"),
         QStringLiteral("deletes an alert, as the alert manager's Delete does"), runDeleteCommand},
        {QStringLiteral("modify"),
         QStringLiteral(
             "RECNO [--recurring] [--title T] [--date MM/DD/YYYY] [--time \"HH:NN AM\"]\n"
             "      [the other options of add] [--yes]"),
         QStringLiteral("changes an alert as the alert manager's Modify does; what is not given\n"
                        "      stays as it was"),
         runModifyCommand},
        {QStringLiteral("cleanup"), QStringLiteral("one-time|recurring|both [--yes]"),
         QStringLiteral("removes the expired alerts, as the alert manager's Clear Expired does"),
         runCleanupCommand},
        {QStringLiteral("export"), QStringLiteral("[FILE]"),
         QStringLiteral("writes every alert to an iCalendar file (stdout without FILE or with -)"),
         runExportCommand},
        {QStringLiteral("import"), QStringLiteral("FILE [--yes] [--json]"),
         QStringLiteral("brings in the events of an iCalendar file as alerts"), runImportCommand},
        {QStringLiteral("sync"),
         QStringLiteral("[DIR] [--vdirsyncer PAIR] [--refill] [--json]\n"
                        "      | --enable DIR [--vdirsyncer PAIR] | --disable"),
         QStringLiteral("syncs the alerts both ways with a calendar folder (a vdir), or has the\n"
                        "      program do it by itself"),
         runSyncCommand},
        {QStringLiteral("autostart"), QStringLiteral("on|off|status"),
         QStringLiteral("starts this copy at every login, or no longer, or tells whether it does"),
         runAutostartCommand},
    };
    return commands;
}

// Linear search over the table; the first entry with that exact name wins, and nullptr means no
// command has it.
const TerminalCommand *findTerminalCommand(const QString &name)
{
    for (const TerminalCommand &command : terminalCommands()) {
        if (command.name == name)
            return &command;
    }
    return nullptr;
}

int runTerminalCommand(const CommandLine &line, QTextStream &out, QTextStream &err)
{
    // The command is used without a null check, so line.command must already name one of the
    // table's commands.
    const TerminalCommand *command = findTerminalCommand(line.command);
    const SystemClock clock;
    const int code =
        command->run(line.commandArguments,
                     ProgramPaths::storePath(ProgramPaths::dataDir(line.dataDir)), clock, out, err);
    // A command that failed has told why; one that did not is done only once its output is.
    if (code != ExitCode::Done)
        return code;
    // A fresh TerminalOutput, so a write failure is told as "chimewell COMMAND: ...".
    const TerminalOutput terminal(out, err, line.command);
    const QString failure = terminal.outputFailure();
    // Done turns into Failed when anything printed on out was lost.
    return failure.isEmpty() ? code : terminal.fail(failure);
}
