/*
 * Keeps the tray icon's record, tooltip and menu on this side and pushes each change to the
 * TrayService. It registers itself as the service's listener when built and unregisters when
 * destroyed. Balloon requests go to the service, or straight to the pop-up callback where balloons
 * are unsupported; the service can later call balloonNotShown to send the stored texts there. Tray
 * message codes and menu picks come back through the listener methods and leave as signals.
 */
#include "frmSysTray.h"

namespace {

// The program's description, the tooltip until the owner sets its own.
const QString fileDescription = QStringLiteral("Calendar Alerts and Reminders");

} // namespace

frmSysTray::frmSysTray(TrayService &service, quint32 ownIcon, QObject *parent)
    : QObject(parent), m_service(service), m_balloonCapable(service.balloonCapable())
{
    m_record.cbSize = NotifyIconData::recordSize(m_useUnicode, m_balloonCapable);
    m_record.uID = ownIcon;
    m_record.hIcon = ownIcon;
    m_record.uFlags =
        NotifyIconData::NIF_MESSAGE | NotifyIconData::NIF_ICON | NotifyIconData::NIF_TIP;
    m_record.uCallbackMessage = TrayService::MouseMove;
    // Cut to tipCapacity, which depends on m_balloonCapable; that member is set in the initializer
    // list before the body runs.
    m_record.szTip.assign(fileDescription, tipCapacity());
    if (m_balloonCapable)
        m_record.uVersion = NotifyIconData::NOTIFYICON_VERSION;

    // The listener is registered before the icon is added, so any notification about the new icon
    // finds this object.
    m_service.setListener(this);
    m_service.addIcon(ToolTip(), m_record.hIcon);
}

frmSysTray::~frmSysTray()
{
    // The icon goes before the listener is cleared, so the service is never left with an icon and
    // no listener.
    RemoveSystraIcon();
    m_service.setListener(nullptr);
}

void frmSysTray::setPopupFallback(PopupFallback fallback)
{
    m_popupFallback = std::move(fallback);
}

void frmSysTray::ShowBalloonTip(const QString &sMessage, const QString &sTitle, qint32 eIcon,
                                qint32 lTimeOutMs, bool snoozable)
{
    // Without balloons the record and stored texts stay untouched, and the pop-up gets the texts
    // uncut.
    if (!m_balloonCapable) {
        showPopup(sTitle, sMessage);
        return;
    }
    // Kept uncut, so a pop-up standing in for this balloon later shows the full texts rather than
    // the elided fields.
    m_balloonTitle = sTitle;
    m_balloonMessage = sMessage;
    // Trays take a balloon without text for a request to take the balloon down. A text cut
    // to its field says so.
    m_record.szInfo.assignElided(sMessage.isEmpty() ? QStringLiteral(" ") : sMessage);
    m_record.szInfoTitle.assignElided(sTitle);
    m_record.uTimeout = quint32(lTimeOutMs);
    m_record.dwInfoFlags = quint32(eIcon);
    // The flags are replaced, not combined: they name only the part this call changed, as
    // setToolTip and setIconHandle also do.
    m_record.uFlags = NotifyIconData::NIF_INFO;
    // The service gets the elided texts from the record, not the caller's originals.
    m_service.showBalloon(m_record.szInfoTitle.text(), m_record.szInfo.text(), eIcon, lTimeOutMs,
                          snoozable);
}

void frmSysTray::showPopup(const QString &sTitle, const QString &sMessage) const
{
    // With no fallback set, the alert is dropped.
    if (m_popupFallback)
        m_popupFallback(sTitle, sMessage);
}

void frmSysTray::balloonNotShown()
{
    showPopup(m_balloonTitle, m_balloonMessage);
}

bool frmSysTray::TrayPresent() const
{
    return m_service.trayPresent();
}

void frmSysTray::trayPresenceChanged(bool present)
{
    emit TrayPresenceChanged(present);
}

QString frmSysTray::ToolTip() const
{
    return m_record.szTip.text();
}

void frmSysTray::setToolTip(const QString &sToolTip)
{
    m_record.szTip.assign(sToolTip, tipCapacity());
    m_record.uFlags = NotifyIconData::NIF_TIP;
    m_service.setToolTip(ToolTip());
}

quint32 frmSysTray::IconHandle() const
{
    return m_record.hIcon;
}

void frmSysTray::setIconHandle(quint32 hIcon)
{
    // An unchanged handle sends nothing to the service.
    if (hIcon == m_record.hIcon)
        return;
    m_record.hIcon = hIcon;
    m_record.uFlags = NotifyIconData::NIF_ICON;
    m_service.setIcon(hIcon);
}

int frmSysTray::AddMenuItem(const QString &sCaption, const QString &sKey, bool bDefault)
{
    int index = 0;
    // The first call takes entry 0, which exists from the start; later calls append. So successive
    // calls return 0, 1, 2, and so on, keeping m_menu and m_menuKeys the same length.
    if (!m_firstItemUsed) {
        m_firstItemUsed = true;
    } else {
        index = int(m_menu.size());
        m_menu.append(TrayService::MenuEntry{});
        m_menuKeys.append(QString());
    }
    m_menu[index].visible = true;
    m_menu[index].caption = sCaption;
    m_menuKeys[index] = sKey;
    // Without bDefault the earlier default stays.
    if (bDefault)
        m_defaultMenuIndex = index;
    sendMenu();
    return index;
}

void frmSysTray::EnableMenuItem(int lIndex, bool bState)
{
    // An index out of range is ignored without any signal.
    if (!isValidMenuIndex(lIndex))
        return;
    m_menu[lIndex].enabled = bState;
    sendMenu();
}

void frmSysTray::CheckMenuItem(int lIndex, bool bChecked)
{
    if (!isValidMenuIndex(lIndex))
        return;
    m_menu[lIndex].checkable = true;
    m_menu[lIndex].checked = bChecked;
    sendMenu();
}

int frmSysTray::RemoveMenuItem(int iIndex)
{
    if (!isValidMenuIndex(iIndex))
        return 0;
    // Entry 0 is never removed: only its caption is cleared, and its key and flags stay.
    if (iIndex == 0) {
        m_menu[0].caption.clear();
    } else {
        // Captions and keys move down one place; each place keeps its own flags.
        for (int j = iIndex + 1; j < m_menu.size(); ++j) {
            m_menu[j - 1].caption = m_menu[j].caption;
            m_menuKeys[j - 1] = m_menuKeys[j];
        }
        m_menu.removeLast();
        m_menuKeys.removeLast();
    }
    sendMenu();
    // It returns 0 whether or not anything was removed.
    return 0;
}

int frmSysTray::DefaultMenuIndex() const
{
    return m_defaultMenuIndex;
}

void frmSysTray::setDefaultMenuIndex(int lIndex)
{
    // An index out of range sets the default back to 0.
    m_defaultMenuIndex = isValidMenuIndex(lIndex) ? lIndex : 0;
    sendMenu();
}

void frmSysTray::ShowMenu()
{
    m_service.popUpMenu();
}

void frmSysTray::RemoveSystraIcon()
{
    m_service.deleteIcon();
}

void frmSysTray::trayNotification(int message)
{
    // Each button code becomes a signal carrying LeftButton or RightButton. The two pointer codes
    // become BalloonHeld with true or false.
    switch (message) {
    case TrayService::MouseMove: emit SysTrayMouseMove(); break;
    case TrayService::LeftButtonDown: emit SysTrayMouseDown(LeftButton); break;
    case TrayService::LeftButtonUp: emit SysTrayMouseUp(LeftButton); break;
    case TrayService::LeftButtonDoubleClick: emit SysTrayDoubleClick(LeftButton); break;
    case TrayService::RightButtonDown: emit SysTrayMouseDown(RightButton); break;
    case TrayService::RightButtonUp: emit SysTrayMouseUp(RightButton); break;
    case TrayService::RightButtonDoubleClick: emit SysTrayDoubleClick(RightButton); break;
    case TrayService::BalloonShown: emit BalloonShow(); break;
    case TrayService::BalloonHidden: emit BalloonHide(); break;
    case TrayService::BalloonTimedOut: emit BalloonTimeOut(); break;
    case TrayService::BalloonUserClick: emit BalloonClicked(); break;
    case TrayService::BalloonSnoozeChosen: emit BalloonSnoozeChosen(); break;
    case TrayService::BalloonPointerIn: emit BalloonHeld(true); break;
    case TrayService::BalloonPointerOut: emit BalloonHeld(false); break;
    default: // the middle button and anything else the program has no event for
        break;
    }
}

void frmSysTray::menuEntryChosen(int index)
{
    // The service's index is checked before the key list is read.
    if (isValidMenuIndex(index))
        emit MenuClick(index, m_menuKeys[index]);
}

void frmSysTray::menuAboutToShow()
{
    emit MenuAboutToShow();
}

qsizetype frmSysTray::tipCapacity() const
{
    return m_balloonCapable ? NotifyIconData::TipCapacity : NotifyIconData::ShortTipCapacity;
}

bool frmSysTray::isValidMenuIndex(int index) const
{
    return index >= 0 && index < m_menu.size();
}

void frmSysTray::sendMenu()
{
    // The whole list goes out with each change, so the service never needs the individual edits.
    m_service.setMenu(m_menu, m_defaultMenuIndex);
}
