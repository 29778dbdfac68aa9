#include "CalendarTextCheck.h"

#include "store/UserText.h"

#include <QDate>
#include <QList>
#include <algorithm>
#include <climits>
#include <optional>

namespace CalendarTextCheck {

namespace {

// A whole number of at most ten digits, with a sign where `sign` allows one.
std::optional<qint64> numberOf(QByteArrayView text, bool sign)
{
    qsizetype i = 0;
    const bool negative = sign && !text.isEmpty() && text.front() == '-';
    if (sign && !text.isEmpty() && (text.front() == '-' || text.front() == '+'))
        ++i;
    if (i == text.size() || text.size() - i > 10)
        return std::nullopt;
    qint64 value = 0;
    for (; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9')
            return std::nullopt;
        value = value * 10 + (text[i] - '0');
    }
    return negative ? -value : value;
}

// A day (20270131) or a day and time (20270131T090000, with Z for UTC) that does not
// exist, or a day and time's digits with its T out of place (2027030T5090000), which
// libical takes for a moment and reads as none; other forms libical cannot read at all
// are left to it, which names them.
bool isMissingMoment(QByteArrayView text)
{
    if (text.endsWith('Z'))
        text.chop(1);
    if (text.size() == 15 && text[8] != 'T' && text.count('T') == 1 &&
        std::all_of(text.begin(), text.end(),
                    [](char c) { return (c >= '0' && c <= '9') || c == 'T'; }))
        return true;
    if ((text.size() != 8 && text.size() != 15) || (text.size() == 15 && text[8] != 'T'))
        return false;
    const auto day = numberOf(text.first(8), false);
    const auto time = text.size() == 15 ? numberOf(text.sliced(9), false) : qint64(0);
    if (!day || !time)
        return false;
    const QDate date(int(*day / 10000), int(*day / 100 % 100), int(*day % 100));
    return !date.isValid() || *time / 10000 > 23 || *time / 100 % 100 > 59 || *time % 100 > 60;
}

// libical keeps a span in seconds as an int.
bool isSpanTooLong(QByteArrayView text)
{
    qint64 seconds = 0;
    qint64 digits = 0;
    qsizetype run = 0;
    for (const char c : text) {
        if (c >= '0' && c <= '9') {
            if (++run > 10)
                return true;
            digits = digits * 10 + (c - '0');
            continue;
        }
        static const struct {
            char letter;
            qint64 seconds;
        } units[] = {{'W', 604800}, {'D', 86400}, {'H', 3600}, {'M', 60}, {'S', 1}};
        for (const auto &u : units)
            if (c == u.letter)
                seconds += digits * u.seconds;
        digits = 0;
        run = 0;
    }
    return seconds > INT_MAX;
}

struct RulePart {
    const char *name;
    qint64 min;
    qint64 max;
    bool sign;        // also from -max to -min
    qsizetype values; // how many libical holds
};

const RulePart ruleParts[] = {
    {"INTERVAL", 1, SHRT_MAX, false, 1}, {"COUNT", 1, INT_MAX, false, 1},
    {"BYSECOND", 0, 60, false, 61},      {"BYMINUTE", 0, 59, false, 60},
    {"BYHOUR", 0, 23, false, 24},        {"BYMONTHDAY", 1, 31, true, 31},
    {"BYYEARDAY", 1, 366, true, 385},    {"BYWEEKNO", 1, 53, true, 55},
    {"BYMONTH", 1, 12, false, 13},       {"BYSETPOS", 1, 366, true, 385},
    {"BYDAY", 1, 53, true, 7 * 55},
};

// What is wrong with a repeat rule's value; empty when nothing is. A zone's changes
// repeat yearly: finer rules make libical work out millions of changes.
QString ruleProblem(const QByteArray &rule, bool inZone)
{
    for (const QByteArray &part : rule.split(';')) {
        const qsizetype is = part.indexOf('=');
        const QByteArray name = part.left(is).toUpper();
        const QByteArray value = part.mid(is + 1);
        if (name == "UNTIL" && isMissingMoment(value))
            return QStringLiteral("UNTIL=%1, a day or time that does not exist")
                .arg(QString::fromLatin1(value));
        if (inZone &&
            (name == "FREQ" ? value.toUpper() != "YEARLY"
                            : name == "BYHOUR" || name == "BYMINUTE" || name == "BYSECOND"))
            return QStringLiteral("a time zone's changes by %1=%2, where Chimewell reads zones "
                                  "whose changes repeat yearly on given days")
                .arg(QString::fromLatin1(name), QString::fromLatin1(value));
        for (const RulePart &p : ruleParts) {
            if (name != p.name)
                continue;
            const QList<QByteArray> values = value.split(',');
            if (values.size() > p.values)
                return QStringLiteral("%1 values in %2, more than the %3 it can hold")
                    .arg(values.size())
                    .arg(QLatin1String(p.name))
                    .arg(p.values);
            for (QByteArray v : values) {
                if (name == "BYDAY") {
                    v.chop(2); // the weekday after the ordinal
                    if (v.isEmpty())
                        continue;
                }
                const auto n = numberOf(v, p.sign);
                if (!n || qAbs(*n) < p.min || qAbs(*n) > p.max)
                    return QStringLiteral("%1=%2, out of its range %3%4 to %5")
                        .arg(QLatin1String(p.name), QString::fromLatin1(value),
                             p.sign ? QStringLiteral("(+ or -) ") : QString())
                        .arg(p.min)
                        .arg(p.max);
            }
        }
    }
    return {};
}

// A content line unfolded: its name, its parameters and its value.
struct ContentLine {
    QByteArray name;
    QByteArray parameters;
    QByteArray value;
};

ContentLine split(const QByteArray &line)
{
    ContentLine out;
    bool quoted = false;
    qsizetype nameEnd = -1;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (c == '"')
            quoted = !quoted;
        else if (!quoted && c == ';' && nameEnd < 0)
            nameEnd = i;
        else if (!quoted && c == ':') {
            if (nameEnd < 0)
                nameEnd = i;
            out.name = line.left(nameEnd).toUpper();
            out.parameters = line.mid(nameEnd, i - nameEnd).toUpper();
            out.value = line.mid(i + 1);
            break;
        }
    }
    return out;
}

bool is(QByteArrayView text, const char *word)
{
    return text.compare(QByteArrayView(word), Qt::CaseInsensitive) == 0;
}

// The properties whose value is one or more days or times.
bool holdsMoments(QByteArrayView name)
{
    for (const char *moment :
         {"DTSTART", "DTEND", "DUE", "RDATE", "EXDATE", "RECURRENCE-ID", "TRIGGER"})
        if (is(name, moment))
            return true;
    return false;
}

// Whether a property's value is checked: its numbers, spans or days.
bool isChecked(QByteArrayView name)
{
    // Most lines are none of them: their first letter tells.
    const char first = name.isEmpty() ? 0 : char(name.front() & ~0x20);
    if (first != 'R' && first != 'E' && first != 'D' && first != 'T')
        return false;
    return is(name, "RRULE") || is(name, "EXRULE") || is(name, "DURATION") || holdsMoments(name);
}

// A line's name as written: up to its first ';' or ':'.
QByteArrayView nameOf(QByteArrayView line)
{
    for (qsizetype i = 0; i < line.size(); ++i)
        if (line[i] == ';' || line[i] == ':')
            return line.first(i);
    return line;
}

bool isAscii(QByteArrayView bytes)
{
    return std::all_of(bytes.begin(), bytes.end(), [](char c) { return uchar(c) < 0x80; });
}

// What is wrong with one unfolded line; empty when nothing is.
QString lineProblem(const ContentLine &line, bool inZone)
{
    if (line.name == "RRULE" || line.name == "EXRULE") {
        const QString problem = ruleProblem(line.value, inZone);
        return problem.isEmpty() ? problem
                                 : QString::fromLatin1(line.name) + QLatin1Char(' ') + problem;
    }
    const bool span = line.name == "DURATION" ||
                      (line.name == "TRIGGER" && !line.parameters.contains("VALUE=DATE-TIME"));
    if (span && isSpanTooLong(line.value))
        return QStringLiteral("%1 a span longer than libical holds (%2), at most %3 days")
            .arg(QString::fromLatin1(line.name), QString::fromLatin1(line.value))
            .arg(INT_MAX / 86400);
    if (span || !holdsMoments(line.name))
        return {};
    for (const QByteArray &item : line.value.split(','))
        for (const QByteArray &part : item.split('/'))
            if (isMissingMoment(part))
                return QStringLiteral("%1 a day or time that does not exist (%2)")
                    .arg(QString::fromLatin1(line.name), QString::fromLatin1(part));
    return {};
}

// The components held to the limits of one: each is read whole by libical.
bool isItem(QByteArrayView component)
{
    return is(component, "VEVENT") || is(component, "VTODO") || is(component, "VTIMEZONE");
}

// The index of the first line of bytes that is not UTF-8.
qsizetype firstLineNotUtf8(QByteArrayView bytes)
{
    qsizetype number = 0;
    for (qsizetype at = 0; at < bytes.size(); ++number) {
        qsizetype end = bytes.indexOf('\n', at);
        if (end < 0)
            end = bytes.size();
        if (!UserText::fromUtf8(bytes.sliced(at, end - at)))
            return number;
        at = end + 1;
    }
    return 0;
}

} // namespace

QString problem(const QByteArray &bytes)
{
    if (bytes.size() > maxFileBytes)
        return QStringLiteral("it is larger than %1 MiB, more than Chimewell reads of a calendar")
            .arg(maxFileBytes >> 20);
    const QByteArrayView all(bytes);
    qsizetype lineNumber = 0;
    qsizetype unfoldedNumber = 0;
    QByteArray unfolded;
    bool keep = false; // whether the line being unfolded is one to check
    // UTF-8 is checked on the unfolded text, a megabyte at a time: a calendar may fold a
    // line inside a character, and unfolding joins it again.
    QByteArray text;
    QList<qsizetype> textLines; // the file's line number of each line of `text`
    const auto checkText = [&]() -> QString {
        if (!isAscii(text) && !UserText::fromUtf8(text))
            return QStringLiteral("its line %1 is not UTF-8 text, which Chimewell takes as typed")
                .arg(textLines.value(firstLineNotUtf8(text), lineNumber));
        text.clear();
        textLines.clear();
        return {};
    };
    // The event, to-do or time zone being read: where it began, and how much it holds.
    qsizetype itemStart = -1, itemLine = 0, itemEntries = 0;
    int zoneRules = 0;
    QByteArray itemName;
    QByteArray unfoldedName;
    int zoneDepth = 0;
    // The outermost component not yet ended, for a file cut short.
    int depth = 0;
    qsizetype openLine = 0;
    QByteArray openName;
    const auto checkUnfolded = [&]() -> QString {
        if (!keep)
            return {};
        const QString problem = lineProblem(split(unfolded), zoneDepth > 0);
        return problem.isEmpty()
                   ? problem
                   : QStringLiteral("its line %1 gives %2").arg(unfoldedNumber).arg(problem);
    };
    for (qsizetype at = 0; at < all.size();) {
        ++lineNumber;
        qsizetype end = all.indexOf('\n', at);
        if (end < 0)
            end = all.size();
        QByteArrayView line = all.sliced(at, end - at);
        if (line.endsWith('\r'))
            line.chop(1);
        if (line.size() > maxLineBytes)
            return QStringLiteral("its line %1 is longer than %2 KiB, more than Chimewell reads "
                                  "of a line (calendars fold theirs at 75 bytes)")
                .arg(lineNumber)
                .arg(maxLineBytes >> 10);
        if (line.contains('\0'))
            return QStringLiteral("its line %1 holds a NUL byte, which iCalendar text never "
                                  "holds")
                .arg(lineNumber);
        if (line.startsWith(' ') || line.startsWith('\t')) {
            text += line.sliced(1);
        } else {
            if (text.size() >= (1 << 20))
                if (const QString problem = checkText(); !problem.isEmpty())
                    return problem;
            if (!textLines.isEmpty())
                text += '\n';
            text += line;
            textLines.append(lineNumber);
        }
        at = end + 1;
        if (itemStart >= 0 && at - itemStart > maxItemBytes)
            return QStringLiteral("its %1 from line %2 is larger than %3 MiB, more than "
                                  "Chimewell reads of one")
                .arg(QString::fromLatin1(itemName))
                .arg(itemLine)
                .arg(maxItemBytes >> 20);

        if (line.startsWith(' ') || line.startsWith('\t')) {
            if (keep)
                unfolded += line.sliced(1);
            continue;
        }
        if (const QString problem = checkUnfolded(); !problem.isEmpty())
            return problem;
        // libical makes a property of each date of a list.
        if (unfoldedName == "RDATE" || unfoldedName == "EXDATE")
            itemEntries += unfolded.count(',');
        if (zoneDepth > 0 && unfoldedName == "RRULE" && !unfolded.toUpper().contains("UNTIL=") &&
            !unfolded.toUpper().contains("COUNT=") && ++zoneRules > maxZoneRules)
            return QStringLiteral("its VTIMEZONE from line %1 has more than %2 change rules "
                                  "without an end, more than Chimewell reads of one")
                .arg(itemLine)
                .arg(maxZoneRules);
        if (itemStart >= 0 && ++itemEntries > maxItemEntries)
            return QStringLiteral("its %1 from line %2 holds more than %3 lines and dates, more "
                                  "than Chimewell reads of one")
                .arg(QString::fromLatin1(itemName))
                .arg(itemLine)
                .arg(maxItemEntries);
        const QByteArrayView name = nameOf(line);
        keep = isChecked(name);
        unfoldedName = keep ? name.toByteArray().toUpper() : QByteArray();
        if (keep) {
            unfolded = line.toByteArray();
            unfoldedNumber = lineNumber;
        }
        const bool begins = is(name, "BEGIN");
        if (!begins && !is(name, "END"))
            continue;
        const qsizetype colon = line.indexOf(':');
        const QByteArrayView component =
            colon < 0 ? QByteArrayView() : line.sliced(colon + 1).trimmed();
        if (begins && depth++ == 0) {
            openLine = lineNumber;
            openName = component.toByteArray();
        } else if (!begins) {
            depth = std::max(depth - 1, 0);
        }
        if (is(component, "VTIMEZONE"))
            zoneDepth = begins ? zoneDepth + 1 : std::max(zoneDepth - 1, 0);
        if (begins && isItem(component)) {
            itemStart = at;
            itemLine = lineNumber;
            itemName = component.toByteArray().toUpper();
            itemEntries = 0;
            zoneRules = 0;
        } else if (!begins && isItem(component)) {
            itemStart = -1;
        }
    }
    if (const QString problem = checkText(); !problem.isEmpty())
        return problem;
    if (const QString problem = checkUnfolded(); !problem.isEmpty())
        return problem;
    if (depth > 0)
        return QStringLiteral("it ends at its line %1 without END:%2 for the BEGIN:%2 of its "
                              "line %3: the file is cut short")
            .arg(lineNumber)
            .arg(QString::fromUtf8(openName))
            .arg(openLine);
    return {};
}

} // namespace CalendarTextCheck
