#pragma once

#include <QString>
#include <QStringList>
#include <QTextStream>

class Clock;

// `chimewell sync [DIR] [--refill] [--json]`: two-way sync of the store with the calendar
// folder DIR (the folder set with --enable when DIR is not given). One line per change on
// err; the summary, or with --json the whole report as one object, on out. A folder found
// emptied is refused; --refill writes back every alert whose file is gone instead.
// `chimewell sync --enable DIR` keeps the folder in the store, for the running program to
// sync with by itself; `--disable` forgets it. Exit codes: 0 done (conflicts and files left
// alone included); 1 the store or the folder cannot be used; 2 bad arguments.
int runSyncCommand(const QStringList &arguments, const QString &storePath, const Clock &clock,
                   QTextStream &out, QTextStream &err);
