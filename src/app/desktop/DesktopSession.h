#pragma once

#include "calendar/MonthCalendar.h"
#include "calendar/StoreWatch.h"
#include "gui/announce/AnnouncementRouter.h"
#include "gui/monthview/frmMonthView.h"
#include "notify/DueAlertTimer.h"
#include "sync/VdirAutoSync.h"

#include <QObject>
#include <functional>

class TrayService;
class WindowOpener;
struct SharedState;

// The reminder program on the desktop while it runs: it owns the month calendar, the
// watch on the store, the due-alert timer, the announcement router with the tray icon,
// and the calendar window that shows them, and wires them to each other. The store's
// changes refill the calendar, the timer's due alerts go to the router, a click on an
// announcement opens its alert in the window.
class DesktopSession : public QObject, private AnnouncementRouter::Calendar
{
    Q_OBJECT
public:
    // The state, the tray service, the opener and the folder of the pictures must outlive
    // the session.
    DesktopSession(SharedState &state, TrayService &trayService, quint32 programIcon,
                   WindowOpener &opener, const QString &imagesDir);
    ~DesktopSession() override;

    // The start-up steps after the store is open: the month shown, the tray's tooltip, icon
    // and first balloon, with startNote (if any) on a line of its own under its text. The
    // month's alerts follow from the event loop (frmMonthView::loadMonth()).
    void load(const QString &startNote = QString());
    // Switches the due-alert timer on (the window's first activation does too), and the
    // sync with the calendar folder kept by `chimewell sync --enable`, if any.
    void start()
    {
        m_timer.start();
        m_folderSync.start();
    }

    // What the program checks at every minute's tick, before the store is read.
    void setEveryTick(std::function<void()> check) { m_everyTick = std::move(check); }

    frmMonthView &window() { return m_window; }
    MonthCalendar &calendar() { return m_calendar; }
    AnnouncementRouter &router() { return m_router; }
    DueAlertTimer &timer() { return m_timer; }

private:
    // Puts the announcement's alerts off as the user chose, and tells when they could not be.
    void snooze(const Announcement &announcement, const SnoozeChoice &choice);
    // The alert frame's Snooze: the occurrence it shows, once it has come due.
    void snoozeShownAlert(const AlertRecord &alert, const SnoozeChoice &choice);
    void showOnToday() override { m_window.showOnToday(); }
    bool openAnnouncedAlert(const AlertRecord &alert) override
    {
        return m_window.openAnnouncedAlert(alert);
    }
    bool isShown() const override { return m_window.isVisible(); }

    SharedState &m_state;
    const quint32 m_programIcon;
    MonthCalendar m_calendar;
    StoreWatch m_storeWatch;
    DueAlertTimer m_timer;
    AnnouncementRouter m_router;
    frmMonthView m_window;
    VdirAutoSync m_folderSync;
    std::function<void()> m_everyTick;
};
