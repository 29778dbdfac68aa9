#pragma once

#include "FuzzCheck.h"
#include "ical/CalendarReader.h"
#include "store/DateText.h"
#include "store/UserText.h"

// What the reader promises of every event it reports: titles and texts within their
// limits, a reason for each event that does not come in, and alerts the store can hold
// (whole minutes, their times written as stored, one recurring alert or a bounded number
// of one-time ones, a repeat's end after its start).
inline void checkEvent(const EventPlan &event)
{
    FUZZ_CHECK(UserText::characterCount(event.title) <= CalendarReader::titleLimit);
    FUZZ_CHECK(UserText::characterCount(event.text) <= CalendarReader::textLimit);
    if (event.outcome != EventPlan::Outcome::Imported) {
        FUZZ_CHECK(!event.reason.isEmpty());
        return;
    }
    FUZZ_CHECK(!event.alerts.isEmpty());
    FUZZ_CHECK(event.alerts.size() <= CalendarReader::maxOneTimeAlerts);
    for (const ImportedAlert &alert : event.alerts) {
        FUZZ_CHECK(alert.start.isValid());
        FUZZ_CHECK(alert.start.time().second() == 0 && alert.start.time().msec() == 0);
        FUZZ_CHECK(alert.startTimeText == DateText::hourMinuteAmPm(alert.start.time()));
        if (!alert.recurring)
            continue;
        FUZZ_CHECK(event.alerts.size() == 1);
        FUZZ_CHECK(alert.end.isValid() && alert.end >= alert.start);
        FUZZ_CHECK(alert.endTimeText == DateText::hourMinuteAmPm(alert.end.time()));
        FUZZ_CHECK(alert.unit >= 1 && alert.unit <= 6);
        FUZZ_CHECK(alert.count >= 1);
    }
}
