#pragma once

#include "NotifyIconData.h"
#include "TrayService.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>

// The program's icon in the notification area. It keeps the icon's record, the text
// capacities, the menu entries and their keys here, talks to the tray through a
// TrayService, and turns the tray's notifications into its signals.
//
// The icon is added when the component is created and removed when it is destroyed, so it
// never outlives the component. The service must outlive it.
//
// A balloon goes to the pop-up where the tray has no balloons at all, and also where the
// service could not show one (no tray holds the icon, or the desktop refused it).
class frmSysTray : public QObject, private TrayService::Listener
{
    Q_OBJECT

public:
    // Values of eButton.
    enum MouseButton : int { LeftButton = 1, RightButton = 2 };

    // Shows an alert where the tray cannot show its balloon.
    using PopupFallback = std::function<void(const QString &sTitle, const QString &sMessage)>;

    // ownIcon is shown until IconHandle is set, and identifies the icon for its whole life.
    frmSysTray(TrayService &service, quint32 ownIcon, QObject *parent = nullptr);
    ~frmSysTray() override;

    void setPopupFallback(PopupFallback fallback);

    // A snoozable balloon offers a snooze action where the desktop shows actions.
    void ShowBalloonTip(const QString &sMessage, const QString &sTitle, qint32 eIcon,
                        qint32 lTimeOutMs, bool snoozable = false);

    QString ToolTip() const;
    void setToolTip(const QString &sToolTip);

    quint32 IconHandle() const;
    void setIconHandle(quint32 hIcon);

    int AddMenuItem(const QString &sCaption, const QString &sKey, bool bDefault = false);
    void EnableMenuItem(int lIndex, bool bState);
    // Gives the entry a check mark, shown when bChecked; the mark stays with its place.
    void CheckMenuItem(int lIndex, bool bChecked);
    int RemoveMenuItem(int iIndex);

    int DefaultMenuIndex() const;
    void setDefaultMenuIndex(int lIndex);

    void ShowMenu();
    void RemoveSystraIcon();

    // Whether a tray holds the icon (or is about to take it in); TrayPresenceChanged tells
    // when that changes.
    bool TrayPresent() const;

    bool UseUnicode() const { return m_useUnicode; }
    bool BalloonCapable() const { return m_balloonCapable; }
    const NotifyIconData &record() const { return m_record; }

signals:
    void SysTrayMouseDown(int eButton);
    void SysTrayMouseUp(int eButton);
    void SysTrayMouseMove();
    void SysTrayDoubleClick(int eButton);
    void MenuClick(int lIndex, const QString &sKey);
    void BalloonShow();
    void BalloonHide();
    void BalloonTimeOut();
    void BalloonClicked();
    void BalloonSnoozeChosen();
    // The pointer is over the balloon shown (where the tray tells), or no longer is.
    void BalloonHeld(bool bHeld);
    void TrayPresenceChanged(bool bPresent);
    // The menu is about to open: the last moment to bring its entries up to date.
    void MenuAboutToShow();

private:
    void trayNotification(int message) override;
    void menuEntryChosen(int index) override;
    void menuAboutToShow() override;
    void balloonNotShown() override;
    void trayPresenceChanged(bool present) override;
    void showPopup(const QString &sTitle, const QString &sMessage) const;

    qsizetype tipCapacity() const;
    bool isValidMenuIndex(int index) const;
    void sendMenu();

    TrayService &m_service;
    PopupFallback m_popupFallback;
    const bool m_useUnicode = true; // this platform always offers wide characters
    const bool m_balloonCapable;
    NotifyIconData m_record;
    // The last balloon's texts as given, for the pop-up that may have to stand in for it.
    QString m_balloonTitle;
    QString m_balloonMessage;

    // The entry at index 0 exists from the start with an empty caption and is handed out
    // by the first AddMenuItem; it can be emptied but never removed.
    QList<TrayService::MenuEntry> m_menu{TrayService::MenuEntry{}};
    QStringList m_menuKeys{QString()};
    bool m_firstItemUsed = false;
    int m_defaultMenuIndex = 0;
};
