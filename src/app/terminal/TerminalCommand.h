#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class Clock;
class QTextStream;
struct CommandLine;

// Runs one command on the terminal: its own arguments (the program's options taken out),
// the store of the data folder, the clock, and the streams it prints to. Returns the
// process's exit code.
using CommandRunner = int (*)(const QStringList &argsAfterCommand, const QString &storePath,
                              const Clock &clock, QTextStream &out, QTextStream &err);

// A command of `chimewell COMMAND ...`, which needs no display.
struct TerminalCommand {
    QString name;
    QString arguments; // what follows the name in --help
    QString summary;   // one line for --help
    CommandRunner run;
};

// Every command, in the order --help lists them.
const QList<TerminalCommand> &terminalCommands();
const TerminalCommand *findTerminalCommand(const QString &name);

// Runs the command the line names, on the store of its data folder and the machine's
// clock. Returns the process's exit code.
int runTerminalCommand(const CommandLine &line, QTextStream &out, QTextStream &err);
