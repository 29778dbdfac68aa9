#pragma once

#include "ImportPlan.h"

#include <QList>
#include <functional>

struct AlertRecord;
struct SharedState;

// Stores what a calendar file's events became, with the editor's own checks (duplicate
// titles and keys, ends after starts), in one transaction: all of it or nothing. An event
// that the checks refuse is skipped whole with the editor's message; a start in the past
// is no reason to leave an event out.
class AlertImport
{
public:
    explicit AlertImport(SharedState &state) : m_state(state) {}

    // Checks and stores every event that is to come in, updating each one's outcome and its
    // alerts' rows, then
    // asks confirm with the number of alerts that came in: true commits, false rolls it all
    // back (what would come in). Returns that number. An event that becomes one alert and
    // carries its text (EventPlan::eventText) is kept with it, under its UID. Throws StoreError.
    int store(QList<EventPlan> &events, const std::function<bool(int alerts)> &confirm);

private:
    SharedState &m_state;
};

// The number of alerts the events would store.
int alertsOf(const QList<EventPlan> &events);

// The row an event's alert becomes (a new one: ModifyMode 0, RecNo 0).
AlertRecord recordOf(const EventPlan &event, const ImportedAlert &alert);
