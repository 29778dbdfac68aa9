#include "ImportLines.h"

#include <libical/ical.h>

#include <cstring>
#include <gtest/gtest.h>

namespace {

struct Case {
    const char *lines;  // the event's lines after its UID and SUMMARY
    const char *report; // its report line, after `event 1 "NAME"`
};

// Each case as the only event of a file, its summary "e", read into an empty store.
void expectReports(const Case *begin, const Case *end)
{
    for (const Case *c = begin; c != end; ++c) {
        TestStore store;
        const QStringList lines = importLines(calendarOf(eventOf("e", c->lines)), store);
        EXPECT_EQ(lines.value(0), QStringLiteral("event 1 \"e\"") + QLatin1String(c->report))
            << c->lines;
    }
}

} // namespace

// A repeat costs what is compared of it, however far it runs, and one libical cannot walk
// in time is refused as such, never cut short.
TEST(ReaderBounds, RepeatsCostWhatIsComparedOfThem)
{
    const Case cases[] = {
        {"DTSTART:20270101T090000\nRRULE:FREQ=DAILY;COUNT=2000000000",
         " (1/1/2027 09:00 AM): imported with changes: its repeat runs past 12/31/9999 11:59 PM, "
         "the store's last minute, so it ends as a repeat without end does, at 12/31/2099 "
         "11:59 PM"},
        {"DTSTART:20270101T090000\nRRULE:FREQ=MINUTELY", " (1/1/2027 09:00 AM): imported"},
        {"DTSTART:20270101T090000\nRRULE:FREQ=MINUTELY;COUNT=200000000;BYDAY=MO",
         ": refused: its repeat (FREQ=MINUTELY;COUNT=200000000;BYDAY=MO) falls on 1/4/2027 "
         "12:00 AM where Chimewell's every minute would fall on 1/1/2027 09:01 AM, and its "
         "occurrences are more than 200, too many to come in as one-time alerts"},
        // libical stalls for seconds on these, then loses occurrences.
        {"DTSTART:20270101T090000\nRRULE:FREQ=MINUTELY;INTERVAL=72;COUNT=3;BYMONTH=2;"
         "BYMONTHDAY=-1",
         ": refused: libical cannot expand its repeat "
         "(FREQ=MINUTELY;COUNT=3;INTERVAL=72;BYMONTHDAY=-1;BYMONTH=2) in time: it steps through "
         "it every 72 minutes, and 30000 steps (to 2/9/2031 09:00 AM) do not settle it"},
        {"DTSTART:20270101T090000\nRRULE:FREQ=HOURLY;COUNT=3;BYMONTH=2;BYMONTHDAY=29;BYDAY=MO",
         ": refused: libical cannot expand its repeat (FREQ=HOURLY;COUNT=3;BYDAY=MO;BYMONTHDAY=29;"
         "BYMONTH=2) in time: it steps through it every hour, and 30000 steps (to 6/4/2030 "
         "09:00 AM) do not settle it"},
        {"DTSTART:20270101T090000\nRRULE:FREQ=SECONDLY;COUNT=3;BYMONTH=2;BYMONTHDAY=28",
         ": refused: libical cannot expand its repeat (FREQ=SECONDLY;COUNT=3;BYMONTHDAY=28;"
         "BYMONTH=2) in time: it steps through it every second, and 30000 steps (to 1/1/2027 "
         "05:20 PM) do not settle it"},
        // libical would walk every hour to its last year for a 31 February or April.
        {"DTSTART:20270101T090000\nRRULE:FREQ=HOURLY;BYMONTH=2,4;BYMONTHDAY=31",
         " (1/1/2027 09:00 AM): imported with changes: its repeat (FREQ=HOURLY;BYMONTHDAY=31;"
         "BYMONTH=2,4) never falls: none of its months has its days, so it adds no occurrence"},
        {"DTSTART:20270101T090000\nRRULE:FREQ=WEEKLY;BYMONTHDAY=1",
         ": refused: libical cannot expand its repeat (FREQ=WEEKLY;BYMONTHDAY=1): MALFORMEDDATA: "
         "An input string was not correctly formed or a component has missing or extra "
         "properties"},
        {"DTSTART:21000104T070000\nRRULE:FREQ=WEEKLY;BYDAY=MO,WE,FR",
         ": refused: it repeats without end from 1/4/2100 07:00 AM, after 12/31/2099 11:59 PM, "
         "where Chimewell's repeats without end stop"},
        {"DTSTART:21000104T070000\nRRULE:FREQ=WEEKLY;COUNT=3;BYDAY=MO,WE,FR",
         " (1/4/2100 07:00 AM): imported with changes: became 3 one-time alerts, since its "
         "repeat (FREQ=WEEKLY;COUNT=3;BYDAY=MO,WE,FR) falls on 1/6/2100 07:00 AM where "
         "Chimewell's every week would fall on 1/11/2100 07:00 AM"},
        // DTSTART is the first occurrence whatever the rule says.
        {"DTSTART:20270110T090000\nRRULE:FREQ=DAILY;UNTIL=20270101T000000",
         " (1/10/2027 09:00 AM): imported"},
        {"DTSTART:20270110T090000\nRRULE:FREQ=DAILY;UNTIL=20270101T000000\n"
         "RDATE:20270112T090000",
         " (1/10/2027 09:00 AM): imported with changes: became 2 one-time alerts, since its "
         "repeat (FREQ=DAILY;UNTIL=20270101T000000) ends before its start"},
    };
    expectReports(std::begin(cases), std::end(cases));
}

namespace {

// libical's own occurrences of the rule, walked to their end without bounds, with the
// start (which is always the first), as the alert minutes of this machine: an all-day one
// at 9:00 AM, two in one minute as one.
QStringList libicalMinutes(const char *start, const char *zone, const char *rule)
{
    icaltimetype t = icaltime_from_string(start);
    if (*zone)
        t = icaltime_set_timezone(&t, icaltimezone_get_builtin_timezone(zone));
    const auto minuteOf = [](icaltimetype n) {
        if (n.zone || icaltime_is_utc(n))
            return QDateTime::fromSecsSinceEpoch(qint64(
                icaltime_as_timet_with_zone(n, n.zone ? n.zone : icaltimezone_get_utc_timezone())));
        return QDateTime(QDate(n.year, n.month, n.day),
                         n.is_date ? QTime(9, 0) : QTime(n.hour, n.minute));
    };
    QList<QDateTime> minutes{minuteOf(t)};
    icalrecur_iterator *it = icalrecur_iterator_new(icalrecurrencetype_from_string(rule), t);
    for (icaltimetype n = icalrecur_iterator_next(it); !icaltime_is_null_time(n);
         n = icalrecur_iterator_next(it))
        minutes << minuteOf(n);
    icalrecur_iterator_free(it);
    QStringList out;
    for (QDateTime &m : minutes)
        m.setTime(QTime(m.time().hour(), m.time().minute()));
    std::sort(minutes.begin(), minutes.end());
    minutes.erase(std::unique(minutes.begin(), minutes.end()), minutes.end());
    for (const QDateTime &m : minutes)
        out << m.toString(QStringLiteral("yyyy-MM-dd hh:mm AP"));
    return out;
}

// The one-time rows of the store in the same form, in order.
QStringList oneTimeMinutes(TestStore &store)
{
    QList<QDateTime> minutes;
    for (const OneTimeAlertRow &r : store.db->allOneTimeAlerts())
        minutes << QDateTime(r.AlertDate,
                             QTime::fromString(r.AlertTime, QStringLiteral("hh:mm AP")));
    std::sort(minutes.begin(), minutes.end());
    QStringList out;
    for (const QDateTime &m : minutes)
        out << m.toString(QStringLiteral("yyyy-MM-dd hh:mm AP"));
    return out;
}

} // namespace

// A finite repeat that becomes one-time alerts falls on libical's own occurrences, though
// libical is walked to a bound of steps: its COUNT counted as libical counts it, its UNTIL
// and its zone's days kept.
TEST(ReaderBounds, BoundedWalksGiveLibicalsOccurrences)
{
    const struct {
        const char *start;
        const char *zone;
        const char *rule;
    } cases[] = {
        {"20270101T090000", "", "FREQ=HOURLY;COUNT=150;BYDAY=MO,WE"},
        {"20270301T013000", "America/New_York", "FREQ=DAILY;COUNT=40;BYDAY=SU,SA"},
        {"20270101T090000Z", "", "FREQ=MINUTELY;INTERVAL=7;UNTIL=20270101T120000Z;BYMINUTE=0,7"},
        {"20270101", "", "FREQ=MONTHLY;COUNT=12;BYDAY=-1FR"},
        {"20270101T090000", "", "FREQ=SECONDLY;INTERVAL=30;COUNT=100;BYSECOND=30"},
    };
    for (const auto &c : cases) {
        const QByteArray start = *c.zone ? QByteArray("DTSTART;TZID=") + c.zone + ":" + c.start
                                 : strlen(c.start) == 8
                                     ? QByteArray("DTSTART;VALUE=DATE:") + c.start
                                     : QByteArray("DTSTART:") + c.start;
        TestStore store;
        importLines(calendarOf(eventOf("e", start + "\nRRULE:" + c.rule)), store);
        const QStringList rows = oneTimeMinutes(store);
        const QStringList theirs = libicalMinutes(c.start, c.zone, c.rule);
        EXPECT_GT(theirs.size(), 1) << c.rule;
        EXPECT_EQ(rows, theirs) << c.rule;
    }
}
