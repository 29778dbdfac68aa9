/*
 * Reads and writes the program's month-first date and time texts. dateText and paddedDateText
 * build their digits directly. format compiles each pattern once per thread into tokens and then
 * fills them, and hourMinute and hourMinuteAmPm look up texts made once for each minute of the
 * day. The readers try cheap fixed forms before regular expressions: readTime tries the written
 * "08:05 PM" form first, and read tries a date, then a time, then a date and time separated by a
 * blank.
 */
#include "DateText.h"

#include "Moment.h"

#include <QHash>
#include <QList>
#include <QRegularExpression>
#include <charconv>

namespace DateText {

namespace {

QString twoDigits(int value)
{
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

// Two-digit years 00..29 are read as 2000..2029, 30..99 as 1930..1999.
int fullYear(int year, qsizetype digits)
{
    // A four-digit year is taken as written, even 0030, so only two-digit years are mapped.
    if (digits == 4)
        return year;
    return year < 30 ? 2000 + year : 1900 + year;
}

const QRegularExpression &dateExpression()
{
    static const QRegularExpression re(
        QStringLiteral(R"(^(\d{1,2})/(\d{1,2})/(\d{2}|\d{4})$)"));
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
    // Written directly: every row of a listing and every alert key asks for it.
    int year = 0, month = 0, day = 0;
    date.getDate(&year, &month, &day);
    // Each to_chars call writes into a window of at most 12 characters, and the three parts fit in
    // the buffer.
    char text[3 * 12];
    char *end = std::to_chars(text, text + 12, month).ptr;
    *end++ = '/';
    end = std::to_chars(end, end + 12, day).ptr;
    *end++ = '/';
    // Four digits always: the year 30 written "30" would be read back as 1930.
    for (int place = 1000; place > 1 && year > 0 && year < place; place /= 10)
        *end++ = '0';
    // The zeros added before the year pad it to four digits: year 30 gets two from places 1000 and
    // 100 and becomes "0030", while 2005 gets none.
    end = std::to_chars(end, end + 12, year).ptr;
    return QString::fromLatin1(text, end - text);
}

QString paddedDateText(QDate date)
{
    int year = 0, month = 0, day = 0;
    date.getDate(&year, &month, &day);
    // The fixed digit layout below holds only four-digit years; years outside 0..9999 go through
    // format instead.
    if (year < 0 || year > 9999)
        return format(moment(date), QStringLiteral("MM/DD/YYYY"));
    const char text[] = {
        char('0' + month / 10),  char('0' + month % 10),      '/',
        char('0' + day / 10),    char('0' + day % 10),        '/',
        char('0' + year / 1000), char('0' + year / 100 % 10), char('0' + year / 10 % 10),
        char('0' + year % 10)};
    return QString::fromLatin1(text, sizeof text);
}

QString generalDateText(const QDateTime &moment)
{
    const QTime time = moment.time();
    // At exactly midnight only the date is written, so "1/5/2005" rather than "1/5/2005 12:00:00
    // AM".
    if (time == QTime(0, 0))
        return dateText(moment.date());
    // Hour 0 shows as 12 and hour 13 as 1.
    const int hour12 = time.hour() % 12 == 0 ? 12 : time.hour() % 12;
    return QStringLiteral("%1 %2:%3:%4 %5")
        .arg(dateText(moment.date()))
        .arg(hour12)
        .arg(twoDigits(time.minute()), twoDigits(time.second()),
             time.hour() < 12 ? QStringLiteral("AM") : QStringLiteral("PM"));
}

namespace {

enum class Token { Literal, Half, Year4, Year2, Month, Day, Hour, Minute, Second };

struct Piece {
    Token token;
    QChar literal;
};

struct CompiledPattern {
    QList<Piece> pieces;
    bool twelveHour = false;
};

// Turns a pattern into a list of tokens and literal characters. Matching runs on an uppercased
// copy, while literals are copied from the original text.
CompiledPattern compile(const QString &pattern)
{
    static const struct {
        QLatin1String text;
        Token token;
    } tokens[] = {{QLatin1String("AM/PM"), Token::Half}, {QLatin1String("AMPM"), Token::Half},
                  {QLatin1String("YYYY"), Token::Year4}, {QLatin1String("YY"), Token::Year2},
                  {QLatin1String("MM"), Token::Month},   {QLatin1String("DD"), Token::Day},
                  {QLatin1String("HH"), Token::Hour},    {QLatin1String("NN"), Token::Minute},
                  {QLatin1String("SS"), Token::Second}};
    CompiledPattern compiled;
    const QString upper = pattern.toUpper();
    for (qsizetype i = 0; i < upper.size();) {
        bool matched = false;
        for (const auto &t : tokens) {
            if (!QStringView(upper).mid(i).startsWith(t.text))
                continue;
            compiled.pieces.append({t.token, QChar()});
            // One AM/PM anywhere in the pattern makes every HH in it a 12-hour field.
            compiled.twelveHour |= t.token == Token::Half;
            i += t.text.size();
            matched = true;
            break;
        }
        // Any character that starts no token is kept as a literal, so a lone "M" or "Y" is printed
        // as that letter.
        if (!matched)
            compiled.pieces.append({Token::Literal, pattern.at(i++)});
    }
    return compiled;
}

// Patterns are few and used again and again: each is read once.
const CompiledPattern &compiled(const QString &pattern)
{
    // The cache is per thread, so it needs no locking; every distinct pattern text stays cached.
    thread_local QHash<QString, CompiledPattern> cache;
    auto it = cache.constFind(pattern);
    if (it == cache.constEnd())
        it = cache.insert(pattern, compile(pattern));
    return *it;
}

void appendTwoDigits(QString &out, int value)
{
    // Only the last two digits are written: year 2005 % 100 gives "05", and 123 would give "23".
    out += QChar(u'0' + value / 10 % 10);
    out += QChar(u'0' + value % 10);
}

} // namespace

QString format(const QDateTime &moment, const QString &pattern)
{
    const CompiledPattern &c = compiled(pattern);
    int year = 0, month = 0, day = 0;
    moment.date().getDate(&year, &month, &day);
    const int msecs = moment.time().msecsSinceStartOfDay();
    const int hour = msecs / 3600000;
    const int hour12 = hour % 12 == 0 ? 12 : hour % 12;

    QString out;
    out.reserve(c.pieces.size() * 2);
    for (const Piece &piece : c.pieces) {
        switch (piece.token) {
        case Token::Literal: out += piece.literal; break;
        case Token::Half: out += hour < 12 ? QLatin1String("AM") : QLatin1String("PM"); break;
        // The year is padded to four digits, so year 30 gives "0030"; years above 9999 come out
        // longer.
        case Token::Year4: out += QString::number(year).rightJustified(4, QLatin1Char('0')); break;
        case Token::Year2: appendTwoDigits(out, year % 100); break;
        case Token::Month: appendTwoDigits(out, month); break;
        case Token::Day: appendTwoDigits(out, day); break;
        case Token::Hour: appendTwoDigits(out, c.twelveHour ? hour12 : hour); break;
        case Token::Minute: appendTwoDigits(out, msecs / 60000 % 60); break;
        case Token::Second: appendTwoDigits(out, msecs / 1000 % 60); break;
        }
    }
    return out;
}

QString format(const QString &text, const QString &pattern)
{
    const auto moment = read(text);
    // Text that read cannot parse gives empty text, not a formatted zero moment.
    return moment ? format(*moment, pattern) : QString();
}

namespace {

struct MinuteTexts {
    // Indexed by minute of the day, 0..1439. The tables are filled on first use by the static in
    // minuteTexts.
    QString amPm[1440];
    QString plain[1440];
    MinuteTexts()
    {
        for (int m = 0; m < 1440; ++m) {
            const QDateTime at = moment(zeroDate(), QTime(m / 60, m % 60));
            amPm[m] = format(at, QStringLiteral("HH:NN AMPM"));
            plain[m] = format(at, QStringLiteral("HH:NN"));
        }
    }
};

const MinuteTexts &minuteTexts()
{
    static const MinuteTexts texts;
    return texts;
}

} // namespace

const QString &hourMinuteAmPm(QTime time)
{
    // Seconds are dropped by the integer division: 20:05:59 maps to index 1205, "08:05 PM".
    return minuteTexts().amPm[time.msecsSinceStartOfDay() / 60000];
}

const QString &hourMinute(QTime time)
{
    return minuteTexts().plain[time.msecsSinceStartOfDay() / 60000];
}

std::optional<QDate> readDate(const QString &text)
{
    // Day and month ranges are checked by QDate itself, so 2/30/2005 is rejected.
    const auto m = dateExpression().match(text.trimmed());
    if (!m.hasMatch())
        return std::nullopt;
    const QDate date(fullYear(m.captured(3).toInt(), m.captured(3).size()), m.captured(1).toInt(),
                     m.captured(2).toInt());
    if (!date.isValid())
        return std::nullopt;
    return date;
}

// The form the program writes, "08:05 PM", read without the general expression: the
// month fill and the timer read it for every alert.
std::optional<QTime> readWrittenTime(const QString &text)
{
    // A non-digit character gives a value outside 0..9, negative or larger, so one range test
    // covers both cases. The caller guarantees eight characters.
    const auto digit = [&text](int i) { return text.at(i).unicode() - '0'; };
    for (int i : {0, 1, 3, 4})
        if (digit(i) < 0 || digit(i) > 9)
            return std::nullopt;
    const QChar half = text.at(6).toUpper();
    if (text.at(2) != QLatin1Char(':') || text.at(5) != QLatin1Char(' ') ||
        (half != QLatin1Char('A') && half != QLatin1Char('P')) ||
        text.at(7).toUpper() != QLatin1Char('M'))
        return std::nullopt;
    const int hour = digit(0) * 10 + digit(1);
    const int minute = digit(3) * 10 + digit(4);
    if (hour < 1 || hour > 12 || minute > 59)
        return std::nullopt;
    // 12 AM maps to hour 0, 12 PM to 12, and 08 PM to 20.
    return QTime(hour % 12 + (half == QLatin1Char('P') ? 12 : 0), minute);
}

std::optional<QTime> readTime(const QString &text)
{
    // Only eight-character text can be the written form; anything else, or a failed fast read,
    // falls to the expression.
    if (text.size() == 8)
        if (const auto time = readWrittenTime(text))
            return time;
    const auto m = timeExpression().match(text.trimmed());
    if (!m.hasMatch())
        return std::nullopt;
    int hour = m.captured(1).toInt();
    const int minute = m.captured(2).toInt();
    const int second = m.captured(3).isEmpty() ? 0 : m.captured(3).toInt();
    const QString half = m.captured(4).toUpper();
    if (!half.isEmpty()) {
        // With AM or PM the hour must be 1..12, so "13:00 PM" is rejected. Without them, QTime
        // accepts 0..23.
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
    // Splits at the first blank: "1/5/2005 8:05 PM" gives the date "1/5/2005" and the time "8:05
    // PM".
    const qsizetype blank = trimmed.indexOf(QLatin1Char(' '));
    if (blank < 0)
        return std::nullopt;
    const auto date = readDate(trimmed.left(blank));
    const auto time = readTime(trimmed.mid(blank + 1));
    if (!date || !time)
        return std::nullopt;
    return moment(*date, *time);
}

QDate readIsoDate(QStringView text)
{
    const auto digit = [&](qsizetype i) { return text[i].unicode() - u'0'; };
    const auto isDigit = [&](qsizetype i) { return unsigned(digit(i)) <= 9; };
    // The common ten-character form is built from its digits directly; every other text is handed
    // to QDate::fromString.
    if (text.size() == 10 && text[4] == u'-' && text[7] == u'-' && isDigit(0) && isDigit(1) &&
        isDigit(2) && isDigit(3) && isDigit(5) && isDigit(6) && isDigit(8) && isDigit(9))
        return QDate(digit(0) * 1000 + digit(1) * 100 + digit(2) * 10 + digit(3),
                     digit(5) * 10 + digit(6), digit(8) * 10 + digit(9));
    return QDate::fromString(text, Qt::ISODate);
}

} // namespace DateText
