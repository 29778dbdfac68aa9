#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

class Clock;
class QTextStream;

// The arguments of `chimewell month`: [MM/YYYY] [--today MM/DD/YYYY] [--json].
struct MonthOptions {
    QDate month;       // its first day; null for today's month
    QDate today;       // --today: the date taken as today; null for the clock's
    bool json = false; // --json
    QString error;     // set when the arguments cannot be used

    static MonthOptions parse(const QStringList &arguments);
};

// `chimewell month`: fills a month as the calendar window would and prints it, as a
// calendar for the terminal or as one JSON object. Opens the store read-only and creates
// nothing. Returns the process's exit code.
int runMonthCommand(const QStringList &argsAfterCommand, const QString &storePath,
                    const Clock &clock, QTextStream &out, QTextStream &err);
