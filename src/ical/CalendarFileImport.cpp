/*
 * Runs a whole import from a path. It reads the file, parses it with CalendarReader and attaches
 * to each single-alert event the calendar text it came with. It then drives AlertImport::store
 * once or twice, depending on whether a person answers the question. A file that cannot be opened
 * or parsed returns early with status Unreadable and nothing stored.
 */
#include "CalendarFileImport.h"

#include "AlertImport.h"
#include "CalendarLines.h"
#include "CalendarReader.h"
#include "ImportReport.h"
#include "store/MessageBoxes.h"
#include "store/SharedState.h"

#include <QFile>

namespace {

// Each event that becomes one alert keeps its own calendar object; a UID that two events of
// the file share keeps none.
void keepEventTexts(const QByteArray &bytes, QList<EventPlan> &plans)
{
    QHash<QString, int> perUid;
    for (const EventPlan &e : std::as_const(plans))
        ++perUid[e.uid];
    const QHash<QByteArray, QByteArray> objects = CalendarLines(bytes).objectsByUid();
    // An event with an empty UID never gets kept text, and the lookup uses the UID's UTF-8 bytes,
    // which is how objectsByUid keys its objects.
    for (EventPlan &e : plans)
        if (e.alerts.size() == 1 && !e.uid.isEmpty() && perUid.value(e.uid) == 1)
            e.eventText = objects.value(e.uid.toUtf8());
}

} // namespace

CalendarFileImport CalendarFileImport::run(SharedState &state, const QString &path, Answer answer)
{
    CalendarFileImport result;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        result.status = Status::Unreadable;
        result.error = QStringLiteral("The file %1 cannot be read: %2. Nothing was imported.")
                           .arg(path, file.errorString());
        return result;
    }
    const QByteArray bytes = file.readAll();
    CalendarReading reading = CalendarReader::read(bytes);
    if (!reading.error.isEmpty()) {
        result.status = Status::Unreadable;
        result.error = QStringLiteral("The file %1 is not an iCalendar file: %2. Nothing was "
                                      "imported.")
                           .arg(path, reading.error);
        return result;
    }
    result.events = std::move(reading.events);
    keepEventTexts(bytes, result.events);
    bool declined = false;
    // With zero alerts the transaction commits without asking. declined records a No, so that the
    // caller can tell a No apart from a store call that simply returned.
    const auto ask = [&](int alerts) {
        if (alerts == 0)
            return true;
        declined =
            state.messageBoxes.show(ImportReport::question(alerts), QStringLiteral("Import Alerts"),
                                    MessageBoxes::Icon::Question,
                                    MessageBoxes::Buttons::YesNo) != MessageBoxes::Answer::Yes;
        return !declined;
    };
    AlertImport import(state);
    if (answer == Answer::ByAPerson) {
        // This first pass always rolls back, so it only counts alerts and sets outcomes. The
        // second pass checks everything again from the start, since store turns skipped events
        // that have alerts back into Imported ones.
        const int alerts = import.store(result.events, [](int) { return false; });
        if (!ask(alerts)) {
            result.status = Status::Declined;
            return result;
        }
        result.stored = import.store(result.events, [](int) { return true; });
        return result;
    }
    result.stored = import.store(result.events, ask);
    // On a No the transaction was rolled back, but store still returned its count, so stored is
    // reset to zero.
    if (declined) {
        result.status = Status::Declined;
        result.stored = 0;
    }
    return result;
}
