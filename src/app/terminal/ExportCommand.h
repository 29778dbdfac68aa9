#pragma once

#include <QString>
#include <QStringList>
#include <QTextStream>

class Clock;

// `chimewell export [FILE]`: every alert of the store as one iCalendar file, on stdout
// when FILE is missing or "-". The store must exist. A version-1 store is first brought to
// the current version, as a writing command does, since its alerts' UIDs need the store's
// own id; any other store is only read. Exit codes: 0 written (a line on err for each
// alert that could not be); 1 no store, a store that fails, or a file that cannot be
// written; 2 bad arguments.
int runExportCommand(const QStringList &arguments, const QString &storePath, const Clock &clock,
                     QTextStream &out, QTextStream &err);
