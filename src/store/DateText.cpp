#include "DateText.h"

#include "Moment.h"

#include <QRegularExpression>

namespace DateText {

namespace {

QString twoDigits(int value)
{
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

// Two-digit years 00..29 are read as 2000..2029, 30..99 as 1930..1999.
int fullYear(int year, qsizetype digits)
{
    if (digits > 2)
        return year;
    return year < 30 ? 2000 + year : 1900 + year;
}

const QRegularExpression &dateExpression()
{
    static const QRegularExpression re(QStringLiteral(R"(^(\d{1,2})/(\d{1,2})/(\d{1,4})$)"));
    return re;
}

const QRegularExpression &timeExpression()
{
    static const QRegularExpression re(
        QStringLiteral(R"(^(\d{1,2}):(\d{1,2})(?::(\d{1,2}))?\s*([AaPp][Mm])?$)"));
    return re;
}

} // namespace

QString dateText(QDate date)
{
    return QStringLiteral("%1/%2/%3").arg(date.month()).arg(date.day()).arg(date.year());
}

QString generalDateText(const QDateTime &moment)
{
    const QTime time = moment.time();
    if (time == QTime(0, 0))
        return dateText(moment.date());
    const int hour12 = time.hour() % 12 == 0 ? 12 : time.hour() % 12;
    return QStringLiteral("%1 %2:%3:%4 %5")
        .arg(dateText(moment.date()))
        .arg(hour12)
        .arg(twoDigits(time.minute()), twoDigits(time.second()),
             time.hour() < 12 ? QStringLiteral("AM") : QStringLiteral("PM"));
}

QString format(const QDateTime &moment, const QString &pattern)
{
    const QString upper = pattern.toUpper();
    const bool twelveHour = upper.contains(QLatin1String("AMPM")) ||
                            upper.contains(QLatin1String("AM/PM"));
    const QDate date = moment.date();
    const QTime time = moment.time();
    const QString half = time.hour() < 12 ? QStringLiteral("AM") : QStringLiteral("PM");

    static const struct {
        QLatin1String token;
        int kind;
    } tokens[] = {{QLatin1String("AM/PM"), 0}, {QLatin1String("AMPM"), 0},
                  {QLatin1String("YYYY"), 1},  {QLatin1String("YY"), 2},
                  {QLatin1String("MM"), 3},    {QLatin1String("DD"), 4},
                  {QLatin1String("HH"), 5},    {QLatin1String("NN"), 6},
                  {QLatin1String("SS"), 7}};

    QString out;
    for (qsizetype i = 0; i < upper.size();) {
        bool matched = false;
        for (const auto &t : tokens) {
            if (!QStringView(upper).mid(i).startsWith(t.token))
                continue;
            switch (t.kind) {
            case 0: out += half; break;
            case 1: out += QString::number(date.year()).rightJustified(4, QLatin1Char('0')); break;
            case 2: out += twoDigits(date.year() % 100); break;
            case 3: out += twoDigits(date.month()); break;
            case 4: out += twoDigits(date.day()); break;
            case 5:
                out += twoDigits(twelveHour ? (time.hour() % 12 == 0 ? 12 : time.hour() % 12)
                                            : time.hour());
                break;
            case 6: out += twoDigits(time.minute()); break;
            case 7: out += twoDigits(time.second()); break;
            }
            i += t.token.size();
            matched = true;
            break;
        }
        if (!matched)
            out += pattern.at(i++);
    }
    return out;
}

QString format(const QString &text, const QString &pattern)
{
    const auto moment = read(text);
    return moment ? format(*moment, pattern) : QString();
}

std::optional<QDate> readDate(const QString &text)
{
    const auto m = dateExpression().match(text.trimmed());
    if (!m.hasMatch())
        return std::nullopt;
    const QDate date(fullYear(m.captured(3).toInt(), m.captured(3).size()), m.captured(1).toInt(),
                     m.captured(2).toInt());
    if (!date.isValid())
        return std::nullopt;
    return date;
}

std::optional<QTime> readTime(const QString &text)
{
    const auto m = timeExpression().match(text.trimmed());
    if (!m.hasMatch())
        return std::nullopt;
    int hour = m.captured(1).toInt();
    const int minute = m.captured(2).toInt();
    const int second = m.captured(3).isEmpty() ? 0 : m.captured(3).toInt();
    const QString half = m.captured(4).toUpper();
    if (!half.isEmpty()) {
        if (hour < 1 || hour > 12)
            return std::nullopt;
        hour = hour % 12 + (half == QLatin1String("PM") ? 12 : 0);
    }
    const QTime time(hour, minute, second);
    if (!time.isValid())
        return std::nullopt;
    return time;
}

std::optional<QDateTime> read(const QString &text)
{
    const QString trimmed = text.trimmed();
    if (const auto date = readDate(trimmed))
        return moment(*date);
    if (const auto time = readTime(trimmed))
        return moment(zeroDate(), *time);
    const qsizetype blank = trimmed.indexOf(QLatin1Char(' '));
    if (blank < 0)
        return std::nullopt;
    const auto date = readDate(trimmed.left(blank));
    const auto time = readTime(trimmed.mid(blank + 1));
    if (!date || !time)
        return std::nullopt;
    return moment(*date, *time);
}

} // namespace DateText
