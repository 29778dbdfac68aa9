#pragma once

#include "store/AlertRecord.h"
#include "store/AnnouncementLedger.h"

#include <QList>

#include <QString>

// One thing the program tells through the tray (a balloon, a notification or the pop-up),
// with the alert that a click on it opens. It travels as a value from the one who announces
// to the click, so that nothing between them can swap its alert for another.
struct Announcement {
    // A new kind (an alert that fell due while the program was not running, say) is added
    // here; the queue and the router show and open every kind alike.
    enum class Kind {
        Started, // the first balloon: its alert holds today's date and no title
        Due,     // an alert in the minute it falls due
        Missed,  // what fell due while the program was not running: one alert, or a summary
                 // whose alert is the first of them
        Snoozed, // an alert put off, at the minute it was put off to
    };

    Kind kind = Kind::Due;
    QString title;
    QString content;
    AlertRecord alert;
    // The occurrences it tells, which a snooze puts off; none for the first balloon.
    QList<Occurrence> occurrences = {};
};
