#pragma once

#include <QString>
#include <QStringList>
#include <QTextStream>

class Clock;

// `chimewell import FILE [--yes] [--json]`: brings a calendar file's events and to-dos in
// as alerts, with the editor's own checks, after the question "Import N Alerts?" (answered
// No, or Yes with --yes). One line per event on err; the summary, or with --json the whole
// report as one object, on out. The store is created when missing, as `add` does. Exit
// codes: 0 done (also when nothing could come in); 1 the store cannot be used; 2 bad
// arguments, or a file that cannot be read or is not iCalendar (nothing stored); 3 the
// question answered No (nothing stored).
int runImportCommand(const QStringList &arguments, const QString &storePath, const Clock &clock,
                     QTextStream &out, QTextStream &err);
