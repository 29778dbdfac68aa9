#pragma once

#include <QDate>
#include <QString>

class AlertDb;

// The rules that keep stored alerts apart, so that each has a key of its own in the
// calendar and is shown and announced: a one-time alert shares its title, day and time with
// no other one-time alert, and its title with no recurring alert; a recurring alert shares
// its title with no other recurring alert, nor its title and time of day with a one-time
// alert on any day. Titles compare trimmed of their blanks. Every writer of alerts checks
// them, inside the transaction of its write (WriteTransaction).
namespace AlertClash {

enum class Rule {
    None,
    OneTimeAtSameDayAndTime, // one-time: another one-time alert of that title, day and time
    RecurringOfSameTitle,    // one-time or recurring: a recurring alert of that title
    OneTimeAtSameTime,       // recurring: a one-time alert of that title and time, any day
};

struct Candidate {
    bool MultiAlert = false;
    QString title; // trimmed
    QDate day;     // the alert's day (a recurring alert's first)
    QString time;  // the time text it is stored with ("08:05 PM")
    // The stored alert that this one changes, of either kind (0: a new alert): it is never
    // its own clash, whichever kind it becomes.
    bool changedMultiAlert = false;
    int changedRecNo = 0;
};

// The first rule the candidate breaks against any stored alert but the one it changes.
Rule find(const AlertDb &db, const Candidate &candidate);

} // namespace AlertClash
