#pragma once

#include "app/terminal/CommandLine.h"
#include "app/terminal/TerminalCommand.h"
#include "app/terminal/TerminalOutput.h"

#include <QStringList>
#include <QTextStream>
#include <gtest/gtest.h>

// What a terminal command printed, and its exit code.
struct TerminalRun {
    int code;
    QString out;
    QString err;
};

// `chimewell LINE` as main() runs a command, on the store at storePath (whatever --data-dir
// says) and the clock given.
inline TerminalRun runChimewell(const QStringList &line, const QString &storePath,
                                const Clock &clock)
{
    QString out, err;
    QTextStream outStream(&out), errStream(&err);
    const CommandLine parsed = CommandLine::parse(line);
    const TerminalCommand *command = findTerminalCommand(parsed.command);
    if (parsed.error.isEmpty() && !command) {
        ADD_FAILURE() << "no command in " << line.join(QLatin1Char(' ')).toStdString();
        return {-1, {}, {}};
    }
    const int code =
        !parsed.error.isEmpty()
            ? TerminalOutput(outStream, errStream).refuse(parsed.error)
            : command->run(parsed.commandArguments, storePath, clock, outStream, errStream);
    outStream.flush();
    errStream.flush();
    return {code, out, err};
}
