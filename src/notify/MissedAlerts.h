#pragma once

#include "Announcement.h"

#include "calendar/AlertOccurrences.h"

#include <QDateTime>
#include <QList>
#include <optional>

class AlertDb;

// An occurrence that fell due while the program was not running and was never told: at
// its own minute, or at the minute it was snoozed to.
struct MissedAlert {
    AlertOccurrence occurrence;
    QDateTime at;
    bool snoozed = false;
};

// The missed alerts before the minute of `now`, oldest first: the occurrences of the last
// AnnouncementLedger::keptDays days (none before the store began to keep what it told)
// that were not told, and the snoozes that came due in those days. Throws StoreError.
QList<MissedAlert> missedAlerts(const AlertDb &db, const QDateTime &now);

// What tells of them: one alert as its own announcement, several as one summary whose
// click opens the first; none when nothing was missed.
std::optional<Announcement> missedAnnouncement(const QList<MissedAlert> &missed);

// The summary's lines: one per alert, oldest first, at most five, then how many more.
QString missedSummaryText(const QList<MissedAlert> &missed);
