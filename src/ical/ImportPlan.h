#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

// What an event of a calendar file becomes: the alerts to store, what changed on the way,
// or why it cannot come in.

// One alert to store, at whole minutes of local wall time.
struct ImportedAlert {
    bool recurring = false;
    QDateTime start;
    QString startTimeText; // the time as stored ("08:05 PM")
    // A recurring alert's end and repeat.
    QDateTime end;
    QString endTimeText;
    int unit = 0; // 1 minutes .. 6 years
    int count = 0;
    bool ignore = false;
    int recNo = 0; // its row, once stored
};

struct EventPlan {
    enum class Outcome { Imported, Skipped, Refused };

    int number = 0;      // its place among the file's events and to-dos, from 1
    QString summary;     // as the file has it, cut to a readable length for the report
    QDateTime firstTime; // where known, the first alert's minute
    QString title;       // as it will be stored
    QString text;
    QString uid;         // as the file has it; empty when it has none
    // The event as a calendar object of its own (its occurrences and time zones too), for
    // its alert to keep; empty when it is not to be kept.
    QByteArray eventText;
    QList<ImportedAlert> alerts;
    QStringList changes; // what changed on the way
    Outcome outcome = Outcome::Imported;
    QString reason; // why it was skipped or refused
};

// A calendar file read whole: its events' plans, or why it is not a calendar.
struct CalendarReading {
    QString error; // the parser's reason; empty when the file was read
    QList<EventPlan> events;
};
