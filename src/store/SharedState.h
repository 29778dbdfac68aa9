#pragma once

#include "AlertDictionary.h"
#include "AlertRecord.h"
#include "DisplayedMonth.h"
#include "StoreFailureNotice.h"

#include <QDateTime>

class AlertDb;
class Clock;
class MessageBoxes;

// The state every window shares: created once by the program and handed to each window
// by reference, so tests can build as many independent copies as they like.
struct SharedState {
    SharedState(AlertDb &db, const Clock &clock, MessageBoxes &boxes)
        : db(db), clock(clock), messageBoxes(boxes), storeFailures(boxes)
    {
    }

    AlertDb &db; // the one connection to the store
    const Clock &clock;
    MessageBoxes &messageBoxes;
    // Every step that reads or writes the store runs through it: a failure is told once
    // per spell and the program goes on.
    StoreFailureNotice storeFailures;

    AlertRecord CurrentAlert;
    struct DisplayedMonth DisplayedMonth;
    QDateTime LastNowDate; // when GoToNow last ran; null until its first run
    AlertDictionary MonthAlerts;
    AlertDictionary TodaysAlerts;
};
