#pragma once

#include "frmSplash.h"
#include "notify/AnnouncementQueue.h"
#include "notify/SnoozeChoices.h"
#include "notify/StartAtLogin.h"
#include "notify/frmSysTray.h"

#include <QLoggingCategory>
#include <QObject>
#include <QPointer>
#include <optional>

class MessageBoxes;
class TrayService;
class WindowOpener;
struct AlertRecord;

// Announcements and their trace on stderr: chimewell.announce.info=true.
Q_DECLARE_LOGGING_CATEGORY(lcAnnounce)

// Between the tray component and the calendar window: it creates the tray component with
// its menu, shows the announcements in turn, each as a balloon or, where no tray can show
// one, as the pop-up, and handles what the user does on the tray icon, its menu, its
// balloons and the pop-up. It asks before the program ends through Exit, leaves Start at
// Login to StartAtLogin, lets a closing desktop session end it, and brings the calendar
// back when the tray goes away.
//
// A click on a balloon or on the pop-up opens the alert that it shows: the router keeps
// each announcement with its alert and hands that alert to the calendar.
class AnnouncementRouter : public QObject
{
    Q_OBJECT
public:
    // What the router asks of the calendar window.
    class Calendar
    {
    public:
        // Shows the window in its normal state on today's month, in front.
        virtual void showOnToday() = 0;
        // Shows the window with the alert beside its day. False, doing nothing, when its
        // day is not in the month shown.
        virtual bool openAnnouncedAlert(const AlertRecord &alert) = 0;
        virtual bool isShown() const = 0;

    protected:
        ~Calendar() = default;
    };

    // The service, the boxes, the opener and the calendar must outlive the router.
    AnnouncementRouter(TrayService &service, quint32 programIcon, MessageBoxes &boxes,
                       const WindowOpener &opener, Calendar &calendar, QObject *parent = nullptr);
    ~AnnouncementRouter() override;

    // Shows the announcement after those announced before it.
    void announce(const Announcement &announcement);
    // Asks whether to end the program and, on Yes, removes the icon and ends it.
    void exitIfConfirmed();

    // Whether a tray holds the icon: without one the calendar must stay in reach.
    bool hasTray() const { return m_frmSysTray.TrayPresent(); }
    // The desktop session is closing: the windows let it close them.
    bool isSessionEnding() const { return m_sessionEnding; }

    frmSysTray &sysTray() { return m_frmSysTray; }
    StartAtLogin &startAtLogin() { return m_startAtLogin; }
    frmSplash *splash() const { return m_splash; }
    AnnouncementQueue &queue() { return m_queue; }

signals:
    // The tray menu's Import Alerts... and Export Alerts...: whoever brings alerts in and
    // out of calendar files answers them.
    void importAlertsChosen();
    void exportAlertsChosen();
    // The user put an announcement off: by the notification's own action, or by a choice
    // of the pop-up. Whoever keeps the snoozes answers it.
    void snoozeChosen(const Announcement &announcement, const SnoozeChoice &choice);
    // The announcement is on the screen (the tray showed its balloon or notification, or
    // the pop-up shows it): from now on it counts as told. Once for each.
    void told(const Announcement &announcement);

private:
    using Shown = AnnouncementQueue::Entry;

    void show(const Shown &shown);
    void showPopup(const QString &title, const QString &message);
    void openFromPopup();
    void popupClosed();
    bool open(const std::optional<Shown> &shown);
    void balloonGone();
    void onScreen(const Shown &shown);
    void trayPresenceChanged(bool present);

    void SysTrayMouseDown(int eButton);
    void SysTrayDoubleClick(int eButton);
    void MenuClick(int lIndex, const QString &sKey);
    void BalloonClicked();
    void snoozeFromPopup(int choice);

    MessageBoxes &m_boxes;
    const WindowOpener &m_opener;
    Calendar &m_calendar;
    frmSysTray m_frmSysTray;
    StartAtLogin m_startAtLogin;
    AnnouncementQueue m_queue;
    // What the tray's balloon shows (or was last asked to), and what the pop-up shows.
    std::optional<Shown> m_inBalloon;
    std::optional<Shown> m_inPopup;
    QPointer<frmSplash> m_splash;
    quint64 m_lastTold = 0; // the number of the last announcement on the screen
    bool m_sessionEnding = false;
};
