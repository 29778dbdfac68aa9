#include "ImportLines.h"
#include "LocalZone.h"
#include "support/Files.h"

#include "store/Moment.h"

#include <QDir>
#include <QFileInfo>
#include <QSignalSpy>

#include <algorithm>

namespace {

const auto *const berlin = ::testing::AddGlobalTestEnvironment(new BerlinTime);

} // namespace

// Every file of the corpus gives the report written beside it (NAME.report), on a machine
// in Berlin. CHIMEWELL_WRITE_REPORTS=1 writes them afresh, for a person to read over.
TEST(CalendarCorpus, EachFileGivesItsReport)
{
    const QDir corpus(QStringLiteral(CHIMEWELL_CORPUS));
    const QStringList files = corpus.entryList({QStringLiteral("*.ics")}, QDir::Files);
    ASSERT_GE(files.size(), 8);
    for (const QString &name : files) {
        TestStore store;
        const QString report =
            importLines(bytesOf(corpus.filePath(name)), store).join(QLatin1Char('\n')) +
            QLatin1Char('\n');
        const QString expected =
            corpus.filePath(QFileInfo(name).completeBaseName() + QStringLiteral(".report"));
        if (qEnvironmentVariableIsSet("CHIMEWELL_WRITE_REPORTS"))
            writeFile(expected, report.toUtf8());
        EXPECT_EQ(report, QString::fromUtf8(bytesOf(expected))) << name.toStdString();
    }
}

// A repeat Chimewell cannot hold comes in as its occurrences up to the limit, whether a
// count or an end date makes them; one more is refused whole.
TEST(CalendarReader, OneTimeAlertsOfARepeatUpToTheLimit)
{
    constexpr int limit = CalendarReader::maxOneTimeAlerts;
    // Twice a day at 12:00 and 13:00 from 1 January 2027: no every-N of Chimewell's.
    const struct {
        const char *rule;
        int alerts; // 0: refused
        QDateTime last;
    } cases[] = {
        {"RRULE:FREQ=DAILY;COUNT=200;BYHOUR=12,13", limit,
         moment(QDate(2027, 4, 10), QTime(13, 0))},
        {"RRULE:FREQ=DAILY;UNTIL=20270410T130000;BYHOUR=12,13", limit,
         moment(QDate(2027, 4, 10), QTime(13, 0))},
        {"RRULE:FREQ=DAILY;COUNT=199;BYHOUR=12,13", limit - 1,
         moment(QDate(2027, 4, 10), QTime(12, 0))},
        {"RRULE:FREQ=DAILY;COUNT=201;BYHOUR=12,13", 0, {}},
        {"RRULE:FREQ=DAILY;UNTIL=20270411T120000;BYHOUR=12,13", 0, {}},
        // The limit counts what the exceptions leave.
        {"RRULE:FREQ=DAILY;COUNT=202;BYHOUR=12,13\r\n"
         "EXDATE:20270102T120000,20270102T130000",
         limit, moment(QDate(2027, 4, 11), QTime(13, 0))},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.rule);
        const QByteArray file = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//t//EN\r\n"
                                "BEGIN:VEVENT\r\nUID:limit\r\nDTSTART:20270101T120000\r\n" +
                                QByteArray(c.rule) +
                                "\r\nSUMMARY:Twice a day\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n";
        const CalendarReading reading = CalendarReader::read(file);
        ASSERT_TRUE(reading.error.isEmpty()) << reading.error.toStdString();
        ASSERT_EQ(reading.events.size(), 1);
        const EventPlan &event = reading.events[0];
        if (c.alerts == 0) {
            EXPECT_EQ(event.outcome, EventPlan::Outcome::Refused);
            EXPECT_TRUE(event.reason.contains(QStringLiteral("more than %1").arg(limit)))
                << event.reason.toStdString();
            EXPECT_TRUE(event.alerts.isEmpty());
            continue;
        }
        EXPECT_EQ(event.outcome, EventPlan::Outcome::Imported) << event.reason.toStdString();
        ASSERT_EQ(event.alerts.size(), c.alerts);
        EXPECT_EQ(event.alerts.first().start, moment(QDate(2027, 1, 1), QTime(12, 0)));
        EXPECT_EQ(event.alerts.last().start, c.last);
        EXPECT_TRUE(std::ranges::none_of(event.alerts, &ImportedAlert::recurring));
    }
}

// 10,000 events come in through one transaction, told of once; the same file again is
// skipped whole by the editor's duplicate checks, and stores nothing.
TEST(CalendarCorpus, TenThousandEventsComeInAsOneTransaction)
{
    QByteArray file = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//t//EN\r\n";
    for (int i = 0; i < 10000; ++i)
        file += "BEGIN:VEVENT\r\nUID:" + QByteArray::number(i) + "\r\nDTSTART:" +
                moment(QDate(2027, 1, 1), QTime(9, 0))
                    .addSecs(qint64(i) * 37 * 60)
                    .toString(QStringLiteral("yyyyMMdd'T'HHmmss"))
                    .toLatin1() +
                "\r\nSUMMARY:Event " + QByteArray::number(i) + "\r\n" +
                (i % 10 == 0 ? "RRULE:FREQ=WEEKLY;COUNT=4\r\n" : "") + "END:VEVENT\r\n";
    file += "END:VCALENDAR\r\n";

    TestStore store;
    QSignalSpy told(store.db.get(), &AlertDb::alertsChanged);
    for (const char *expected :
         {"Imported 10000 alerts from 10000 events: 10000 imported, 0 imported with changes, 0 "
          "skipped, 0 refused.",
          "Imported 0 alerts from 10000 events: 0 imported, 0 imported with changes, 10000 "
          "skipped, 0 refused."}) {
        QList<EventPlan> events = CalendarReader::read(file).events;
        const int stored = AlertImport(store.state).store(events, [](int) { return true; });
        EXPECT_EQ(ImportReport::summary(events, stored), QLatin1String(expected));
    }
    EXPECT_EQ(told.size(), 1);
    EXPECT_EQ(store.db->allOneTimeAlerts().size(), 9000);
    EXPECT_EQ(store.db->allRecurringAlerts().size(), 1000);
}
