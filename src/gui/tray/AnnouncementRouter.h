#pragma once

#include "frmSplash.h"
#include "notify/frmSysTray.h"

#include <QLoggingCategory>
#include <QObject>
#include <QPointer>
#include <functional>

class MessageBoxes;
class TrayService;
class WindowOpener;

// Announcements and their trace on stderr: chimewell.announce.info=true.
Q_DECLARE_LOGGING_CATEGORY(lcAnnounce)

// Between the tray component and the calendar window: it creates the tray component with
// its menu, shows each announcement as a balloon or, where there is no tray or the tray has
// no balloons, as the pop-up, and handles what the user does on the tray icon, its menu,
// its balloons and the pop-up. It asks before the program ends through Exit, and lets a
// closing desktop session end it.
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
        // Shows the window with the announced alert beside its day. False, doing nothing,
        // when its day is not in the month shown.
        virtual bool openAnnouncedAlert() = 0;
        virtual bool isShown() const = 0;

    protected:
        ~Calendar() = default;
    };

    // trayAvailable tells whether the desktop has a notification area at the moment. The
    // service, the boxes, the opener and the calendar must outlive the router.
    AnnouncementRouter(TrayService &service, quint32 programIcon, MessageBoxes &boxes,
                       const WindowOpener &opener, std::function<bool()> trayAvailable,
                       Calendar &calendar, QObject *parent = nullptr);
    ~AnnouncementRouter() override;

    // A balloon on the tray icon, or the pop-up where it cannot show one.
    void announce(const QString &content, const QString &title);
    // Asks whether to end the program and, on Yes, removes the icon and ends it.
    void exitIfConfirmed();

    bool hasTray() const { return m_trayAvailable(); }
    // The desktop session is closing: the windows let it close them.
    bool isSessionEnding() const { return m_sessionEnding; }

    frmSysTray &sysTray() { return m_frmSysTray; }
    frmSplash *splash() const { return m_splash; }

private:
    void showPopup(const QString &title, const QString &message);

    void SysTrayMouseDown(int eButton);
    void SysTrayDoubleClick(int eButton);
    void MenuClick(int lIndex, const QString &sKey);
    void BalloonClicked();

    MessageBoxes &m_boxes;
    const WindowOpener &m_opener;
    std::function<bool()> m_trayAvailable;
    Calendar &m_calendar;
    frmSysTray m_frmSysTray;
    QPointer<frmSplash> m_splash;
    bool m_sessionEnding = false;
};
