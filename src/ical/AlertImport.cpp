#include "AlertImport.h"

#include "editor/AlertInput.h"
#include "editor/AlertSave.h"
#include "store/AlertDb.h"
#include "store/AlertRecord.h"
#include "store/DateText.h"
#include "store/KeptEvents.h"
#include "store/MessageBoxes.h"
#include "store/SharedState.h"
#include "store/UserText.h"
#include "store/WriteTransaction.h"

namespace {

// The editor's boxes during an import: a refusal is kept as the reason to skip the event;
// its questions (a start or an end in the past) are answered Yes.
class ImportChecks final : public MessageBoxes
{
public:
    Answer show(const QString &text, const QString &title, Icon, Buttons buttons) override
    {
        if (buttons == Buttons::YesNo)
            return Answer::Yes;
        if (refusal.isEmpty())
            refusal = title + QStringLiteral(": ") + text;
        return Answer::Ok;
    }
    QString refusal;
};

// What the editor would have been given: the title trimmed, as the editor takes it, so that
// the rules compare it as they compare a typed one. The row keeps the file's title as it is.
AlertInput inputOf(const EventPlan &event, const ImportedAlert &alert)
{
    AlertInput input;
    input.title = UserText::trimmed(event.title);
    input.detail = event.text;
    input.startDate = DateText::dateText(alert.start.date());
    input.startTime = DateText::format(alert.start, QStringLiteral("HH:NN AMPM"));
    if (alert.recurring) {
        input.frequencyCode = 7; // Every N units
        input.everyCount = alert.count;
        input.everyUnit = alert.unit;
        input.runMode = RunMode::Until;
        input.endDate = DateText::dateText(alert.end.date());
        input.endTime = DateText::format(alert.end, QStringLiteral("HH:NN AMPM"));
    }
    return input;
}

} // namespace

AlertRecord recordOf(const EventPlan &event, const ImportedAlert &alert)
{
    AlertRecord r;
    r.MultiAlert = alert.recurring;
    r.AlertDate = alert.start.date();
    r.AlertTime = alert.startTimeText;
    r.AlertTitle = event.title;
    r.AlertContent = event.text;
    if (alert.recurring) {
        r.AlertEndDate = alert.end.date();
        r.AlertEndTime = alert.endTimeText;
        r.AlertInterval = alert.unit;
        r.AlertFrequency = alert.count;
    }
    return r;
}

int alertsOf(const QList<EventPlan> &events)
{
    int count = 0;
    for (const EventPlan &e : events)
        if (e.outcome == EventPlan::Outcome::Imported)
            count += int(e.alerts.size());
    return count;
}

int AlertImport::store(QList<EventPlan> &events, const std::function<bool(int)> &confirm)
{
    ImportChecks checks;
    SharedState checking(m_state.db, m_state.clock, checks);
    AlertSave save(checking, [](QDate) {});
    WriteTransaction transaction(m_state.db);
    int stored = 0;
    for (EventPlan &event : events) {
        if (event.outcome == EventPlan::Outcome::Skipped && !event.alerts.isEmpty())
            event.outcome = EventPlan::Outcome::Imported; // checked again on a second pass
        if (event.outcome != EventPlan::Outcome::Imported)
            continue;
        checks.refusal.clear();
        for (const ImportedAlert &alert : event.alerts) {
            QDateTime end;
            const AlertInput input = inputOf(event, alert);
            if (!(alert.recurring ? save.ValidateRecurringAlert(input, end)
                                  : save.ValidateOneTimeAlert(input)))
                break;
        }
        if (!checks.refusal.isEmpty()) {
            event.outcome = EventPlan::Outcome::Skipped;
            event.reason = checks.refusal;
            continue;
        }
        for (ImportedAlert &alert : event.alerts)
            alert.recNo = m_state.db.insertAlert(recordOf(event, alert), alert.ignore);
        if (event.alerts.size() == 1 && !event.eventText.isEmpty())
            KeptEvents(m_state.db)
                .keep(event.alerts.first().recurring, event.alerts.first().recNo, event.uid,
                      event.eventText);
        stored += int(event.alerts.size());
    }
    if (confirm(stored))
        transaction.commit(); // else it takes back everything as it goes
    return stored;
}
