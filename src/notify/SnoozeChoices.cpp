/*
 * The fixed list of snooze lengths, the minute a choice puts an announcement off to, and the
 * writing of those snoozes for all of an announcement's occurrences under one transaction.
 */
#include "SnoozeChoices.h"

#include "store/AlertDb.h"
#include "store/WriteTransaction.h"

const QList<SnoozeChoice> &snoozeChoices()
{
    static const QList<SnoozeChoice> choices = {
        {QStringLiteral("5 Minutes"), 5},   {QStringLiteral("10 Minutes"), 10},
        {QStringLiteral("15 Minutes"), 15}, {QStringLiteral("30 Minutes"), 30},
        {QStringLiteral("1 Hour"), 60},     {QStringLiteral("Same Time Tomorrow"), 0},
    };
    return choices;
}

const SnoozeChoice &quickSnooze()
{
    // Index 1 of the list is the 10-minute choice.
    return snoozeChoices().at(1);
}

QDateTime snoozedUntil(const SnoozeChoice &choice, const QDateTime &now)
{
    const QTime t = now.time();
    const QDateTime minute(now.date(), QTime(t.hour(), t.minute()), Qt::UTC);
    // Seconds are dropped first: 9:41:50 with 5 minutes gives 9:46; the tomorrow choice (0) gives
    // 9:41 of the next day.
    return choice.minutes > 0 ? minute.addSecs(choice.minutes * 60) : minute.addDays(1);
}

int snoozeAnnouncement(AlertDb &db, const Announcement &announcement, const QDateTime &until)
{
    AnnouncementLedger ledger(db);
    WriteTransaction transaction(db);
    int kept = 0;
    for (const Occurrence &o : announcement.occurrences)
        kept += ledger.snooze(o, until) ? 1 : 0;
    // Only those ledger.snooze accepts are counted; the commit comes after the whole loop.
    transaction.commit();
    return kept;
}
