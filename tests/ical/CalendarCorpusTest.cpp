#include "LocalZone.h"
#include "support/Files.h"
#include "support/TestStore.h"

#include "ical/AlertImport.h"
#include "ical/CalendarReader.h"
#include "ical/ImportReport.h"

#include <QDir>
#include <QFileInfo>

namespace {

const auto *const berlin = ::testing::AddGlobalTestEnvironment(new BerlinTime);

// What `chimewell import` would tell of the file, into an empty store: one line per event,
// then the summary; or the parser's reason.
QString reportOf(const QString &path, TestStore &store)
{
    const CalendarReading reading = CalendarReader::read(bytesOf(path));
    if (!reading.error.isEmpty())
        return QStringLiteral("not iCalendar: %1\n").arg(reading.error);
    QList<EventPlan> events = reading.events;
    const int stored = AlertImport(store.state).store(events, [](int) { return true; });
    QString report;
    for (const EventPlan &event : events)
        report += ImportReport::lineOf(event) + QLatin1Char('\n');
    return report + ImportReport::summary(events, stored) + QLatin1Char('\n');
}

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
        const QString report = reportOf(corpus.filePath(name), store);
        const QString expected =
            corpus.filePath(QFileInfo(name).completeBaseName() + QStringLiteral(".report"));
        if (qEnvironmentVariableIsSet("CHIMEWELL_WRITE_REPORTS"))
            writeFile(expected, report.toUtf8());
        EXPECT_EQ(report, QString::fromUtf8(bytesOf(expected))) << name.toStdString();
    }
}
