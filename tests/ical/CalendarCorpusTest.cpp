#include "ImportLines.h"
#include "LocalZone.h"
#include "support/Files.h"

#include <QDir>
#include <QFileInfo>
#include <QSignalSpy>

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
