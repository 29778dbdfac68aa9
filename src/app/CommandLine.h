#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

// What the user asked for on the command line.
struct CommandLine {
    enum class Command { Window, Month, Help };

    Command command = Command::Window;
    QString dataDir;   // --data-dir: where the store lives instead of Data/ beside the program
    QDate month;       // month: its first day; null for today's month
    QDate today;       // --today: the date taken as today; null for the real one
    bool json = false; // --json
    QString error;     // set when the arguments cannot be used

    // Arguments without the program name.
    static CommandLine parse(const QStringList &arguments);
    static QString usage();
};
