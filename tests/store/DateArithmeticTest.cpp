/*
 * Tests of the date helpers the store relies on. DateText writes moments through MM/DD/YYYY-style
 * patterns, writes the program's own date texts, and reads text and ISO dates back. CalendarMath
 * adds counts of a unit letter to a moment and counts whole minutes between two moments.
 * IntervalUnit maps the codes 1 to 6 to those unit letters or to labels. moment() builds the
 * QDateTime that the date tests feed in.
 */
#include "store/CalendarMath.h"
#include "store/DateText.h"
#include "store/IntervalUnit.h"
#include "store/Moment.h"

#include <gtest/gtest.h>

namespace {

// The shared moment, 2004-12-25 at 20:05, used by the pattern and general-date checks.
const QDateTime dentist = moment(QDate(2004, 12, 25), QTime(20, 5));

// Pattern letters are read without regard to case ("hh:nn am/pm" gives the same as "HH:NN AMPM");
// HH alone gives the 24-hour hour, and with AMPM the 12-hour one.
TEST(DateText, PatternsOnAMoment)
{
    const struct {
        const char *pattern;
        const char *expected;
    } cases[] = {
        {"MM/DD/YYYY", "12/25/2004"},     {"MM/DD/YY", "12/25/04"},
        {"HH:NN AMPM", "08:05 PM"},       {"HH:NN", "20:05"},
        {"HH:NN:SS", "20:05:00"},         {"hh:nn am/pm", "08:05 PM"},
        {"HH:NN:SS AMPM", "08:05:00 PM"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(DateText::format(dentist, QString::fromLatin1(c.pattern)),
                  QLatin1String(c.expected))
            << c.pattern;
    // Noon and midnight on the twelve-hour dial.
    EXPECT_EQ(
        DateText::format(moment(QDate(2005, 1, 5), QTime(12, 30)), QStringLiteral("HH:NN AMPM")),
        QLatin1String("12:30 PM"));
    // Hour 0 shows as 12 on the twelve-hour dial: 00:05 gives "12:05 AM".
    EXPECT_EQ(
        DateText::format(moment(QDate(2005, 1, 5), QTime(0, 5)), QStringLiteral("HH:NN AMPM")),
        QLatin1String("12:05 AM"));
}

// The manager's padded date is the pattern's, at both ends of the years a store holds.
TEST(DateText, PaddedDateTextIsThePatterns)
{
    // Years 1, 999 and 9999 test the four-digit padding of the year; the last check pins year 1 to
    // "0001".
    for (const QDate date : {QDate(2005, 1, 5), QDate(2004, 12, 25), QDate(1, 1, 1),
                             QDate(999, 9, 9), QDate(9999, 12, 31)})
        EXPECT_EQ(DateText::paddedDateText(date),
                  DateText::format(moment(date), QStringLiteral("MM/DD/YYYY")))
            << date.toString(Qt::ISODate).toStdString();
    EXPECT_EQ(DateText::paddedDateText(QDate(1, 1, 1)), QLatin1String("01/01/0001"));
}

// Month and day drop their leading zeros but the year stays at four digits: 30-03-05 gives
// "3/5/0030". A negative year is written with its sign, and an invalid date gives "0/0/0".
TEST(DateText, DateTextHasNoLeadingZerosAndNoMidnight)
{
    EXPECT_EQ(DateText::dateText(QDate(2005, 1, 5)), QLatin1String("1/5/2005"));
    EXPECT_EQ(DateText::dateText(QDate(2004, 12, 25)), QLatin1String("12/25/2004"));
    EXPECT_EQ(DateText::dateText(QDate(1, 1, 1)), QLatin1String("1/1/0001"));
    EXPECT_EQ(DateText::dateText(QDate(30, 3, 5)), QLatin1String("3/5/0030"));
    EXPECT_EQ(DateText::dateText(QDate(9999, 12, 31)), QLatin1String("12/31/9999"));
    EXPECT_EQ(DateText::dateText(QDate(-44, 3, 15)), QLatin1String("3/15/-44"));
    EXPECT_EQ(DateText::dateText(QDate()), QLatin1String("0/0/0"));
    EXPECT_EQ(DateText::generalDateText(moment(QDate(2005, 1, 5))), QLatin1String("1/5/2005"));
    // generalDateText leaves out the time at midnight; otherwise it adds an unpadded hour with
    // seconds and AM/PM: 20:05 gives "8:05:00 PM".
    EXPECT_EQ(DateText::generalDateText(dentist), QLatin1String("12/25/2004 8:05:00 PM"));
}

// Stored dates read as Qt reads ISO dates, the common form and every other alike.
TEST(DateText, ReadsStoredDatesAsQtReadsIsoDates)
{
    // The inputs include invalid months and days, a 29 February in a non-leap year, signs, wrong
    // separators, the empty string and non-ASCII digits. Each must match QDate::fromString with
    // Qt::ISODate, whatever that gives.
    for (const char *text :
         {"2026-12-05", "2024-02-29", "2026-02-29", "2026-12-31", "2027-01-01", "0001-01-01",
          "0000-01-01", "9999-12-31", "2026-13-01", "2026-00-10", "2026-12-32", "2026-1-05",
          "2026/12/05", "+2026-12-05", "-044-03-15", "12/05/2026", "2026-12-0x", "", "2026",
          "٢٠٢٦-١٢-٠٥"}) {
        const QString stored = QString::fromUtf8(text);
        EXPECT_EQ(DateText::readIsoDate(stored), QDate::fromString(stored, Qt::ISODate)) << text;
    }
    // The UTF-16 literal overload reads the same as the QString one.
    EXPECT_EQ(DateText::readIsoDate(u"2026-12-05"), QDate(2026, 12, 5));
}

// A date written is the date read back, whatever its year: a year of fewer than four digits
// is written with its zeros, never taken for a two-digit year of this century or the last.
TEST(DateText, EveryYearReadsBackAsWritten)
{
    // Years 29/30, 1929/1930 and 2029/2030 sit at the turn where a two-digit year "30" reads as
    // 1930 (see the "3/1/30" case below). Writing year 30 as "0030" must therefore read back as
    // year 30.
    for (const int year : {1, 9, 10, 29, 30, 99, 100, 999, 1000, 1929, 1930, 2029, 2030, 9999}) {
        const QDate date(year, 3, 5);
        EXPECT_EQ(DateText::readDate(DateText::dateText(date)), date) << year;
        EXPECT_EQ(DateText::readDate(DateText::paddedDateText(date)), date) << year;
        EXPECT_EQ(DateText::read(DateText::generalDateText(moment(date, QTime(20, 5))))->date(),
                  date)
            << year;
    }
}

// format(text, pattern) reads the text and writes it back in the pattern; an empty result means
// the text could not be read.
TEST(DateText, ReadsTheAcceptedFormsAndRefusesTheRest)
{
    const struct {
        const char *text;
        const char *pattern;
        const char *expected; // empty: unreadable
    } cases[] = {
        {"08:00 PM", "HH:NN", "20:00"},
        {"8:05 pm", "HH:NN", "20:05"},
        {"12:00 AM", "HH:NN", "00:00"},
        {"12:59 PM", "HH:NN", "12:59"},
        {"08:00:00 PM", "HH:NN:SS", "20:00:00"},
        {"20:05", "HH:NN AMPM", "08:05 PM"},
        {"12/25/04", "MM/DD/YYYY", "12/25/2004"},
        {"1/5/2031", "MM/DD/YYYY", "01/05/2031"},
        {"3/1/30", "MM/DD/YYYY", "03/01/1930"},
        {"3/5/0030", "MM/DD/YYYY", "03/05/0030"},
        {"3/5/0000", "MM/DD/YYYY", ""}, // no year 0 in the calendar
        {"12/25/2004 08:05 PM", "MM/DD/YYYY HH:NN", "12/25/2004 20:05"},
        {"2/29/2005", "MM/DD/YYYY", ""},
        // A year of two or four digits: "040" is neither 1940 nor the year 40.
        {"1/5/0040", "MM/DD/YYYY", "01/05/0040"},
        {"1/5/040", "MM/DD/YYYY", ""},
        {"1/5/5", "MM/DD/YYYY", ""},
        {"13:00 PM", "HH:NN", ""},
        {"25:00", "HH:NN", ""},
        {"noon", "HH:NN", ""},
        {"", "HH:NN", ""},
    };
    // Each case must give exactly its expected text, with the input text in the failure message.
    for (const auto &c : cases)
        EXPECT_EQ(DateText::format(QString::fromLatin1(c.text), QString::fromLatin1(c.pattern)),
                  QLatin1String(c.expected))
            << c.text;
    // A time alone lies on the zero date.
    EXPECT_EQ(DateText::read(QStringLiteral("08:00 AM"))->date(), zeroDate());
}

// Adding months or years keeps the day where it can and otherwise clamps it to the month's last
// day. So 31 January plus one month is 28 February 2005, and plus two is 31 March, counted from
// the start rather than chained. Likewise 29 February 2004 plus one year is 28 February 2005.
TEST(CalendarMath, AddsUnitsTheCalendarWay)
{
    const struct {
        QDateTime from;
        const char *unit;
        qint64 count;
        QDateTime expected;
    } cases[] = {
        {moment(QDate(2005, 1, 31)), "m", 1, moment(QDate(2005, 2, 28))},
        {moment(QDate(2005, 1, 31)), "m", 2, moment(QDate(2005, 3, 31))},
        {moment(QDate(2004, 1, 31), QTime(7, 0)), "m", 1, moment(QDate(2004, 2, 29), QTime(7, 0))},
        {moment(QDate(2004, 2, 29)), "yyyy", 1, moment(QDate(2005, 2, 28))},
        {moment(QDate(2004, 12, 31), QTime(23, 59)), "n", 1, moment(QDate(2005, 1, 1))},
        {moment(QDate(2004, 12, 31), QTime(23, 0)), "h", 2, moment(QDate(2005, 1, 1), QTime(1, 0))},
        {moment(QDate(2004, 2, 28)), "d", 1, moment(QDate(2004, 2, 29))},
        {moment(QDate(2004, 12, 25)), "ww", 2, moment(QDate(2005, 1, 8))},
    };
    for (const auto &c : cases)
        EXPECT_EQ(CalendarMath::addUnits(c.from, QString::fromLatin1(c.unit), c.count), c.expected)
            << c.unit << " " << c.count;
    // A unit letter outside the known set gives an invalid QDateTime instead of a moved one.
    EXPECT_FALSE(CalendarMath::addUnits(dentist, QStringLiteral("q"), 1).isValid());
}

// Seconds are dropped from both moments before subtracting: 10:00:59 to 10:00 is 0, and 10:00 to
// 10:01:59 is 1. The result is negative when the second moment is earlier, as in one day back
// giving -1440.
TEST(CalendarMath, MinuteDifferenceDropsSeconds)
{
    const QDate day(2005, 1, 5);
    EXPECT_EQ(
        CalendarMath::minuteDifference(moment(day, QTime(10, 0, 59)), moment(day, QTime(10, 0))),
        0);
    EXPECT_EQ(
        CalendarMath::minuteDifference(moment(day, QTime(10, 0)), moment(day, QTime(10, 1, 59))),
        1);
    EXPECT_EQ(CalendarMath::minuteDifference(moment(day, QTime(23, 59)), moment(day.addDays(1))),
              1);
    EXPECT_EQ(CalendarMath::minuteDifference(moment(day.addDays(1)), moment(day)), -1440);
}

// Codes 1 to 6 give the unit letters that CalendarMath::addUnits takes above, or with a second
// argument the matching labels.
TEST(IntervalUnit, LettersAndLabels)
{
    const char *letters[] = {"n", "h", "d", "ww", "m", "yyyy"};
    const char *labels[] = {"Minute(s)", "Hour(s)", "Day(s)", "Week(s)", "Month(s)", "Year(s)"};
    for (int code = 1; code <= 6; ++code) {
        EXPECT_EQ(IntervalUnit(code), QLatin1String(letters[code - 1]));
        EXPECT_EQ(IntervalUnit(code, true), QLatin1String(labels[code - 1]));
    }
    // Any second argument asks for the label, whatever it holds.
    EXPECT_EQ(IntervalUnit(5, false), QLatin1String("Month(s)"));
    // Codes outside 1 to 6, here 7 and 0, give an empty string in both forms.
    EXPECT_EQ(IntervalUnit(7), QString());
    EXPECT_EQ(IntervalUnit(0, true), QString());
}

} // namespace
