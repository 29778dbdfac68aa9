#pragma once

#include "ImportPlan.h"

#include <QList>
#include <QString>

struct SharedState;

// An import as the user asks for it, on the terminal or from the tray: the file is read
// whole, what would come in is worked out, the question "Import N Alerts?" is asked
// through the state's boxes (when anything would), and on Yes it is stored in one
// transaction. Where a person answers the question, the store is not held while they do:
// what would come in is worked out in a transaction rolled back, and worked out again
// after the Yes. Where the answer is given at once (--yes, or No on a terminal), the
// question is asked inside the one transaction.
struct CalendarFileImport {
    enum class Status {
        Unreadable, // the file cannot be read, or is not iCalendar: nothing stored
        Declined,   // the question was answered No: nothing stored
        Done,       // stored (possibly nothing, when nothing could come in)
    };
    Status status = Status::Done;
    QString error; // for Unreadable: the file and the cause
    QList<EventPlan> events;
    int stored = 0;

    enum class Answer { ByAPerson, AtOnce };
    // Throws StoreError when the store fails; nothing is stored then.
    static CalendarFileImport run(SharedState &state, const QString &path, Answer answer);
};
