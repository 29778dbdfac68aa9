/*
 * Checks EventPatch::patched, which writes an alert's edited fields back into the calendar text
 * the alert came from. Events written by other programs (zoned, floating, UTC, all-day, a to-do, a
 * repeat with an edited occurrence) are read into a RecurringAlertRow through CalendarReader,
 * edited with each change in turn, patched, and compared. The lines the change does not own must
 * come out byte for byte, the text must read back as the edited row, and the start, DTSTAMP and
 * SEQUENCE lines must take given forms. Where the event cannot carry the edit, patched gives empty
 * bytes and a reason through whyNot.
 */
#include "LocalZone.h"

#include "calendar/RecurrenceWalk.h"
#include "ical/CalendarLines.h"
#include "ical/CalendarReader.h"
#include "ical/EventPatch.h"
#include "store/DateText.h"
#include "store/StoredAlertRows.h"

#include <QSet>

// The tests' machine is in Berlin (LocalZone.h); the events below come from other programs.
namespace {

// The texts are written with \n only; iCalendar lines end in CRLF, as the expected lines below do.
QByteArray crlf(const char *text)
{
    return QByteArray(text).replace("\n", "\r\n");
}

// New York from 1970: summer time from the second Sunday of March, standard time from the first
// Sunday of November, each at 02:00 local time.
const QByteArray newYork = crlf("BEGIN:VTIMEZONE\n"
                                "TZID:America/New_York\n"
                                "BEGIN:DAYLIGHT\n"
                                "TZOFFSETFROM:-0500\n"
                                "TZOFFSETTO:-0400\n"
                                "TZNAME:EDT\n"
                                "DTSTART:19700308T020000\n"
                                "RRULE:FREQ=YEARLY;BYMONTH=3;BYDAY=2SU\n"
                                "END:DAYLIGHT\n"
                                "BEGIN:STANDARD\n"
                                "TZOFFSETFROM:-0400\n"
                                "TZOFFSETTO:-0500\n"
                                "TZNAME:EST\n"
                                "DTSTART:19701101T020000\n"
                                "RRULE:FREQ=YEARLY;BYMONTH=11;BYDAY=1SU\n"
                                "END:STANDARD\n"
                                "END:VTIMEZONE\n");

// A whole calendar in CRLF: its header, the zones given (possibly none), the items, and its end.
QByteArray calendar(const QByteArray &zones, const char *items)
{
    return crlf("BEGIN:VCALENDAR\nVERSION:2.0\nPRODID:-//Phone//Calendar 7//EN\n") + zones +
           crlf(items) + crlf("END:VCALENDAR\n");
}

struct Event {
    const char *name;
    QByteArray text;
    // The start's line after the alert moved by a week and an hour (none: the event
    // cannot carry that move), and by two days.
    const char *movedStart;
    const char *movedByDays;
};

// Each event's expected start lines keep its form: a floating start stays floating (09:00 plus a
// week and an hour is 10:00 on the 17th), a UTC start stays in UTC, and a to-do's DUE moves. The
// all-day event moved by two days keeps a date, but moved by a week and an hour it gets a timed
// floating start at 10:00.
const QList<Event> &events()
{
    // Built once for the run; TheEndMovesWithTheStart picks events by their place in this list, so
    // the order matters.
    static const QList<Event> list = {
        {"a New York meeting with guests, place, alarms of every action and UTF-8 folded",
         calendar(newYork,
                  "BEGIN:VEVENT\n"
                  "UID:phone-1@example.org\n"
                  "DTSTAMP:20270101T120000Z\n"
                  "DTSTART;TZID=America/New_York:20270310T090000\n"
                  "DTEND;TZID=America/New_York:20270310T103000\n"
                  "SUMMARY;LANGUAGE=de:Planung\n"
                  "DESCRIPTION:Grüße aus Köln\\, wir treffen uns am Bahnhof und gehen dann z\n"
                  " usammen zum Markt. Ünïcödé 😀 am Ende.\n"
                  "LOCATION:Raum 4\\, zweiter Stock\n"
                  "ORGANIZER;CN=\"Ada, L.\":mailto:ada@example.org\n"
                  "ATTENDEE;ROLE=REQ-PARTICIPANT;PARTSTAT=ACCEPTED;CN=Bob:mailto:bob@exam\n"
                  " ple.org\n"
                  "CATEGORIES:Arbeit,Planung\n"
                  "CLASS:CONFIDENTIAL\n"
                  "URL:https://example.org/m/1\n"
                  "X-PHONE-COLOR;X-SCHEME=rgb:#00ff00\n"
                  "SEQUENCE:3\n"
                  "BEGIN:VALARM\n"
                  "ACTION:DISPLAY\n"
                  "DESCRIPTION:Planung\n"
                  "TRIGGER:-PT15M\n"
                  "END:VALARM\n"
                  "BEGIN:VALARM\n"
                  "ACTION:AUDIO\n"
                  "TRIGGER;RELATED=END:-PT5M\n"
                  "ATTACH;FMTTYPE=audio/basic:https://example.org/ding.au\n"
                  "END:VALARM\n"
                  "BEGIN:VALARM\n"
                  "ACTION:EMAIL\n"
                  "SUMMARY:Bald\n"
                  "DESCRIPTION:Gleich geht es los\n"
                  "ATTENDEE:mailto:ada@example.org\n"
                  "TRIGGER:-P1D\n"
                  "END:VALARM\n"
                  "END:VEVENT\n"),
         // 09:00 New York is 15:00 in Berlin; a week and an hour later it is 16:00 in
         // Berlin, which New York, gone to summer time, shows as 11:00.
         "DTSTART;TZID=America/New_York:20270317T110000\r\n",
         "DTSTART;TZID=America/New_York:20270312T090000\r\n"},
        {"a floating event with a DURATION and an alarm at its end",
         calendar({}, "BEGIN:VEVENT\n"
                      "UID:phone-2@example.org\n"
                      "DTSTAMP:20270101T120000Z\n"
                      "DTSTART:20270310T090000\n"
                      "DURATION:PT45M\n"
                      "SUMMARY:Laufen\n"
                      "X-APPLE-TRAVEL-ADVISORY-BEHAVIOR:AUTOMATIC\n"
                      // folded inside a letter of two bytes, as some writers fold
                      "X-NOTE:Gr\xc3\n \xbc\xc3\x9f\xc3\xa9 aus K\xc3\xb6ln\n"
                      "BEGIN:VALARM\n"
                      "ACTION:DISPLAY\n"
                      "DESCRIPTION:Laufen\n"
                      "TRIGGER;RELATED=END:PT0S\n"
                      "END:VALARM\n"
                      "END:VEVENT\n"),
         "DTSTART:20270317T100000\r\n", "DTSTART:20270312T090000\r\n"},
        {"an event in UTC with categories, a class and a display alarm after its start",
         calendar({}, "BEGIN:VEVENT\n"
                      "UID:phone-6@example.org\n"
                      "DTSTAMP:20270101T120000Z\n"
                      "DTSTART:20270310T074500Z\n"
                      "DTEND:20270310T081500Z\n"
                      "SUMMARY:Call\n"
                      "CATEGORIES:Work\n"
                      "CLASS:PRIVATE\n"
                      "BEGIN:VALARM\n"
                      "ACTION:DISPLAY\n"
                      "DESCRIPTION:Call\n"
                      "TRIGGER:PT15M\n"
                      "END:VALARM\n"
                      "END:VEVENT\n"),
         // 07:45 UTC is 08:45 in Berlin, its alert 09:00; a week later, still winter here.
         "DTSTART:20270317T084500Z\r\n", "DTSTART:20270312T074500Z\r\n"},
        {"an all-day event without an alarm",
         calendar({}, "BEGIN:VEVENT\n"
                      "UID:phone-3@example.org\n"
                      "DTSTAMP:20270101T120000Z\n"
                      "DTSTART;VALUE=DATE:20270310\n"
                      "DTEND;VALUE=DATE:20270311\n"
                      "SUMMARY:Geburtstag\n"
                      "TRANSP:TRANSPARENT\n"
                      "END:VEVENT\n"),
         "DTSTART:20270317T100000\r\n", "DTSTART;VALUE=DATE:20270312\r\n"},
        {"a to-do due in Berlin with a start and an alarm at a fixed time",
         calendar({}, "BEGIN:VTODO\n"
                      "UID:phone-4@example.org\n"
                      "DTSTAMP:20270101T120000Z\n"
                      "DTSTART;TZID=Europe/Berlin:20270309T080000\n"
                      "DUE;TZID=Europe/Berlin:20270310T170000\n"
                      "SUMMARY:Steuer\n"
                      "PRIORITY:1\n"
                      "STATUS:NEEDS-ACTION\n"
                      "BEGIN:VALARM\n"
                      "ACTION:DISPLAY\n"
                      "DESCRIPTION:Steuer\n"
                      "TRIGGER;VALUE=DATE-TIME:20270310T150000Z\n"
                      "END:VALARM\n"
                      "END:VTODO\n"),
         "DUE;TZID=Europe/Berlin:20270317T180000\r\n",
         "DUE;TZID=Europe/Berlin:20270312T170000\r\n"},
        {"a daily repeat with an occurrence given a place of its own (RECURRENCE-ID)",
         calendar({}, "BEGIN:VEVENT\n"
                      "UID:phone-5@example.org\n"
                      "DTSTAMP:20270101T120000Z\n"
                      "DTSTART:20270310T070000\n"
                      "RRULE:FREQ=DAILY;COUNT=5\n"
                      "SUMMARY:Tabletten\n"
                      "END:VEVENT\n"
                      "BEGIN:VEVENT\n"
                      "UID:phone-5@example.org\n"
                      "DTSTAMP:20270101T120000Z\n"
                      "RECURRENCE-ID:20270312T070000\n"
                      "DTSTART:20270312T070000\n"
                      "SUMMARY:Tabletten\n"
                      "LOCATION:Apotheke\n"
                      "END:VEVENT\n"),
         // A week on, the edited occurrence would stand alone: the change is refused.
         nullptr, "DTSTART:20270312T070000\r\n"},
    };
    return list;
}

// What the event reads as, as the store would keep it.
RecurringAlertRow rowOf(const QByteArray &text, bool *recurring)
{
    // The repeat's two VEVENTs share a UID and are expected to read as one event; every text here
    // must read cleanly into one event with one alert.
    const CalendarReading reading = CalendarReader::read(text);
    EXPECT_TRUE(reading.error.isEmpty()) << reading.error.toStdString();
    EXPECT_EQ(reading.events.size(), 1);
    const EventPlan &event = reading.events.first();
    EXPECT_EQ(event.alerts.size(), 1) << event.reason.toStdString();
    const ImportedAlert &a = event.alerts.first();
    RecurringAlertRow row;
    row.AlertDate = a.start.date();
    row.AlertTime = a.startTimeText;
    row.AlertTitle = event.title;
    row.AlertContent = event.text;
    row.AlertEndDate = a.end.date();
    row.AlertEndTime = a.endTimeText;
    row.AlertInterval = a.unit;
    row.AlertFrequency = a.count;
    // The caller learns from this whether to patch with a recurring row or a one-time one.
    row.Ignore = a.ignore;
    *recurring = a.recurring;
    return row;
}

QString timeText(const QDateTime &m)
{
    // Time text in the form the store keeps, so a moved row compares equal to one read back.
    return DateText::format(m, QStringLiteral("HH:NN AMPM"));
}

void moveBy(RecurringAlertRow &row, qint64 seconds)
{
    // Date and time text are joined as UTC only for the arithmetic, so no zone's clock change
    // bends the move; the result is split back into a date and time text.
    const QDateTime start =
        QDateTime(row.AlertDate, *DateText::readTime(row.AlertTime), Qt::UTC).addSecs(seconds);
    row.AlertDate = start.date();
    row.AlertTime = timeText(start);
    // A row without an end date moves only its start; otherwise the end moves by the same seconds,
    // so a repeat keeps its span.
    if (row.AlertEndDate.isValid()) {
        const QDateTime end =
            QDateTime(row.AlertEndDate, *DateText::readTime(row.AlertEndTime), Qt::UTC)
                .addSecs(seconds);
        row.AlertEndDate = end.date();
        row.AlertEndTime = timeText(end);
    }
}

QDateTime lastOccurrence(const RecurringAlertRow &row)
{
    // UTC again, so the occurrences are laid out without any zone's changes.
    const auto at = [](QDate d, const QString &t) {
        return QDateTime(d, *DateText::readTime(t), Qt::UTC);
    };
    const RecurrenceRule rule{at(row.AlertDate, row.AlertTime),
                              at(row.AlertEndDate, row.AlertEndTime), row.AlertInterval,
                              row.AlertFrequency};
    // Asks for occurrences from the start date up to the day after the end date, so one on the end
    // date itself counts, and takes the last.
    return occurrencesBetween(rule, row.AlertDate, row.AlertEndDate.addDays(1)).last();
}

struct Change {
    const char *name;
    // Edits the row in place; it may also turn a one-time alert into a repeat through the bool.
    std::function<void(RecurringAlertRow &, bool &recurring)> apply;
    QSet<QByteArray> owned; // the main item's lines it may rewrite, beside the stamps
};

const QList<Change> &changes()
{
    // A moved start may rewrite the start, the end or due line, and the program's own time line,
    // whichever the event has.
    static const QSet<QByteArray> moving = {"DTSTART", "DTEND", "DUE", "X-CHIMEWELL-TIME"};
    // The new title has a leading space, an umlaut and a check mark, so the round trip has to keep
    // whitespace and non-ASCII text as they are.
    static const QList<Change> list = {
        {"title",
         [](RecurringAlertRow &r, bool &) { r.AlertTitle = QStringLiteral(" Neu: Ärzte ✓"); },
         {"SUMMARY", "X-CHIMEWELL-SUMMARY"}},
        {"text",
         [](RecurringAlertRow &r, bool &) { r.AlertContent = QStringLiteral("kurz"); },
         {"DESCRIPTION", "X-CHIMEWELL-DESCRIPTION"}},
        {"start moved by a week and an hour",
         [](RecurringAlertRow &r, bool &) { moveBy(r, 7 * 86400 + 3600); }, moving},
        {"start moved by two days", [](RecurringAlertRow &r, bool &) { moveBy(r, 2 * 86400); },
         moving},
        {"repeat changed",
         [](RecurringAlertRow &r, bool &recurring) {
             const QDateTime start(r.AlertDate, *DateText::readTime(r.AlertTime), Qt::UTC);
             recurring = true;
             // AlertInterval holds the unit (3, days, as the comment says) and AlertFrequency the
             // count, as rowOf fills them from unit and count: a daily repeat. Ending three days
             // on, the events that start on 10 March run 10 to 13 March, before New York's clocks
             // change on the 14th.
             r.AlertInterval = 3; // days
             r.AlertFrequency = 1;
             r.AlertEndDate = start.date().addDays(3); // before New York's clocks change
             r.AlertEndTime = timeText(start);
         },
         {"RRULE", "X-CHIMEWELL-END-TIME"}},
        {"ignore turned on", [](RecurringAlertRow &r, bool &) { r.Ignore = true; },
         {"X-CHIMEWELL-IGNORE"}},
    };
    return list;
}

// The lines of a text that a change does not own, as written: everything but the main
// item's own lines of those names (and the fixed-time trigger that moves with the start).
std::string untouched(const QByteArray &text, const QSet<QByteArray> &owned)
{
    // Each line keeps its raw bytes, so joining the raw text of those kept compares the output
    // byte for byte.
    const CalendarLines lines(text);
    const int item = lines.mainItem();
    std::string out;
    for (const CalendarLines::Line &line : lines.lines()) {
        // Lines of an owned name in alarms or other components still count as untouched; only the
        // main item's own ones are left out.
        const bool mine = line.component == item && owned.contains(line.name);
        // A fixed-time trigger is left out for every change and in any component, since it moves
        // with the start.
        const bool fixedTrigger = line.name == "TRIGGER" && line.raw.contains("VALUE=DATE-TIME");
        if (!mine && !fixedTrigger)
            out += line.raw.toStdString();
    }
    return out;
}

QByteArray lineNamed(const QByteArray &text, const QByteArray &name)
{
    const CalendarLines lines(text);
    // Without a main item, or without a line of that name in it, the result is empty bytes, which
    // is what an expected empty line compares against.
    if (lines.mainItem() < 0)
        return {};
    const int at = lines.lineOf(lines.mainItem(), name);
    return at < 0 ? QByteArray() : lines.lines().at(at).raw;
}

} // namespace

// Every foreign event against every change: the lines the change does not own go out byte
// for byte, the kind and every alarm and occurrence stay, the event reads back as the alert
// (its minute, title, text and repeat), the start moves in its own zone and form, and the
// sequence goes up by one.
TEST(EventPatch, AChangeRewritesOnlyTheLinesItOwns)
{
    // A fixed stamp, so the written DTSTAMP is known: 1 March 2027 12:00 UTC must come out as
    // DTSTAMP:20270301T120000Z.
    const QDateTime stamp(QDate(2027, 3, 1), QTime(12, 0), Qt::UTC);
    // Lines any patch may rewrite, whatever the change.
    static const QSet<QByteArray> stamps = {"DTSTAMP", "LAST-MODIFIED", "SEQUENCE"};
    for (const Event &event : events()) {
        for (const Change &change : changes()) {
            SCOPED_TRACE(std::string(event.name) + " / " + change.name);
            bool recurring = false;
            RecurringAlertRow row = rowOf(event.text, &recurring);
            change.apply(row, recurring);
            // An occurrence edited elsewhere keeps the title and text it has: changed in the
            // series alone, they would split it in two, so the change is refused.
            const bool apart = event.text.contains("RECURRENCE-ID") &&
                               (QByteArray(change.name) == "title" ||
                                QByteArray(change.name) == "text");
            // The repeat with an edited occurrence has no movedStart: moved by a week and an hour,
            // its five days from 10 March become 17 to 21 March, leaving the edited 12 March
            // alone, so that change is refused. Moved by two days it runs 12 to 16 March and still
            // holds the 12th.
            const bool refused =
                apart ||
                (!event.movedStart && QByteArray(change.name) == "start moved by a week and an hour");
            QString whyNot;
            QByteArray out;
            // A repeat is patched from the whole row; a one-time alert only from the fields a
            // one-time row has, so the repeat fields play no part.
            if (recurring) {
                out = EventPatch::patched(event.text, row, stamp, stamp, &whyNot);
            } else {
                const OneTimeAlertRow one{0,          row.AlertDate,    row.AlertTime,
                                          row.AlertTitle, row.AlertContent, row.Ignore};
                out = EventPatch::patched(event.text, one, stamp, stamp, &whyNot);
            }
            // A refused change must give empty bytes and a reason.
            if (refused) {
                EXPECT_EQ(out, QByteArray());
                EXPECT_FALSE(whyNot.isEmpty());
                continue;
            }
            ASSERT_FALSE(out.isEmpty()) << whyNot.toStdString();
            // The same names are taken out of both texts, so anything else the patch changed, or
            // any reordering of lines, shows as a difference.
            EXPECT_EQ(untouched(out, change.owned + stamps),
                      untouched(event.text, change.owned + stamps))
                << out.toStdString();

            bool readRecurring = false;
            // Reading the output back must give the edited row, kind included.
            const RecurringAlertRow back = rowOf(out, &readRecurring);
            EXPECT_EQ(readRecurring, recurring);
            EXPECT_EQ(back.AlertDate, row.AlertDate);
            EXPECT_EQ(back.AlertTime, row.AlertTime);
            EXPECT_EQ(back.AlertTitle, row.AlertTitle);
            EXPECT_EQ(back.AlertContent, row.AlertContent);
            EXPECT_EQ(back.Ignore, row.Ignore);
            if (recurring) {
                EXPECT_EQ(back.AlertInterval, row.AlertInterval);
                EXPECT_EQ(back.AlertFrequency, row.AlertFrequency);
                // An all-day repeat ends with its whole last day: the same last occurrence.
                EXPECT_EQ(lastOccurrence(back), lastOccurrence(row));
            }
            // For the to-do the alert's start is written to DUE, so DUE is the line checked; its
            // DTSTART moves along, as TheEndMovesWithTheStart shows.
            const QByteArray startName = event.text.contains("BEGIN:VTODO") ? "DUE" : "DTSTART";
            if (QByteArray(change.name) == "start moved by a week and an hour") {
                EXPECT_EQ(lineNamed(out, startName), event.movedStart);
            } else if (QByteArray(change.name) == "start moved by two days") {
                EXPECT_EQ(lineNamed(out, startName), event.movedByDays);
            }
            EXPECT_EQ(lineNamed(out, "DTSTAMP"), "DTSTAMP:20270301T120000Z\r\n");
            // A SEQUENCE of 3 becomes 4; an event without one gets SEQUENCE:1.
            const int sequence = event.text.contains("SEQUENCE:3") ? 4 : 1;
            EXPECT_EQ(lineNamed(out, "SEQUENCE"),
                      QByteArray("SEQUENCE:%1\r\n").replace("%1", QByteArray::number(sequence)));
        }
    }
}

// Nothing changed: the kept text goes out as it came in, stamps and all.
TEST(EventPatch, AnAlertAsItsEventReadsGivesTheSameBytes)
{
    for (const Event &event : events()) {
        SCOPED_TRACE(event.name);
        bool recurring = false;
        const RecurringAlertRow row = rowOf(event.text, &recurring);
        QString whyNot;
        // With nothing changed, even the current time passed as the first stamp must leave every
        // byte as it was, DTSTAMP and SEQUENCE included.
        const QByteArray out =
            recurring
                ? EventPatch::patched(event.text, row, QDateTime::currentDateTimeUtc(), {}, &whyNot)
                : EventPatch::patched(event.text,
                                      OneTimeAlertRow{0, row.AlertDate, row.AlertTime,
                                                      row.AlertTitle, row.AlertContent, false},
                                      QDateTime::currentDateTimeUtc(), {}, &whyNot);
        EXPECT_EQ(out, event.text);
    }
}

// The length is kept as the event has it: an end moved with the start, a DURATION as it is.
TEST(EventPatch, TheEndMovesWithTheStart)
{
    const QDateTime stamp(QDate(2027, 3, 1), QTime(12, 0), Qt::UTC);
    // The New York end, 10:30 EST, plus a week and an hour is 12:30 by New York's clock, now on
    // summer time; the floating event's DURATION stays PT45M; the UTC end goes from 08:15 to
    // 09:15.
    const struct {
        int event;
        qint64 by;
        const char *name;
        const char *line; // empty: the event has none
    } cases[] = {
        {0, 7 * 86400 + 3600, "DTEND", "DTEND;TZID=America/New_York:20270317T123000\r\n"},
        {1, 7 * 86400 + 3600, "DURATION", "DURATION:PT45M\r\n"},
        {2, 7 * 86400 + 3600, "DTEND", "DTEND:20270317T091500Z\r\n"},
        {3, 7 * 86400 + 3600, "DTEND", "DTEND:20270318T100000\r\n"},
        {3, 2 * 86400, "DTEND", "DTEND;VALUE=DATE:20270313\r\n"},
        {4, 7 * 86400 + 3600, "DTSTART", "DTSTART;TZID=Europe/Berlin:20270316T090000\r\n"},
    };
    // The all-day end date 11 March becomes 18 March at 10:00 after a week and an hour, but stays
    // a date, 13 March, after two days; the to-do's DTSTART moves from 08:00 on the 9th to 09:00
    // on the 16th.
    for (const auto &c : cases) {
        const Event &event = events().at(c.event);
        SCOPED_TRACE(std::string(event.name) + " / " + c.name);
        bool recurring = false;
        RecurringAlertRow row = rowOf(event.text, &recurring);
        // The event is patched as a one-time alert with only the moved start, so any end line can
        // only follow from that start.
        moveBy(row, c.by);
        QString whyNot;
        const QByteArray out =
            EventPatch::patched(event.text,
                                OneTimeAlertRow{0, row.AlertDate, row.AlertTime, row.AlertTitle,
                                                row.AlertContent, false},
                                stamp, stamp, &whyNot);
        EXPECT_EQ(lineNamed(out, c.name), QByteArray(c.line)) << whyNot.toStdString();
    }
}

// A repeat that the event's own zone would bend (New York changes its clocks two weeks
// before Berlin) is not written into it: the change is refused with its reason, and the
// kept text stays as it was.
TEST(EventPatch, ARepeatTheEventsZoneWouldBendIsRefused)
{
    const Event &event = events().first();
    bool recurring = false;
    RecurringAlertRow row = rowOf(event.text, &recurring);
    row.AlertInterval = 3; // days
    row.AlertFrequency = 1;
    // Daily for ten days from 10 March runs to 20 March, across New York's change on the 14th,
    // after which 15:00 in Berlin is 10:00 in New York instead of 09:00.
    row.AlertEndDate = row.AlertDate.addDays(10);
    row.AlertEndTime = row.AlertTime;
    QString whyNot;
    EXPECT_EQ(EventPatch::patched(event.text, row, QDateTime::currentDateTimeUtc(), {}, &whyNot),
              QByteArray());
    EXPECT_EQ(whyNot, QStringLiteral("the calendar event it came from cannot carry the change "
                                     "without losing what it holds"));
}
