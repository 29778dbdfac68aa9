#pragma once

#include <QString>
#include <QStringList>

// What the user asked for: the desktop program, or a command with its own arguments.
// The program's own options (--data-dir, --help) may come before or after the command;
// the arguments that follow the command and are not among them are the command's.
struct CommandLine {
    QString command;              // the command word ("month"...); empty for the desktop program
    QStringList commandArguments; // in the order given
    QString dataDir;   // --data-dir: where the store lives instead of Data/ beside the program
    bool help = false; // --help
    QString error;     // set when the arguments cannot be used

    // Arguments without the program name.
    static CommandLine parse(const QStringList &arguments);
    // The same from the bytes the program was given, which must be UTF-8 text: an argument
    // that is not cannot be held as typed (nor stored, nor named as a folder), and is
    // refused, naming the option it belongs to.
    static CommandLine parse(const QByteArrayList &arguments);
    static QString usage();
};
