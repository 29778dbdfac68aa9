// Any text as a date, a time, both, or a stored date. What is read is valid, is what the
// text's own ASCII digits say, and reads back from the texts the program writes for it;
// a stored date reads as QDate::fromString reads ISO dates.
#include "FuzzCheck.h"
#include "store/DateText.h"
#include "store/Moment.h"

#include <cstddef>
#include <cstdint>

namespace {

// The numbers of a text written month/day/year, read without the reader's expression.
QList<int> asciiNumbers(const QString &text, QChar separator)
{
    QList<int> numbers;
    for (const QString &part : text.split(separator)) {
        int number = 0;
        for (QChar c : part) {
            if (c < QLatin1Char('0') || c > QLatin1Char('9'))
                return {};
            number = number * 10 + (c.unicode() - u'0');
        }
        numbers << number;
    }
    return numbers;
}

bool onlyAsciiDigits(const QString &text)
{
    for (QChar c : text)
        if (c.isDigit() && (c < QLatin1Char('0') || c > QLatin1Char('9')))
            return false;
    return true;
}

void checkDate(const QString &text)
{
    const auto date = DateText::readDate(text);
    if (!date)
        return;
    FUZZ_CHECK(date->isValid());
    const QList<int> numbers = asciiNumbers(text.trimmed(), QLatin1Char('/'));
    FUZZ_CHECK(numbers.size() == 3);
    FUZZ_CHECK(numbers.at(0) == date->month() && numbers.at(1) == date->day());
    FUZZ_CHECK(numbers.at(2) == date->year() || numbers.at(2) == date->year() % 100);
    // The date text has a four-digit year from the year 1000 on.
    if (date->year() >= 1000)
        FUZZ_CHECK(DateText::readDate(DateText::dateText(*date)) == date);
    FUZZ_CHECK(DateText::readDate(DateText::paddedDateText(*date)) == date);
}

void checkTime(const QString &text)
{
    const auto time = DateText::readTime(text);
    if (!time)
        return;
    FUZZ_CHECK(time->isValid() && time->msec() == 0);
    FUZZ_CHECK(onlyAsciiDigits(text));
    const QDateTime at = moment(zeroDate(), *time);
    FUZZ_CHECK(DateText::readTime(DateText::format(at, QStringLiteral("HH:NN:SS AM/PM"))) == time);
    FUZZ_CHECK(DateText::readTime(DateText::format(at, QStringLiteral("HH:NN:SS"))) == time);
    FUZZ_CHECK(DateText::readTime(DateText::hourMinuteAmPm(*time)) ==
               QTime(time->hour(), time->minute()));
}

void checkMoment(const QString &text)
{
    const auto at = DateText::read(text);
    if (!at)
        return;
    FUZZ_CHECK(at->isValid() && at->time().msec() == 0);
    FUZZ_CHECK(onlyAsciiDigits(text));
    if (at->date().year() >= 1000)
        FUZZ_CHECK(DateText::read(DateText::generalDateText(*at)) == at);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    checkDate(text);
    checkTime(text);
    checkMoment(text);
    FUZZ_CHECK(DateText::readIsoDate(text) == QDate::fromString(text, Qt::ISODate));
    return 0;
}
