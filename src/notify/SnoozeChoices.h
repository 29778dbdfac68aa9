#pragma once

#include "Announcement.h"

#include <QDateTime>
#include <QList>
#include <QString>

class AlertDb;

// How long an announcement can be put off.
struct SnoozeChoice {
    QString caption;
    int minutes = 0; // 0: until the same time tomorrow
};

// Every choice, shortest first: 5, 10, 15 and 30 minutes, 1 hour, the same time tomorrow.
const QList<SnoozeChoice> &snoozeChoices();
// The choice a notification's own snooze action takes: 10 minutes.
const SnoozeChoice &quickSnooze();

// The minute the choice puts an announcement shown at `now` off to.
QDateTime snoozedUntil(const SnoozeChoice &choice, const QDateTime &now);

// Puts off every occurrence the announcement tells, in one transaction. Returns how many
// were put off: those of alerts changed or deleted since are not. Throws StoreError.
int snoozeAnnouncement(AlertDb &db, const Announcement &announcement, const QDateTime &until);
