#include "ImportLines.h"

#include <gtest/gtest.h>

namespace {

// The one-time rows a file leaves in an empty store: "DATE TIME TITLE / TEXT".
QStringList oneTimeRows(TestStore &store)
{
    QStringList rows;
    for (const OneTimeAlertRow &r : store.db->allOneTimeAlerts())
        rows << QStringLiteral("%1 %2 %3 / %4")
                    .arg(r.AlertDate.toString(Qt::ISODate), r.AlertTime, r.AlertTitle,
                         r.AlertContent);
    rows.sort();
    return rows;
}

const QByteArray allDayRepeat = "BEGIN:VEVENT\nUID:a\nSUMMARY:Bins\nDTSTART;VALUE=DATE:20270101\n"
                                "RRULE:FREQ=DAILY;COUNT=3\nEND:VEVENT\n";

} // namespace

// Files as other readers read them, each with its report and the rows it stores.
TEST(ReaderCases, FilesComeInAsOtherReadersReadThem)
{
    const struct {
        const char *what;
        QByteArray file;
        QStringList report; // without the summary line
        QStringList rows;
    } cases[] = {
        // A mail server writes an all-day occurrence's RECURRENCE-ID as a zoned or UTC time:
        // it names the day it is written for, so 1/2 moves to 1/5 and is not kept as well.
        {"all-day, zoned id",
         calendarOf(allDayRepeat + "BEGIN:VEVENT\nUID:a\nSUMMARY:Bins\nRECURRENCE-ID;TZID=America"
                                   "/New_York:20270102T000000\nDTSTART;VALUE=DATE:20270105\n"
                                   "END:VEVENT"),
         {"event 1 \"Bins\" (1/1/2027 09:00 AM): imported with changes: became 3 one-time alerts, "
          "since its repeat (FREQ=DAILY;COUNT=3) falls on 1/3/2027 09:00 AM where Chimewell's "
          "every day would fall on 1/2/2027 09:00 AM"},
         {"2027-01-01 09:00 AM Bins / ", "2027-01-03 09:00 AM Bins / ",
          "2027-01-05 09:00 AM Bins / "}},
        {"all-day, UTC id",
         calendarOf(allDayRepeat + "BEGIN:VEVENT\nUID:a\nSUMMARY:Bins\nRECURRENCE-ID:20270102T"
                                   "000000Z\nDTSTART;VALUE=DATE:20270105\nEND:VEVENT"),
         {"event 1 \"Bins\" (1/1/2027 09:00 AM): imported with changes: became 3 one-time alerts, "
          "since its repeat (FREQ=DAILY;COUNT=3) falls on 1/3/2027 09:00 AM where Chimewell's "
          "every day would fall on 1/2/2027 09:00 AM"},
         {"2027-01-01 09:00 AM Bins / ", "2027-01-03 09:00 AM Bins / ",
          "2027-01-05 09:00 AM Bins / "}},
        // An edited occurrence keeps its own title and text.
        {"edited occurrence",
         calendarOf(eventOf("test7", "DTSTART:20270101T090000\nRRULE:FREQ=DAILY;COUNT=3") +
                    "\nBEGIN:VEVENT\nUID:test7\nSUMMARY:test7 - edited\nDESCRIPTION:moved\n"
                    "RECURRENCE-ID:20270102T090000\nDTSTART:20270102T100000\nEND:VEVENT"),
         {"event 1 \"test7\" (1/1/2027 09:00 AM): imported with changes: became 2 one-time "
          "alerts, since its repeat (FREQ=DAILY;COUNT=3) falls on 1/3/2027 09:00 AM where "
          "Chimewell's every day would fall on 1/2/2027 09:00 AM",
          "event 2 \"test7 - edited\" (1/2/2027 10:00 AM): imported"},
         {"2027-01-01 09:00 AM test7 / ", "2027-01-02 10:00 AM test7 - edited / moved",
          "2027-01-03 09:00 AM test7 / "}},
        {"loose event",
         "BEGIN:VEVENT\r\nUID:a\r\nSUMMARY:Loose\r\nDTSTART:20270101T090000\r\nEND:VEVENT\r\n",
         {"event 1 \"Loose\" (1/1/2027 09:00 AM): imported"},
         {"2027-01-01 09:00 AM Loose / "}},
        {"loose events",
         "BEGIN:VEVENT\r\nUID:a\r\nSUMMARY:One\r\nDTSTART:20270101T090000\r\nEND:VEVENT\r\n"
         "BEGIN:VTODO\r\nUID:b\r\nSUMMARY:Two\r\nDUE;TZID=Europe/Berlin:20270101T100000\r\n"
         "END:VTODO\r\n",
         {"event 1 \"One\" (1/1/2027 09:00 AM): imported",
          "event 2 \"Two\" (1/1/2027 10:00 AM): imported"},
         {"2027-01-01 09:00 AM One / ", "2027-01-01 10:00 AM Two / "}},
        // An empty value is valid; an empty rule is no repeat.
        {"empty values",
         calendarOf(eventOf("Empty", "DTSTART:20270101T090000\nRRULE:\nLOCATION:\nDESCRIPTION:")),
         {"event 1 \"Empty\" (1/1/2027 09:00 AM): imported"},
         {"2027-01-01 09:00 AM Empty / "}},
        {"extra dates",
         calendarOf(eventOf("Extra", "DTSTART:20270101T090000\nRDATE:20270104T090000")),
         {"event 1 \"Extra\" (1/1/2027 09:00 AM): imported with changes: became 2 one-time "
          "alerts, since it falls on extra dates (RDATE) without a repeat rule"},
         {"2027-01-01 09:00 AM Extra / ", "2027-01-04 09:00 AM Extra / "}},
        {"two rules",
         calendarOf(eventOf("Two rules", "DTSTART:20270101T090000\nRRULE:FREQ=DAILY;COUNT=2\n"
                                         "RRULE:FREQ=WEEKLY;COUNT=2")),
         {"event 1 \"Two rules\" (1/1/2027 09:00 AM): imported with changes: became 3 "
          "one-time alerts, since it has 2 repeat rules where Chimewell's repeat follows one"},
         {"2027-01-01 09:00 AM Two rules / ", "2027-01-02 09:00 AM Two rules / ",
          "2027-01-08 09:00 AM Two rules / "}},
        // The exact title in our own property counts where it is UTF-8.
        {"exact title",
         calendarOf(eventOf("Padded", "DTSTART:20270101T090000\nX-CHIMEWELL-SUMMARY:IFBhZGRlZCA=")),
         {"event 1 \" Padded \" (1/1/2027 09:00 AM): imported"},
         {"2027-01-01 09:00 AM  Padded  / "}},
        {"exact title not UTF-8",
         calendarOf(eventOf("Plain", "DTSTART:20270101T090000\nX-CHIMEWELL-SUMMARY:/w==")),
         {"event 1 \"Plain\" (1/1/2027 09:00 AM): imported"},
         {"2027-01-01 09:00 AM Plain / "}},
        // The report echoes a summary cut to a readable length; the title keeps 50.
        {"long summary",
         calendarOf(eventOf(QByteArray(300, 'x'), "DTSTART:20270101T090000")),
         {"event 1 \"" + QString(80, QLatin1Char('x')) + QChar(0x2026) +
          "\" (1/1/2027 09:00 AM): imported with changes: the title was cut to 50 characters"},
         {"2027-01-01 09:00 AM " + QString(50, QLatin1Char('x')) + " / "}},
        {"after the store",
         calendarOf(eventOf("Late", "DTSTART:99991231T235900\nBEGIN:VALARM\nACTION:DISPLAY\n"
                                    "TRIGGER:PT2H\nEND:VALARM")),
         {"event 1 \"Late\": refused: its alert falls on 1/1/10000 01:59 AM, after 12/31/9999 "
          "11:59 PM, the store's last minute"},
         {}},
        // libical reads a value broken by a stray carriage return as a time of no day.
        {"a start of no day", calendarOf(eventOf("Rent", "DTSTART:20270\r20T100000")),
         {"event 1 \"Rent\": refused: its start (DTSTART) is not a day and time that exists"},
         {}},
    };
    for (const auto &c : cases) {
        TestStore store;
        QStringList report = importLines(c.file, store);
        report.removeLast();
        EXPECT_EQ(report, c.report) << c.what;
        EXPECT_EQ(oneTimeRows(store), c.rows) << c.what;
    }
}

// A file libical cannot finish is refused with where it stops, not as no calendar.
TEST(ReaderCases, AFileCutShortIsNamedSo)
{
    const struct {
        QByteArray file;
        const char *error;
    } cases[] = {
        {"BEGIN:VCALENDAR\r\nVERSION:2.0\r\nBEGIN:VEVENT\r\nUID:a\r\nDTSTART:20270101T090000\r\n"
         "END:VEVENT\r\n",
         "it ends at its line 6 without END:VCALENDAR for the BEGIN:VCALENDAR of its line 1: the "
         "file is cut short"},
        {"BEGIN:VCALENDAR\nVERSION:2.0\nBEGIN:VEVENT\nUID:a\nDTSTART:2027",
         "it ends at its line 5 without END:VCALENDAR for the BEGIN:VCALENDAR of its line 1: the "
         "file is cut short"},
        {"BEGIN:VEVENT\nUID:a\nDTSTART:20270101T090000\n",
         "it ends at its line 3 without END:VEVENT for the BEGIN:VEVENT of its line 1: the file "
         "is cut short"},
        {"Dear reader,\nno calendar here.\n", "it holds no iCalendar data (no BEGIN:VCALENDAR)"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(CalendarReader::read(c.file).error, QLatin1String(c.error)) << c.file.data();
}
