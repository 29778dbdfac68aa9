/*
 * Answers the missed and list --snoozed commands from a store opened read-only. Each prints either
 * lines of alert keys or one compact JSON array. Both commands build each JSON row with
 * occurrenceJson and write a snooze's end through minuteText, so the two outputs share one form of
 * row and of time.
 */
#include "AnnouncementCommands.h"

#include "ArgumentReader.h"
#include "CommandStore.h"
#include "TerminalOutput.h"
#include "calendar/AlertOccurrences.h"
#include "notify/MissedAlerts.h"
#include "store/Clock.h"
#include "store/DateText.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

// Joins the program's date text and its hour-minute AM/PM text with a single space.
QString minuteText(const QDateTime &minute)
{
    return DateText::dateText(minute.date()) + QLatin1Char(' ') +
           DateText::hourMinuteAmPm(minute.time());
}

// One JSON row: recNo and recurring come from the occurrence, date and time from its due moment,
// and title and text from its alert.
QJsonObject occurrenceJson(const AlertOccurrence &o)
{
    return {{QStringLiteral("recNo"), o.occurrence.recNo},
            {QStringLiteral("recurring"), o.occurrence.multiAlert},
            {QStringLiteral("date"), DateText::dateText(o.occurrence.due.date())},
            {QStringLiteral("time"), DateText::hourMinuteAmPm(o.occurrence.due.time())},
            {QStringLiteral("title"), o.alert->AlertTitle},
            {QStringLiteral("text"), o.alert->Content}};
}

void printJson(QTextStream &out, const QJsonArray &rows)
{
    // Compact output puts the whole array on one line, which the newline then ends.
    out << QJsonDocument(rows).toJson(QJsonDocument::Compact) << "\n";
}

} // namespace

int runMissedCommand(const QStringList &arguments, const QString &storePath, const Clock &clock,
                     QTextStream &out, QTextStream &err)
{
    const TerminalOutput terminal(out, err, QStringLiteral("missed"));
    bool json = false;
    ArgumentReader reader(arguments);
    // --json is the only argument taken; any other stops the walk, and the refusal is told before
    // the store is opened.
    while (reader.next()) {
        if (reader.name() == QLatin1String("--json"))
            json = reader.flag();
        else
            reader.refuseUnexpected();
    }
    if (!reader.error().isEmpty())
        return terminal.refuse(reader.error());
    return onCommandStore(storePath, StoreUse::Read, terminal, [&](AlertDb &db) {
        // The misses are worked out against the clock's present time.
        const QList<MissedAlert> missed = missedAlerts(db, clock.now());
        if (json) {
            QJsonArray rows;
            for (const MissedAlert &m : missed) {
                QJsonObject row = occurrenceJson(m.occurrence);
                // Only a snoozed miss carries the snoozedUntil key; the other rows have no such
                // key.
                if (m.snoozed)
                    row.insert(QStringLiteral("snoozedUntil"), minuteText(m.at));
                rows.append(row);
            }
            printJson(out, rows);
        } else if (missed.isEmpty()) {
            out << "No alerts were missed.\n";
        } else {
            // One line per miss: the alert's key, followed by the snooze's end when the miss is
            // snoozed.
            for (const MissedAlert &m : missed) {
                out << m.occurrence.alert->Key;
                if (m.snoozed)
                    out << " (snoozed until " << minuteText(m.at) << ")";
                out << "\n";
            }
        }
        // Flushed before the exit code is returned, so the output is written before the command
        // ends.
        out.flush();
        return ExitCode::Done;
    });
}

int runSnoozedList(bool json, const QString &storePath, const Clock &, QTextStream &out,
                   QTextStream &err)
{
    const TerminalOutput terminal(out, err, QStringLiteral("list"));
    return onCommandStore(storePath, StoreUse::Read, terminal, [&](AlertDb &db) {
        QJsonArray rows;
        QStringList lines;
        // Snoozes are taken in the ledger's order. A snooze whose occurrence no longer finds an
        // alert is left out of both the JSON and the text form.
        for (const Snooze &s : AnnouncementLedger(db).snoozes()) {
            const auto alert = alertOfOccurrence(db, s.occurrence);
            if (!alert)
                continue;
            QJsonObject row = occurrenceJson({s.occurrence, alert});
            row.insert(QStringLiteral("snoozedUntil"), minuteText(s.until));
            rows.append(row);
            // A text line puts the snooze's end first, then two spaces, then the alert's key.
            lines << QStringLiteral("%1  %2").arg(minuteText(s.until), alert->Key);
        }
        if (json)
            printJson(out, rows);
        else if (lines.isEmpty())
            out << "No alerts are snoozed.\n";
        else
            out << lines.join(QLatin1Char('\n')) << "\n";
        out.flush();
        return ExitCode::Done;
    });
}
