/*
 * Holds the table of terminal commands, each with its name, usage, description and runner, and
 * hands a parsed command line to the runner whose name matches.
 */
#include "TerminalCommand.h"

#include "CommandLine.h"
#include "MonthCommand.h"
#include "ProgramPaths.h"
#include "store/Clock.h"

#include <QTextStream>

// Built once, on first use; commands whose runner is null are still listed.
const QList<TerminalCommand> &terminalCommands()
{
    // Each command's runner goes in here as the command is built.
    static const QList<TerminalCommand> commands = {
        {QStringLiteral("month"), QStringLiteral("[MM/YYYY] [--today MM/DD/YYYY] [--json]"),
         QStringLiteral("prints a month's calendar with its alerts and holidays"), runMonthCommand},
        {QStringLiteral("add"), QString(), QStringLiteral("adds an alert"), nullptr},
        {QStringLiteral("list"), QString(), QStringLiteral("lists the alerts"), nullptr},
        {QStringLiteral("delete"), QString(), QStringLiteral("deletes an alert"), nullptr},
        {QStringLiteral("cleanup"), QString(), QStringLiteral("removes the expired alerts"),
         nullptr},
    };
    return commands;
}

const TerminalCommand *findTerminalCommand(const QString &name)
{
    for (const TerminalCommand &command : terminalCommands()) {
        // An exact, case-sensitive match; the first entry with the name wins, and an unknown name
        // gives null.
        if (command.name == name)
            return &command;
    }
    return nullptr;
}

int runTerminalCommand(const CommandLine &line, QTextStream &out, QTextStream &err)
{
    const TerminalCommand *command = findTerminalCommand(line.command);
    // An unknown command and one without a runner both end with exit code 2.
    if (!command || !command->run) {
        err << "chimewell: the " << line.command << " command is not available in this build"
            << Qt::endl;
        return 2;
    }
    const SystemClock clock;
    return command->run(line.commandArguments,
                        ProgramPaths::storePath(ProgramPaths::dataDir(line.dataDir)), clock, out,
                        err);
}
