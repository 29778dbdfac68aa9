#pragma once

#include <QString>

struct SharedState;

// The alert a delete question names, copied before the question is asked: the delete
// removes the alert the user agreed to, whatever changes while the question waits.
struct AlertDeletion {
    bool MultiAlert = false;
    int RecNo = 0;
    QString AlertTitle;
    QString AlertTime; // a time text as the alert holds it

    // "Delete the 08:05 PM Dentist Alert?": the manager's question.
    QString managerQuestion() const;
    // "Delete Dentist for 08:05 PM ?": the question of a day cell, with the time as held.
    QString dayCellQuestion() const;
    // The title of both questions.
    static QString questionTitle();

    enum class Outcome { Deleted, AlreadyGone, Failed };
    // Deletes the alert's row and drops every entry of the alert (each of a recurring
    // alert's occurrences) from TodaysAlerts and MonthAlerts, so that it is never
    // announced. When the row was already gone (another program removed it), or the store
    // failed (the alert then stays, and is still announced), says so in a box. The caller
    // refills the calendar and its lists after a delete.
    Outcome run(SharedState &state) const;
};
