/*
 * Feeds small calendars to CalendarReader::read and checks the exact text with which
 * CalendarTextCheck refuses them: values outside the ranges libical holds, days that do not exist,
 * time zones whose rules would take long to expand, bytes that are not text, and lines, items or
 * files past the size limits. Each case is built with calendarOf and eventOf, so the line a
 * message names follows from where they place the event's lines. An empty expected error means the
 * file passes the check.
 */
#include "ImportLines.h"

#include "ical/CalendarTextCheck.h"

#include <gtest/gtest.h>

namespace {

// The file's lines 7 on are the event's own, after its UID and SUMMARY.
QString errorOf(const QByteArray &eventLines)
{
    // Wraps the lines in one event with the UID e inside one calendar and keeps only the error,
    // which is empty when the file is accepted.
    return CalendarReader::read(calendarOf(eventOf("e", eventLines))).error;
}

} // namespace

// A number libical would wrap, or a day that does not exist, refuses the file and names
// its line; the edges of each range are read.
TEST(CalendarTextCheck, NumbersAndDaysOutOfRangeNameTheirLine)
{
    // Each case is an event's own lines, joined by newlines, and the whole message expected. Month
    // 13, 29 February 2027 (not a leap year), hour 24 and a misplaced T all fail as DTSTART.
    // INTERVAL=4294967297 is 2^32 + 1, which would wrap to 1 in 32 bits, so it is checked against
    // the range and refused; 32768 is one past it.
    const struct {
        const char *lines;
        const char *error;
    } cases[] = {
        {"DTSTART:20271301T090000", "its line 7 gives DTSTART a day or time that does not exist "
                                    "(20271301T090000)"},
        {"DTSTART;VALUE=DATE:20270229", "its line 7 gives DTSTART a day or time that does not "
                                        "exist (20270229)"},
        {"DTSTART;TZID=\"Europe/Berlin\":20270101T240000",
         "its line 7 gives DTSTART a day or time that does not exist (20270101T240000)"},
        {"DTSTART:2027030T5090000", "its line 7 gives DTSTART a day or time that does not exist "
                                    "(2027030T5090000)"},
        {"DTSTART:20270101T090000\nRRULE:FREQ=DAILY;UNTIL=20271340T000000Z",
         "its line 8 gives RRULE UNTIL=20271340T000000Z, a day or time that does not exist"},
        {"DTSTART:20270101T090000\nRRULE:FREQ=DAILY;COUNT=3\n"
         "RDATE;VALUE=PERIOD:20270105T090000Z/PT1H,20270230T090000Z/PT1H",
         "its line 9 gives RDATE a day or time that does not exist (20270230T090000Z)"},
        {"DTSTART:20270101T090000\nRRULE:FREQ=DAILY;INTERVAL=4294967297",
         "its line 8 gives RRULE INTERVAL=4294967297, out of its range 1 to 32767"},
        {"DTSTART:20270101T090000\nRRULE:FREQ=DAILY;INTERVAL=32768",
         "its line 8 gives RRULE INTERVAL=32768, out of its range 1 to 32767"},
        {"DTSTART:20270101T090000\nRRULE:FREQ=DAILY;COUNT=0",
         "its line 8 gives RRULE COUNT=0, out of its range 1 to 2147483647"},
        {"DTSTART:20270101T090000\nRRULE:FREQ=DAILY;COUNT=2147483648",
         "its line 8 gives RRULE COUNT=2147483648, out of its range 1 to 2147483647"},
        {"DTSTART:20270101T090000\nRRULE:FREQ=YEARLY;BYMONTH=1,13",
         "its line 8 gives RRULE BYMONTH=1,13, out of its range 1 to 12"},
        {"DTSTART:20270101T090000\nRRULE:FREQ=MONTHLY;BYMONTHDAY=-32",
         "its line 8 gives RRULE BYMONTHDAY=-32, out of its range (+ or -) 1 to 31"},
        {"DTSTART:20270101T090000\nRRULE:FREQ=MONTHLY;BYDAY=+54MO",
         "its line 8 gives RRULE BYDAY=+54MO, out of its range (+ or -) 1 to 53"},
        {"DTSTART:20270101T090000\nRRULE:FREQ=DAILY;BYHOUR=1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,"
         "1,1,1,1,1,1,1",
         "its line 8 gives RRULE 25 values in BYHOUR, more than the 24 it can hold"},
        {"DTSTART:20270101T090000\nBEGIN:VALARM\nACTION:DISPLAY\nTRIGGER:-P4000W\nEND:VALARM",
         "its line 10 gives TRIGGER a span longer than libical holds (-P4000W), at most 24855 "
         "days"},
        {"DTSTART:20270101T090000\nDURATION:P99999999999D",
         "its line 8 gives DURATION a span longer than libical holds (P99999999999D), at most "
         "24855 days"},
        // The ends of each range are read, folded lines unfolded.
        {"DTSTART:20280229T235960\nRRULE:FREQ=MONTHLY;INTERVAL=32767;COUNT=2147483647;BYMONT\n"
         " HDAY=-31,31;BYDAY=-53SU,53MO,TU;BYSETPOS=-366,1;BYMONTH=1,12\nBEGIN:VALARM\nACTION:"
         "DISPLAY\nTRIGGER:-P3550W5D\nEND:VALARM",
         ""},
    };
    // The case's lines are printed with any failure.
    for (const auto &c : cases)
        EXPECT_EQ(errorOf(c.lines), QLatin1String(c.error)) << c.lines;
}

// A zone whose changes repeat by the second, or with many rules that never end, would
// keep libical working out its changes for minutes.
TEST(CalendarTextCheck, ZonesChangeByFewYearlyRules)
{
    // Builds one VTIMEZONE named Z with one STANDARD observance for each rule, the rules split at
    // '|', followed by an event set in Z.
    const auto zone = [](const QByteArray &rules) {
        QByteArray observances;
        for (const QByteArray &rule : rules.split('|'))
            observances += "BEGIN:STANDARD\nDTSTART:19700101T000000\nTZOFFSETFROM:+0100\n"
                           "TZOFFSETTO:+0000\nRRULE:" +
                           rule + "\nEND:STANDARD\n";
        return calendarOf("BEGIN:VTIMEZONE\nTZID:Z\n" + observances + "END:VTIMEZONE\n" +
                          eventOf("e", "DTSTART;TZID=Z:20270101T090000"));
    };
    // A yearly rule on the last Sunday of October, the kind of rule the check accepts.
    const QByteArray yearly = "FREQ=YEARLY;BYMONTH=10;BYDAY=-1SU";
    // SECONDLY and a yearly rule narrowed by BYHOUR are refused, each message naming the part that
    // does not fit. maxZoneRules + 1 rules without an end are too many, while maxZoneRules endless
    // rules plus one that ends by UNTIL pass, since only rules without an end are counted.
    const struct {
        QByteArray file;
        const char *error;
    } cases[] = {
        {zone("FREQ=SECONDLY"), "its line 10 gives RRULE a time zone's changes by FREQ=SECONDLY, "
                                "where Chimewell reads zones whose changes repeat yearly on "
                                "given days"},
        {zone("FREQ=YEARLY;BYMONTH=3;BYDAY=-1SU;BYHOUR=1"),
         "its line 10 gives RRULE a time zone's changes by BYHOUR=1, where Chimewell reads zones "
         "whose changes repeat yearly on given days"},
        {zone((yearly + '|').repeated(CalendarTextCheck::maxZoneRules) + yearly),
         "its VTIMEZONE from line 4 has more than 8 change rules without an end, more than "
         "Chimewell reads of one"},
        {zone((yearly + '|').repeated(CalendarTextCheck::maxZoneRules - 1) + yearly +
              ";UNTIL=19990101T000000Z|" + yearly),
         ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(CalendarReader::read(c.file).error, QLatin1String(c.error)) << c.file.data();
}

// Bytes that are not text, and sizes no calendar reaches, are refused before libical
// reads them, naming the line.
TEST(CalendarTextCheck, FilesThatAreNotTextOrTooLargeAreRefused)
{
    using namespace CalendarTextCheck;
    // A folded line's continuations; past the first megabyte the UTF-8 check reads its
    // second slice.
    const auto folded = [](qsizetype lines) {
        // Each repeat is 70 letters, a newline and the space that folds the next line on, so it
        // adds one line to the file; 20000 repeats are 1,440,000 bytes, past the first megabyte.
        return (QByteArray(70, 'a') + "\n ").repeated(lines);
    };
    // A sized array keeps the NUL in the middle of the text; the case passes sizeof nul - 1 bytes,
    // which drops only the terminating NUL.
    static const char nul[] = "DTSTART:20270101T090000\nLOCATION:a\0b";
    const QByteArray item = eventOf("e", "DTSTART:20270101T090000\nLOCATION:x");
    // The character folded across two lines passes once unfolded. In the 20009 case the
    // DESCRIPTION starts on the calendar's seventh line and its 20000 folds push the b to 20007,
    // so DTSTART is on 20008 and LOCATION, whose lone lead byte starts no whole character, on
    // 20009. The size cases go one past each limit: maxLineBytes letters after LOCATION:, enough
    // folds for more than maxItemBytes, maxItemEntries dates after the first, maxFileBytes spaces
    // before an item.
    const struct {
        QByteArray file;
        QString error;
    } cases[] = {
        {calendarOf(eventOf("e", QByteArray(nul, sizeof nul - 1))),
         QStringLiteral("its line 8 holds a NUL byte, which iCalendar text never holds")},
        {calendarOf(eventOf("caf\xe9", "DTSTART:20270101T090000")),
         QStringLiteral("its line 5 is not UTF-8 text, which Chimewell takes as typed")},
        // A line folded inside a character is whole again once unfolded.
        {calendarOf(eventOf("e", "DTSTART:20270101T090000\nLOCATION:caf\xc3\n \xa9")), {}},
        {calendarOf(eventOf("e", "DESCRIPTION:" + folded(20000) +
                                     "b\nDTSTART:20270101T090000\nLOCATION:\xc3")),
         QStringLiteral("its line 20009 is not UTF-8 text, which Chimewell takes as typed")},
        {calendarOf(
             eventOf("e", "DTSTART:20270101T090000\nLOCATION:" + QByteArray(maxLineBytes, 'a'))),
         QStringLiteral("its line 8 is longer than 256 KiB, more than Chimewell reads of a line "
                        "(calendars fold theirs at 75 bytes)")},
        {calendarOf(eventOf(
             "e", "DTSTART:20270101T090000\nATTACH:" + folded(maxItemBytes / 73 + 1) + "a")),
         QStringLiteral("its VEVENT from line 4 is larger than 16 MiB, more than "
                        "Chimewell reads of one")},
        {calendarOf(eventOf("e", "DTSTART:20270101T090000\nEXDATE:20270101T090000" +
                                     QByteArray(",20270101T090000").repeated(maxItemEntries))),
         QStringLiteral("its VEVENT from line 4 holds more than 10000 lines and dates, "
                        "more than Chimewell reads of one")},
        {calendarOf(QByteArray(maxFileBytes, ' ') + item),
         QStringLiteral("it is larger than 128 MiB, more than Chimewell reads of a calendar")},
    };
    // Errors are compared whole; an empty QString stands for an accepted file.
    for (const auto &c : cases)
        EXPECT_EQ(CalendarReader::read(c.file).error, c.error);
}
