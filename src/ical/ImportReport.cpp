/*
 * Turns the import's event plans into what the user and scripts read. outcomeOf names a plan's
 * outcome; lineOf builds one report line from it with the first alert's minute and either the
 * changes or the reason; summary counts plans by outcome; json gathers the file, each event with
 * its alerts and the same summary into one object. question is the text asked before anything is
 * stored. The stored count is given by the caller rather than summed from the plans.
 */
#include "ImportReport.h"

#include "store/DateText.h"

#include <QJsonArray>

namespace ImportReport {

namespace {

QString momentText(const QDateTime &m)
{
    // For example a date text followed by "08:05 PM".
    return DateText::dateText(m.date()) + QLatin1Char(' ') +
           DateText::format(m, QStringLiteral("HH:NN AMPM"));
}

QString counted(qsizetype count, const QString &what)
{
    // counted(1, "alert") gives "1 alert"; counted(5, "alert") and counted(0, "alert") give "5
    // alerts" and "0 alerts".
    return QStringLiteral("%1 %2%3").arg(count).arg(what,
                                                    count == 1 ? QString() : QStringLiteral("s"));
}

} // namespace

QString outcomeOf(const EventPlan &event)
{
    switch (event.outcome) {
    case EventPlan::Outcome::Imported:
        return event.changes.isEmpty() ? QStringLiteral("imported")
                                       : QStringLiteral("imported with changes");
    case EventPlan::Outcome::Skipped: return QStringLiteral("skipped");
    case EventPlan::Outcome::Refused: break;
    }
    // Refused breaks out of the switch and lands here, so every path returns a text, including a
    // value outside the enum.
    return QStringLiteral("refused");
}

QString lineOf(const EventPlan &event)
{
    QString line = QStringLiteral("event %1 \"%2\"").arg(event.number).arg(event.summary);
    // An invalid firstTime, when the first minute is not known, leaves out the parenthesis.
    if (event.firstTime.isValid())
        line += QStringLiteral(" (%1)").arg(momentText(event.firstTime));
    line += QStringLiteral(": ") + outcomeOf(event);
    // An imported event with no changes ends at its outcome; a skipped or refused one always gets
    // ": " and its reason.
    if (event.outcome == EventPlan::Outcome::Imported && !event.changes.isEmpty())
        line += QStringLiteral(": ") + event.changes.join(QStringLiteral("; "));
    else if (event.outcome != EventPlan::Outcome::Imported)
        line += QStringLiteral(": ") + event.reason;
    return line;
}

QString summary(const QList<EventPlan> &events, int stored)
{
    int plain = 0, changed = 0, skipped = 0, refused = 0;
    for (const EventPlan &e : events) {
        switch (e.outcome) {
        // Imported plans split into plain and changed by whether changes is empty, matching
        // outcomeOf's two imported texts.
        case EventPlan::Outcome::Imported: ++(e.changes.isEmpty() ? plain : changed); break;
        case EventPlan::Outcome::Skipped: ++skipped; break;
        case EventPlan::Outcome::Refused: ++refused; break;
        }
    }
    // For stored 5 and 6 events: "Imported 5 alerts from 6 events: 4 imported, ...".
    return QStringLiteral("Imported %1 from %2: %3 imported, %4 imported with changes, %5 "
                          "skipped, %6 refused.")
        .arg(counted(stored, QStringLiteral("alert")),
             counted(events.size(), QStringLiteral("event")))
        .arg(plain)
        .arg(changed)
        .arg(skipped)
        .arg(refused);
}

QJsonObject json(const QString &file, const QList<EventPlan> &events, int stored)
{
    QJsonArray list;
    for (const EventPlan &e : events) {
        QJsonArray alerts;
        for (const ImportedAlert &a : e.alerts) {
            QJsonObject alert{{QStringLiteral("kind"), a.recurring ? QStringLiteral("recurring")
                                                                   : QStringLiteral("one-time")},
                              {QStringLiteral("date"), DateText::dateText(a.start.date())},
                              {QStringLiteral("time"), a.startTimeText},
                              {QStringLiteral("ignore"), a.ignore}};
            // Only recurring alerts carry endDate, endTime, every and unit; a one-time alert has
            // just kind, date, time and ignore.
            if (a.recurring) {
                alert.insert(QStringLiteral("endDate"), DateText::dateText(a.end.date()));
                alert.insert(QStringLiteral("endTime"), a.endTimeText);
                alert.insert(QStringLiteral("every"), a.count);
                alert.insert(QStringLiteral("unit"), a.unit);
            }
            alerts.append(alert);
        }
        // Every event gets every key, reason and changes included, whatever its outcome, so a
        // script can read the same fields from each.
        list.append(QJsonObject{{QStringLiteral("number"), e.number},
                                {QStringLiteral("summary"), e.summary},
                                {QStringLiteral("title"), e.title},
                                {QStringLiteral("outcome"), outcomeOf(e)},
                                {QStringLiteral("changes"), QJsonArray::fromStringList(e.changes)},
                                {QStringLiteral("reason"), e.reason},
                                {QStringLiteral("alerts"), alerts}});
    }
    return {{QStringLiteral("file"), file},
            {QStringLiteral("stored"), stored},
            {QStringLiteral("summary"), summary(events, stored)},
            {QStringLiteral("events"), list}};
}

QString question(int alerts)
{
    // Only 1 takes the singular; 0 gives "Import 0 Alerts?".
    return alerts == 1 ? QStringLiteral("Import 1 Alert?")
                       : QStringLiteral("Import %1 Alerts?").arg(alerts);
}

} // namespace ImportReport
