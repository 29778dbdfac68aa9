#pragma once

#include <QList>
#include <QString>

// The notification area as the tray component sees it: one icon with a tooltip, balloon
// tips, a pop-up menu, and notifications about what the user does with them.
//
// Notifications arrive as the shell's message numbers (mouse messages 512 to 518, balloon
// messages 1026 to 1029), so the tray component decodes them in one place whatever stands
// behind this interface. A service sends only numbers it really observed.
class TrayService
{
public:
    enum Notification : int {
        MouseMove = 512,
        LeftButtonDown = 513,
        LeftButtonUp = 514,
        LeftButtonDoubleClick = 515,
        RightButtonDown = 516,
        RightButtonUp = 517,
        RightButtonDoubleClick = 518,
        MiddleButtonDown = 519,
        MiddleButtonUp = 520,
        BalloonShown = 1026,
        BalloonHidden = 1027,
        BalloonTimedOut = 1028,
        BalloonUserClick = 1029,
        // The program's own, past the shell's: the user chose the balloon's snooze action;
        // the pointer came onto the balloon shown, and left it (or the balloon went).
        BalloonSnoozeChosen = 1100,
        BalloonPointerIn = 1101,
        BalloonPointerOut = 1102,
    };

    // The picture beside a balloon's title.
    enum BalloonIcon : qint32 { NoBalloonIcon = 0, InfoIcon = 1, WarningIcon = 2, ErrorIcon = 3 };

    struct MenuEntry {
        QString caption; // "&" marks the access key; "-" is a separator line
        bool visible = false;
        bool enabled = true;
        bool checkable = false; // drawn with a check mark, shown when checked
        bool checked = false;

        bool operator==(const MenuEntry &) const = default;
    };

    // Whoever owns the icon: told about every notification and every chosen menu entry,
    // about a balloon that could not be shown, and about trays that come and go.
    class Listener
    {
    public:
        virtual void trayNotification(int message) = 0;
        virtual void menuEntryChosen(int index) = 0;
        // The menu is about to open, from popUpMenu or by the tray's own hand.
        virtual void menuAboutToShow() = 0;
        // The balloon last handed to showBalloon is not on the screen and will not be.
        virtual void balloonNotShown() = 0;
        virtual void trayPresenceChanged(bool present) = 0;

    protected:
        ~Listener() = default;
    };

    virtual ~TrayService() = default;

    void setListener(Listener *listener) { m_listener = listener; }

    virtual bool balloonCapable() const = 0;
    // Whether a tray holds the icon, or is about to take it in. Without one the icon is out
    // of the user's reach, and so are its balloons.
    virtual bool trayPresent() const = 0;

    virtual void addIcon(const QString &toolTip, quint32 icon) = 0;
    virtual void setToolTip(const QString &toolTip) = 0;
    virtual void setIcon(quint32 icon) = 0;
    // Shows a balloon in place of the previous one; a snoozable one carries a snooze
    // action where the desktop shows actions. One on the screen is reported as
    // BalloonShown; one that cannot be shown (no tray, or the desktop refused it) through
    // balloonNotShown, at once or later; balloon notifications (1026 to 1029) only ever
    // concern the balloon shown last.
    virtual void showBalloon(const QString &title, const QString &text, qint32 icon,
                             qint32 timeoutMs, bool snoozable) = 0;
    virtual void deleteIcon() = 0;

    // The whole menu after every change: some trays draw it themselves and must have it
    // before the user clicks. Entry i of the list is entry i of the menu.
    virtual void setMenu(const QList<MenuEntry> &entries, int defaultIndex) = 0;
    // Opens the menu at the pointer.
    virtual void popUpMenu() = 0;

protected:
    void notify(int message)
    {
        if (m_listener)
            m_listener->trayNotification(message);
    }
    void chooseMenuEntry(int index)
    {
        if (m_listener)
            m_listener->menuEntryChosen(index);
    }
    void reportMenuAboutToShow()
    {
        if (m_listener)
            m_listener->menuAboutToShow();
    }
    void reportBalloonNotShown()
    {
        if (m_listener)
            m_listener->balloonNotShown();
    }
    void reportTrayPresence(bool present)
    {
        if (m_listener)
            m_listener->trayPresenceChanged(present);
    }

private:
    Listener *m_listener = nullptr;
};
