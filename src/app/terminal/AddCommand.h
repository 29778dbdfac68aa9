#pragma once

#include <QString>
#include <QStringList>
#include <QTextStream>

class Clock;

// `chimewell add`: sets one alert from the command line through the editor's own model,
// validation and save. argsAfterAdd are the arguments after "add", without the
// program-wide --data-dir (the caller turns that into storePath), which is created when
// missing, as the program's start does.
//
// The editor's boxes are lines on err (TerminalMessageBoxes). Exit codes: 0 stored (the
// alert's kind and key on out); 2 a bad option or a refusal of the editor; 3 a question of
// the editor answered No (--yes answers Yes instead); 1 the store cannot be used. Nothing is
// stored unless the exit code is 0.
int runAddCommand(const QStringList &argsAfterAdd, const QString &storePath, const Clock &clock,
                  QTextStream &out, QTextStream &err);
