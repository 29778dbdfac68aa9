#pragma once

#include <QString>
#include <QStringList>
#include <QTextStream>

class Clock;

// `chimewell sync [DIR] [--vdirsyncer PAIR] [--refill] [--json]`: two-way sync of the store
// with the calendar folder DIR (the folder and pair set with --enable when DIR is not
// given). With a vdirsyncer pair, `vdirsyncer sync PAIR` runs before the sync and after
// it. One line per change, and per failure of vdirsyncer, on err; the summary, or with
// --json the whole report as one object, on out. A folder found emptied is refused;
// --refill writes back every alert whose file is gone instead.
// `chimewell sync --enable DIR [--vdirsyncer PAIR]` keeps the folder (and pair) in the
// store, for the running program to sync with by itself; `--disable` forgets them. Exit
// codes: 0 done (conflicts and files left alone included); 1 the store or the folder
// cannot be used, or vdirsyncer failed; 2 bad arguments.
int runSyncCommand(const QStringList &arguments, const QString &storePath, const Clock &clock,
                   QTextStream &out, QTextStream &err);
