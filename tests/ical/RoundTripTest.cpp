/*
 * Exports a filled store to an iCalendar buffer, reads it back and imports it into an empty store,
 * then compares every row column by column and the month grids the calendar draws from both
 * stores. A second test imports a file written by another program. It checks which events keep
 * their original calendar object and UID, changes one title, and checks that the export writes
 * kept events back with only the changed lines patched. fill, rowsOf and monthOf build a store and
 * turn its rows and months into comparable text.
 */
#include "LocalZone.h"
#include "support/StoreHolder.h"
#include "support/TestStore.h"

#include "calendar/MonthCalendar.h"
#include "ical/AlertImport.h"
#include "ical/CalendarExport.h"
#include "ical/CalendarFileImport.h"
#include "ical/CalendarReader.h"
#include "store/CalendarMath.h"
#include "store/DateText.h"
#include "store/IntervalUnit.h"
#include "store/KeptEvents.h"
#include "store/MessageBoxes.h"

#include <QBuffer>
#include <QRandomGenerator>

namespace {

// Titles and texts that iCalendar readers would trim or break, and some that they would not.
QString awkward(int i, const QString &base)
{
    // Cycles eight forms by i % 8; for example i = 9 gives the base with one leading space.
    switch (i % 8) {
    case 0: return base;
    case 1: return QLatin1Char(' ') + base;
    case 2: return base + QStringLiteral("  ");
    // Semicolon, comma, double quote and backslash are the characters iCalendar text escaping has
    // to carry through unchanged.
    case 3: return QStringLiteral("O'Neil; \"quoted\", \\ ") + base;
    case 4: return QStringLiteral("Ünïcödé 😀 ") + base;
    case 5: return QStringLiteral("tab\t") + base;
    // Carriage return and line feed inside the text must come back as content, not as line ends.
    case 6: return QStringLiteral("CR\r\nLF\n") + base;
    // A literal backslash followed by n, which must not come back as an escaped newline.
    default: return base + QStringLiteral(" \\n not a break");
    }
}

QString timeText(QRandomGenerator &random, bool seconds)
{
    // bounded(59) gives 0 to 58, so a time with seconds has a second from 1 to 59 and never reads
    // the same as the plain minute.
    const int second = seconds ? 1 + random.bounded(59) : 0;
    // bounded(1440) picks a minute of the day from 0 to 1439, added to midnight on a fixed date,
    // since only the time is formatted.
    const QDateTime m =
        moment(QDate(2000, 1, 1), QTime(0, 0).addSecs(60 * random.bounded(1440) + second));
    return DateText::format(m, seconds ? QStringLiteral("HH:NN:SS AMPM")
                                       : QStringLiteral("HH:NN AMPM"));
}

// A store as people fill it: one-time alerts over four years and recurring alerts of every
// unit and count, starting on month ends and 29 February, some never announced. Written in
// one transaction, which the disk waits for once.
void fill(TestStore &store, quint32 seed)
{
    StoreHolder holder(store.path);
    const auto addOneTime = [&](const QString &date, const QString &time, const QString &title,
                                const QString &text, bool ignore) {
        holder.exec(QStringLiteral("INSERT INTO Alerts(AlertDate, AlertTime, AlertTitle, "
                                   "AlertContent, \"Ignore\") VALUES(?, ?, ?, ?, ?)"),
                    {date, time, title, text, int(ignore)});
    };
    const auto addRecurring = [&](const QString &date, const QString &time, const QString &endDate,
                                  const QString &endTime, int count, int unit, const QString &title,
                                  bool ignore) {
        holder.exec(QStringLiteral("INSERT INTO MultiAlerts(AlertDate, AlertTime, AlertEndDate, "
                                   "AlertEndTime, AlertFrequency, AlertInterval, AlertTitle, "
                                   "AlertContent, \"Ignore\") VALUES(?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                    {date, time, endDate, endTime, count, unit, title, QString(), int(ignore)});
    };
    // Seeded, so each seed builds the same store on every run and a failure can be repeated.
    QRandomGenerator random(seed);
    for (int i = 0; i < 160; ++i) {
        // One-time alerts fall within 1500 days of 1 January 2026, about four years.
        const QDate day = QDate(2026, 1, 1).addDays(random.bounded(1500));
        // Every third alert has no text; otherwise every seventh has 255 x characters, else an
        // awkward form of its own, shifted by 3 so it differs from the title's. For example, i = 7
        // gives the 255-character text.
        const QString text = i % 3 == 0   ? QString()
                             : i % 7 == 0 ? QString(255, QLatin1Char('x'))
                                          : awkward(i + 3, QStringLiteral("text %1").arg(i));
        // Alerts with i % 4 == 1 carry seconds, and those with i % 5 == 0 are marked Ignore.
        addOneTime(day.toString(Qt::ISODate), timeText(random, i % 4 == 1),
                   awkward(i, QStringLiteral("Alert %1").arg(i)), text, i % 5 == 0);
    }
    static const int counts[] = {1, 2, 7, 15, 99};
    static const QDate starts[] = {QDate(2027, 1, 31), QDate(2027, 3, 30), QDate(2028, 2, 29),
                                   QDate(2027, 8, 29), QDate(2026, 12, 1), QDate(2027, 2, 28)};
    // Units cycle 1 to 6 by j % 6, counts by j % 5, and starts by j % 6, so each unit meets
    // several counts and month-end starts.
    for (int j = 0; j < 90; ++j) {
        const int unit = 1 + j % 6;
        // libical expands no further than about the year 2580.
        const int count = unit == Years ? std::min(counts[j % 5], 15) : counts[j % 5];
        const QString startTime = timeText(random, j % 5 == 2);
        // The start is read back from the same time text that is stored, so seconds in it count.
        const QDateTime start = moment(starts[j % 6], *DateText::readTime(startTime));
        // The end lies count times 1 to 9 units after the start, plus 0 to 599 random minutes; j =
        // 10 gives unit 5, count 1 and factor 2, so two units later.
        const QDateTime end =
            CalendarMath::addUnits(start, IntervalUnit(unit), qint64(count) * (1 + j % 9))
                .addSecs(60 * random.bounded(600));
        // Every third recurring row stores its end time with seconds.
        addRecurring(start.date().toString(Qt::ISODate), startTime,
                     end.date().toString(Qt::ISODate),
                     DateText::format(end, j % 3 == 0 ? QStringLiteral("HH:NN:SS AMPM")
                                                      : QStringLiteral("HH:NN AMPM")),
                     count, unit, awkward(j, QStringLiteral("Repeat %1").arg(j)), j % 4 == 0);
    }
}

// Joins every column of both tables with '|', RecNo included, so any changed value or record
// number shows in the compared text.
QString rowsOf(const AlertDb &db)
{
    QString text;
    for (const OneTimeAlertRow &r : db.allOneTimeAlerts())
        text +=
            QStringLiteral("%1|%2|%3|%4|%5|%6\n")
                .arg(r.RecNo)
                .arg(r.AlertDate.toString(Qt::ISODate), r.AlertTime, r.AlertTitle, r.AlertContent)
                .arg(r.Ignore);
    for (const RecurringAlertRow &r : db.allRecurringAlerts())
        text += QStringLiteral("%1|%2|%3|%4|%5|%6|%7|%8|%9|%10\n")
                    .arg(r.RecNo)
                    .arg(r.AlertDate.toString(Qt::ISODate), r.AlertTime,
                         r.AlertEndDate.toString(Qt::ISODate), r.AlertEndTime)
                    .arg(r.AlertFrequency)
                    .arg(r.AlertInterval)
                    .arg(r.AlertTitle, r.AlertContent)
                    .arg(r.Ignore);
    return text;
}

// Shows the month holding the anchor on a calendar over the store and lists each day cell as its
// tag followed by its lines.
QStringList monthOf(TestStore &store, QDate anchor)
{
    MonthCalendar calendar(store.state);
    calendar.showMonthOf(anchor);
    QStringList lines;
    for (const DayCellModel &cell : calendar.model().cells)
        lines << cell.tag + QLatin1Char(':') + cell.lines.toList().join(QLatin1Char(','));
    return lines;
}

} // namespace

// Exporting a store and importing the file into an empty store gives the same rows, every
// column, and the same months in the calendar.
TEST(RoundTrip, AnExportedStoreImportsAsTheSameRows)
{
    for (const quint32 seed : {1u, 2u, 3u}) {
        TestStore from;
        fill(from, seed);
        QBuffer file;
        // The buffer is only written here; the reader later takes its bytes through file.data().
        file.open(QIODevice::WriteOnly);
        const CalendarExport::Result exported =
            CalendarExport::write(*from.db, file, from.clock.now());
        // 160 one-time and 90 recurring alerts, all written and none left out.
        EXPECT_EQ(exported.exported, 250);
        EXPECT_EQ(exported.left, QStringList());

        TestStore into;
        CalendarReading reading = CalendarReader::read(file.data());
        ASSERT_EQ(reading.error, QString());
        // Every event read back has to import as it stands, with no change noted.
        for (const EventPlan &event : reading.events)
            EXPECT_TRUE(event.changes.isEmpty() && event.outcome == EventPlan::Outcome::Imported)
                << event.summary.toStdString() << ": " << event.changes.join(';').toStdString()
                << event.reason.toStdString();
        // The callback given returns true for every call, and all 250 alerts are stored.
        EXPECT_EQ(AlertImport(into.state).store(reading.events, [](int) { return true; }), 250);
        EXPECT_EQ(rowsOf(*into.db), rowsOf(*from.db)) << "seed " << seed;
        // February 2027, February of the leap year 2028, and July 2029.
        for (const QDate month : {QDate(2027, 2, 1), QDate(2028, 2, 1), QDate(2029, 7, 1)})
            EXPECT_EQ(monthOf(into, month), monthOf(from, month));
    }
}

// A file of events from another program: each event that becomes one alert keeps its own
// calendar object (with the time zone it names, none of the others) and its UID; the export
// writes that event back under its UID, the changed title patched in and every other line as
// the file had it, each time zone once. A moved occurrence without its event keeps nothing
// and is written as Chimewell's own alerts are.
TEST(RoundTrip, AnImportedEventIsExportedAsTheFileHadIt)
{
    // A custom zone with a fixed +0100 offset, which only the first event names.
    const QByteArray zone = "BEGIN:VTIMEZONE\r\nTZID:Custom/Zone\r\nBEGIN:STANDARD\r\n"
                            "DTSTART:19700101T000000\r\nTZOFFSETFROM:+0100\r\n"
                            "TZOFFSETTO:+0100\r\nEND:STANDARD\r\nEND:VTIMEZONE\r\n";
    const QByteArray first = "BEGIN:VEVENT\r\nUID:one@phone\r\nDTSTAMP:20261201T000000Z\r\n"
                             "DTSTART;TZID=Custom/Zone:20270310T090000\r\nSUMMARY:First\r\n"
                             "LOCATION:Here\r\nEND:VEVENT\r\n";
    // A to-do with a floating DUE time and no zone.
    const QByteArray second = "BEGIN:VTODO\r\nUID:two@phone\r\nDTSTAMP:20261201T000000Z\r\n"
                              "DUE:20270311T170000\r\nSUMMARY:Second\r\nPRIORITY:2\r\n"
                              "END:VTODO\r\n";
    // A moved occurrence that has a RECURRENCE-ID but no master event in the file.
    const QByteArray alone = "BEGIN:VEVENT\r\nUID:three@phone\r\nDTSTAMP:20261201T000000Z\r\n"
                             "RECURRENCE-ID:20270312T080000\r\nDTSTART:20270312T100000\r\n"
                             "SUMMARY:Third\r\nEND:VEVENT\r\n";
    const QByteArray head = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Phone//EN\r\n";
    TestStore store;
    const QString path = store.dir.filePath(QStringLiteral("in.ics"));
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(head + "METHOD:PUBLISH\r\n" + zone + first + second + alone +
                   "END:VCALENDAR\r\n");
    }
    // The import asks one question titled Import Alerts, answered Yes here.
    store.boxes.expect(QStringLiteral("Import Alerts"), MessageBoxes::Answer::Yes);
    ASSERT_EQ(CalendarFileImport::run(store.state, path, CalendarFileImport::Answer::AtOnce).stored,
              3);
    const KeptEvents kept(*store.db);
    // Kept objects are found by the alert kind flag and RecNo; the first keeps the file's header,
    // only its own zone and the event, without the METHOD line.
    EXPECT_EQ(kept.find(false, 1)->uid, QStringLiteral("one@phone"));
    EXPECT_EQ(kept.find(false, 1)->text, head + zone + first + "END:VCALENDAR\r\n");
    // The to-do names no zone, so its kept object carries none.
    EXPECT_EQ(kept.find(false, 2)->text, head + second + "END:VCALENDAR\r\n");
    // The lone occurrence keeps no object and is exported as a newly made alert.
    EXPECT_EQ(kept.find(false, 3), std::nullopt);

    store.exec(QStringLiteral("UPDATE Alerts SET AlertTitle = 'Second, changed' WHERE RecNo = 2"));
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    // Exported at local noon on 1 January 2027; the expected stamps of 11:00Z rely on the test's
    // local zone being one hour ahead of UTC on that date.
    const auto result = CalendarExport::write(
        *store.db, out, QDateTime(QDate(2027, 1, 1), QTime(12, 0), Qt::LocalTime));
    EXPECT_EQ(result.exported, 3);
    // The changed to-do comes back with a new DTSTAMP, the comma escaped in SUMMARY, and
    // LAST-MODIFIED with SEQUENCE:1 added before its end.
    QByteArray changed = second;
    changed.replace("DTSTAMP:20261201T000000Z", "DTSTAMP:20270101T110000Z")
        .replace("SUMMARY:Second", "SUMMARY:Second\\, changed")
        .replace("END:VTODO", "LAST-MODIFIED:20270101T110000Z\r\nSEQUENCE:1\r\nEND:VTODO");
    // The lone occurrence is written under a UID starting "alert-3-"; everything from there to the
    // end of the output is its text.
    const QByteArray own = out.data().mid(out.data().indexOf("BEGIN:VEVENT\r\nUID:alert-3-"));
    EXPECT_TRUE(own.contains("SUMMARY:Third\r\n")) << out.data().toStdString();
    // chopped(15) drops the closing "END:VCALENDAR\r\n", which is 15 bytes, so calendarOf can wrap
    // the zone once, the first event unchanged, the patched to-do and the new event.
    EXPECT_EQ(out.data(), CalendarExport::calendarOf(zone + first + changed + own.chopped(15)));
}
