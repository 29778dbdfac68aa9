#pragma once

#include <QString>
#include <QStringList>
#include <QTextStream>

class Clock;

// The alert manager on a terminal: `chimewell list`, `chimewell delete`, `chimewell modify`
// and `chimewell cleanup`. Each takes the arguments after its command word and the path of the
// store, which it never creates, and returns the process's exit code: 0 done; 1 no store,
// no such alert, or a store that failed; 2 bad arguments; 3 the question was answered No.
// The manager's boxes are lines on err (TerminalMessageBoxes): a question is answered No,
// or Yes with --yes.

// list [--recurring] [--sort COLUMN] [--asc|--desc] [--json]: the manager's list, its
// rows, columns and order (latest date first unless asked otherwise), as a table or as
// one JSON object.
int runListCommand(const QStringList &arguments, const QString &storePath, const Clock &clock,
                   QTextStream &out, QTextStream &err);
// delete RECNO [--recurring] [--yes]: the manager's delete of the alert with that RecNo.
int runDeleteCommand(const QStringList &arguments, const QString &storePath, const Clock &clock,
                     QTextStream &out, QTextStream &err);
// modify RECNO [--recurring] [the options of add] [--yes]: the manager's Modify of the
// alert with that RecNo: the editor opened on it, the options given set on it (the others
// keep the alert's values), and its Set, with the editor's checks, messages and questions.
// A refusal of the editor is 2.
int runModifyCommand(const QStringList &arguments, const QString &storePath, const Clock &clock,
                     QTextStream &out, QTextStream &err);
// cleanup one-time|recurring|both [--yes]: the manager's clean-up of expired alerts.
int runCleanupCommand(const QStringList &arguments, const QString &storePath, const Clock &clock,
                      QTextStream &out, QTextStream &err);
