/*
 * Checks that the RRULE text CalendarExport::repeatRule writes for a recurring alert row makes
 * libical produce the same occurrence times as the calendar's own walk over that row. It also
 * checks that rows which cannot repeat get an empty rule and a stated reason instead. One helper
 * expands an RRULE from a start into libical's full occurrence list, and another builds a row from
 * its start, end, count and unit. The first test compares the two lists row by row, and the second
 * checks each refusal text.
 */
#include "ical/CalendarExport.h"
#include "ical/IcalPtr.h"

#include "calendar/AlertRows.h"
#include "store/AlertDb.h"
#include "store/DateText.h"
#include "store/IntervalUnit.h"
#include "store/Moment.h"

#include <gtest/gtest.h>

namespace {

// The occurrences libical gives for the exported rule, from the start on.
QList<QDateTime> libicalOccurrences(const QString &rrule, const QDateTime &start)
{
    // Starts from libical's null time, so seconds and the zone stay unset and the rule is expanded
    // from the start's minute with no zone.
    icaltimetype t = icaltime_null_time();
    t.year = start.date().year();
    t.month = start.date().month();
    t.day = start.date().day();
    t.hour = start.time().hour();
    t.minute = start.time().minute();
    // The loop below ends only when the iterator yields a null time, so the rule string has to
    // bound itself for the list to be finite.
    icalrecur_iterator *it =
        icalrecur_iterator_new(icalrecurrencetype_from_string(rrule.toLatin1().constData()), t);
    QList<QDateTime> out;
    for (icaltimetype next = icalrecur_iterator_next(it); !icaltime_is_null_time(next);
         next = icalrecur_iterator_next(it))
        out << moment(QDate(next.year, next.month, next.day), QTime(next.hour, next.minute));
    icalrecur_iterator_free(it);
    return out;
}

// Only start, end, count and unit are filled: the count goes to AlertFrequency, the unit to
// AlertInterval, and times stay as stored text such as "09:00 AM".
RecurringAlertRow row(QDate start, const char *time, QDate end, const char *endTime, int count,
                      int unit)
{
    RecurringAlertRow r;
    r.AlertDate = start;
    r.AlertTime = QLatin1String(time);
    r.AlertEndDate = end;
    r.AlertEndTime = QLatin1String(endTime);
    r.AlertFrequency = count;
    r.AlertInterval = unit;
    return r;
}

} // namespace

// The exported RRULE falls on exactly the calendar's occurrences, over years: every unit,
// counts of 1 to 99, starts on the 28th to the 31st and on 29 February, ends at midnight,
// on a month's last minute and in an occurrence's own minute.
TEST(RepeatRule, ExportedRulesFallOnTheCalendarsOccurrences)
{
    QList<RecurringAlertRow> rows;
    // Starting on the 28th to the 31st means monthly repeats reach months shorter than the start
    // day, where both sides must choose the same date.
    for (const int day : {28, 29, 30, 31}) {
        for (const int count : {1, 2, 5, 13, 99}) {
            // Ends on the last minute of a month, 11:59 PM on 31 December 2035.
            rows << row(QDate(2027, 1, day), "09:00 AM", QDate(2035, 12, 31), "11:59 PM", count,
                        Months);
            // Ends at midnight, 12:00 AM on 1 March, so a start time of midnight on that day also
            // falls exactly on the end.
            rows << row(QDate(2027, 8, day), "12:00 AM", QDate(2031, 3, 1), "12:00 AM", count,
                        Months);
        }
        // A 11:30 PM start repeated daily until midnight on 1 April checks the last occurrence
        // before an end at day's start.
        rows << row(QDate(2027, 3, day), "11:30 PM", QDate(2027, 4, 1), "12:00 AM", 1, Days);
    }
    for (const int count : {1, 3, 4, 99}) {
        // A 29 February start repeated yearly, with an end in the start's own minute on 28
        // February.
        rows << row(QDate(2028, 2, 29), "08:00 PM", QDate(2060, 2, 28), "08:00 PM", count, Years);
        rows << row(QDate(2027, 5, 31), "07:15 AM", QDate(2040, 5, 31), "07:15 AM", count, Years);
        // Every minute from 10:00 AM on 1 January to 11:59 PM on 3 January gives thousands of
        // occurrences for a count of 1.
        rows << row(QDate(2027, 1, 1), "10:00 AM", QDate(2027, 1, 3), "11:59 PM", count, Minutes);
        rows << row(QDate(2027, 3, 27), "12:00 AM", QDate(2027, 4, 30), "11:00 PM", count, Hours);
        // Weekly from the very last minute of 2026, across a year boundary at once.
        rows << row(QDate(2026, 12, 31), "11:59 PM", QDate(2030, 1, 1), "12:00 AM", count, Weeks);
    }
    // An end written with seconds, "09:00:00 AM", in the minute of an occurrence.
    rows << row(QDate(2027, 1, 31), "09:00 AM", QDate(2027, 3, 31), "09:00:00 AM", 1, Months);

    for (const RecurringAlertRow &r : rows) {
        const CalendarExport::Rule rule = CalendarExport::repeatRule(r);
        // Every row built above can repeat, so the result of recurrenceOf is dereferenced without
        // a check.
        const RecurrenceRule walk = *recurrenceOf(r);
        const QList<QDateTime> ours = occurrencesBetween(walk, walk.start.date(), walk.end.date());
        // Names the start, count, unit, end and exported rule, so a failing row can be read from
        // the test output.
        const QString what = QStringLiteral("%1 every %2 of %3 until %4: %5")
                                 .arg(DateText::generalDateText(walk.start))
                                 .arg(r.AlertFrequency)
                                 .arg(IntervalUnit(r.AlertInterval))
                                 .arg(DateText::generalDateText(walk.end), rule.rrule);
        // Stops on an empty list, since two empty lists would compare equal and test nothing.
        ASSERT_FALSE(ours.isEmpty()) << what.toStdString();
        EXPECT_EQ(libicalOccurrences(rule.rrule, walk.start), ours) << what.toStdString();
    }
}

// A row the calendar cannot repeat is left out with the reason, never written wrong.
TEST(RepeatRule, RowsThatCannotRepeatAreNamed)
{
    // Each case pairs a row that cannot repeat with the exact reason text expected for it: a count
    // of 0, an unknown unit 7, an end before the start, and a start time "nine" that cannot be
    // read.
    const struct {
        RecurringAlertRow row;
        const char *why;
    } cases[] = {
        {row(QDate(2027, 1, 1), "09:00 AM", QDate(2027, 2, 1), "09:00 AM", 0, Days),
         "its repeat (every 0 of unit 3) never moves on"},
        {row(QDate(2027, 1, 1), "09:00 AM", QDate(2027, 2, 1), "09:00 AM", 1, 7),
         "its repeat (every 1 of unit 7) never moves on"},
        {row(QDate(2027, 1, 1), "09:00 AM", QDate(2026, 2, 1), "09:00 AM", 1, Days),
         "it ends before it starts, so it never falls due"},
        {row(QDate(2027, 1, 1), "nine", QDate(2027, 2, 1), "09:00 AM", 1, Days),
         "its start or end cannot be read as a date and time"},
    };
    for (const auto &c : cases) {
        const CalendarExport::Rule rule = CalendarExport::repeatRule(c.row);
        // A refused row gives no rule text at all, only the reason.
        EXPECT_EQ(rule.rrule, QString());
        EXPECT_EQ(rule.whyNot, QLatin1String(c.why));
    }
}
