#pragma once

#include <QString>
#include <QStringList>

class Clock;
class QTextStream;

// chimewell autostart on|off|status: turns the entry that starts this copy at every login
// on or off, or tells whether it is on; prints "on PATH" or "off PATH" with the entry's
// path. The store is not touched.
int runAutostartCommand(const QStringList &arguments, const QString &storePath, const Clock &clock,
                        QTextStream &out, QTextStream &err);
