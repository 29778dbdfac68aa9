#pragma once

#include <QString>
#include <QStringList>
#include <QTextStream>

class Clock;

// What the running program would announce beyond the alerts of the coming minutes.

// missed [--json]: the alerts the next start would tell as missed, oldest first, and
// marks nothing as told. 0 done; 1 no store or a store that failed; 2 bad arguments.
int runMissedCommand(const QStringList &arguments, const QString &storePath, const Clock &clock,
                     QTextStream &out, QTextStream &err);

// list --snoozed [--json]: the snoozes still to come, earliest first. The same exit codes.
int runSnoozedList(bool json, const QString &storePath, const Clock &clock, QTextStream &out,
                   QTextStream &err);
