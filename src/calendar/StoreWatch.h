#pragma once

#include "MonthCalendar.h"

#include <QtGlobal>
#include <functional>
#include <optional>

struct SharedState;

// Keeps the calendar and today's alerts in step with the store, whatever the store does.
// A step that fails leaves what was read before as it was (MonthCalendar reads before it
// changes anything) and is told once per spell of failures (StoreFailureNotice); what the
// alerts need is done again at the next tick. Changes by other programs (the command line,
// sqlite3) are seen through the store's data version.
class StoreWatch
{
public:
    // How long a tick's reads wait for another program's lock. Another program's write
    // holds it for milliseconds; a lock held longer is tried again at the next tick, and
    // a longer wait would only hold the window up minute after minute.
    static constexpr int tickBusyWaitMs = 1000;

    StoreWatch(SharedState &state, MonthCalendar &calendar);

    // At each tick of the due-alert timer: opens the file now at the store's place where it
    // is another than the one opened, and refills from it; tells of a store file that is
    // gone (once, until one is there again); on a new day
    // brings the calendar back to today, which loads today's alerts (and moves LastNowDate);
    // else, when another program changed the store or a refill failed, refills the month
    // and today's alerts. False when the store could not be read.
    bool refresh();
    // The calendar brought back to today, for the load and the window's own handlers. What
    // it read stands for the store as it was: the next tick refills only when the store
    // changed after that. Throws StoreError, what was read before left as it was.
    void bringToToday();
    // The same as a step of the program's own: a failure is told once a spell.
    void goToNow();
    // The month and today's alerts read again, after this program changed the store (which
    // the data version does not show): when that fails, the next tick that can does it.
    void refill();
    // Any other step of the window that reads the store.
    bool attempt(const std::function<void()> &step);

private:
    SharedState &m_state;
    MonthCalendar &m_calendar;
    std::optional<qint64> m_dataVersion; // as the last tick that read the store found it
    bool m_refillPending = false;
};
