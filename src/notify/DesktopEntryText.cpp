/*
 * Reads and writes desktop-entry text in two layers: value escaping (escapeValue, unescapeValue)
 * and Exec quoting (execLine, splitExec). A command is written through execLine then escapeValue,
 * and read back through unescapeValue then splitExec, so each layer undoes its own work in reverse
 * order. readMainGroup gathers the keys of the [Desktop Entry] group.
 */
#include "DesktopEntryText.h"

#include <algorithm>
#include <utility>

namespace {

// The signs that make an argument need quotes.
const QString reserved = QStringLiteral(" \t\n\"'\\><~|&;$*?#()`");
// The signs that a backslash escapes inside quotes.
const QString escapedInQuotes = QStringLiteral("\"`$\\");

QString quoted(const QString &argument)
{
    // An empty argument is quoted so that it survives as "" instead of vanishing. For example, "a
    // b" becomes "a b" in quotes, and a$b becomes "a\$b".
    const bool needsQuotes =
        argument.isEmpty() ||
        std::any_of(argument.begin(), argument.end(), [](QChar c) { return reserved.contains(c); });
    if (!needsQuotes)
        return argument;
    QString text = QStringLiteral("\"");
    for (const QChar c : argument) {
        if (escapedInQuotes.contains(c))
            text += QLatin1Char('\\');
        text += c;
    }
    return text + QLatin1Char('"');
}

} // namespace

namespace DesktopEntryText {

QString escapeValue(const QString &value)
{
    QString text;
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value.at(i);
        if (c == QLatin1Char('\\'))
            text += QStringLiteral("\\\\");
        else if (c == QLatin1Char('\n'))
            text += QStringLiteral("\\n");
        else if (c == QLatin1Char('\t'))
            text += QStringLiteral("\\t");
        else if (c == QLatin1Char('\r'))
            text += QStringLiteral("\\r");
        else if (c == QLatin1Char(' ') && i == 0)
            text += QStringLiteral("\\s");
        else
            text += c;
    }
    return text;
}

QString unescapeValue(const QString &written)
{
    QString value;
    for (qsizetype i = 0; i < written.size(); ++i) {
        const QChar c = written.at(i);
        // A backslash that ends the text is kept as it is.
        if (c != QLatin1Char('\\') || i + 1 == written.size()) {
            value += c;
            continue;
        }
        switch (written.at(++i).unicode()) {
        case 's': value += QLatin1Char(' '); break;
        case 'n': value += QLatin1Char('\n'); break;
        case 't': value += QLatin1Char('\t'); break;
        case 'r': value += QLatin1Char('\r'); break;
        case '\\': value += QLatin1Char('\\'); break;
        // For example, \" from the Exec quoting stays two characters, so that splitExec still sees
        // the escape.
        default: // not an escape of values: kept for the Exec quoting to read
            value += c;
            value += written.at(i);
        }
    }
    return value;
}

QString execLine(const QStringList &command)
{
    QStringList arguments;
    for (const QString &argument : command)
        arguments.append(quoted(argument).replace(QLatin1Char('%'), QStringLiteral("%%")));
    return arguments.join(QLatin1Char(' '));
}

QStringList splitExec(const QString &exec)
{
    QStringList arguments;
    QString argument;
    bool inArgument = false;
    bool inQuotes = false;
    for (qsizetype i = 0; i < exec.size(); ++i) {
        const QChar c = exec.at(i);
        if (inQuotes) {
            if (c == QLatin1Char('"'))
                inQuotes = false;
            else if (c == QLatin1Char('\\') && i + 1 < exec.size() &&
                     escapedInQuotes.contains(exec.at(i + 1)))
                argument += exec.at(++i);
            else
                argument += c;
        } else if (c == QLatin1Char(' ')) {
            // Only a space separates arguments; a run of spaces adds no empty ones, and a tab
            // stays inside an argument.
            if (inArgument)
                arguments.append(std::exchange(argument, QString()));
            inArgument = false;
        } else {
            inArgument = true;
            // A quote opens even in the middle of an argument; a bare "" still yields an empty
            // argument, because inArgument is already set.
            if (c == QLatin1Char('"'))
                inQuotes = true;
            else
                argument += c;
        }
    }
    // An argument whose quote is never closed is still kept.
    if (inArgument)
        arguments.append(argument);
    for (QString &each : arguments)
        each.replace(QStringLiteral("%%"), QStringLiteral("%"));
    return arguments;
}

QHash<QString, QString> readMainGroup(const QByteArray &file)
{
    QHash<QString, QString> keys;
    bool inMainGroup = false;
    for (const QByteArray &rawLine : file.split('\n')) {
        const QString line = QString::fromUtf8(rawLine).trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        if (line.startsWith(QLatin1Char('['))) {
            // Any other group header ends the main group; a second [Desktop Entry] group is read
            // again.
            inMainGroup = line == QLatin1String("[Desktop Entry]");
            continue;
        }
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        if (!inMainGroup || equals < 0)
            continue;
        const QString key = line.left(equals).trimmed();
        // Localised keys such as Name[de] are skipped. For a key that appears twice, the first one
        // wins.
        if (!key.contains(QLatin1Char('[')) && !keys.contains(key))
            keys.insert(key, unescapeValue(line.mid(equals + 1).trimmed()));
    }
    return keys;
}

} // namespace DesktopEntryText
