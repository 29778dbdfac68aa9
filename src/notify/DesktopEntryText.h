#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>

// The text of a desktop entry, the file a desktop reads to start a program at login: the
// escapes of its values, the quoting of the command line in Exec, and its main group.
namespace DesktopEntryText {

// A value as written after "Key=": a backslash, a line break, a tab or a carriage return
// as \\, \n, \t or \r, and a leading blank as \s.
QString escapeValue(const QString &value);
QString unescapeValue(const QString &written);

// A command line as Exec holds it, before escapeValue: arguments apart by a blank, each one
// that holds a blank or a sign a shell would read quoted in double quotes (with ", `, $
// and \ escaped inside), and every % doubled so that none is taken for a field code.
QString execLine(const QStringList &command);
// The arguments of an Exec value (after unescapeValue), its quoting undone.
QStringList splitExec(const QString &exec);

// The keys of the [Desktop Entry] group and their values, unescaped; translations
// ("Name[de]") and comments left out.
QHash<QString, QString> readMainGroup(const QByteArray &file);

} // namespace DesktopEntryText
