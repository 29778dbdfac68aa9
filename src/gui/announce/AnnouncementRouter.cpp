#include "AnnouncementRouter.h"

#include "gui/common/WindowOpener.h"
#include "store/MessageBoxes.h"

#include <QApplication>

Q_LOGGING_CATEGORY(lcAnnounce, "chimewell.announce", QtWarningMsg)

namespace {

constexpr qint32 informationIcon = 1;
constexpr qint32 balloonTimeoutMs = 300000;

} // namespace

AnnouncementRouter::AnnouncementRouter(TrayService &service, quint32 programIcon,
                                       MessageBoxes &boxes, const WindowOpener &opener,
                                       Calendar &calendar, QObject *parent)
    : QObject(parent), m_boxes(boxes), m_opener(opener), m_calendar(calendar),
      m_frmSysTray(service, programIcon), m_startAtLogin(m_frmSysTray, boxes)
{
    m_frmSysTray.setPopupFallback(
        [this](const QString &title, const QString &message) { showPopup(title, message); });
    m_frmSysTray.AddMenuItem(QStringLiteral("&Show Calendar"), QStringLiteral("ShowCalendar"),
                             true);
    m_frmSysTray.AddMenuItem(QStringLiteral("-"), QString());
    m_frmSysTray.AddMenuItem(QStringLiteral("Import Alerts..."), QStringLiteral("ImportAlerts"));
    m_frmSysTray.AddMenuItem(QStringLiteral("Export Alerts..."), QStringLiteral("ExportAlerts"));
    m_startAtLogin.addMenuItem();
    m_frmSysTray.AddMenuItem(QStringLiteral("&Exit"), QStringLiteral("Exit"));
    connect(&m_frmSysTray, &frmSysTray::SysTrayMouseDown, this,
            &AnnouncementRouter::SysTrayMouseDown);
    connect(&m_frmSysTray, &frmSysTray::SysTrayDoubleClick, this,
            &AnnouncementRouter::SysTrayDoubleClick);
    connect(&m_frmSysTray, &frmSysTray::MenuClick, this, &AnnouncementRouter::MenuClick);
    connect(&m_frmSysTray, &frmSysTray::BalloonClicked, this, &AnnouncementRouter::BalloonClicked);
    connect(&m_frmSysTray, &frmSysTray::BalloonSnoozeChosen, this, [this] {
        if (m_inBalloon)
            emit snoozeChosen(m_inBalloon->announcement, quickSnooze());
        balloonGone();
    });
    connect(&m_frmSysTray, &frmSysTray::BalloonShow, this, [this] {
        if (m_inBalloon)
            onScreen(*m_inBalloon);
    });
    connect(&m_frmSysTray, &frmSysTray::BalloonHeld, &m_queue, &AnnouncementQueue::setHeld);
    connect(&m_frmSysTray, &frmSysTray::BalloonHide, this, &AnnouncementRouter::balloonGone);
    connect(&m_frmSysTray, &frmSysTray::BalloonTimeOut, this, &AnnouncementRouter::balloonGone);
    connect(&m_frmSysTray, &frmSysTray::TrayPresenceChanged, this,
            &AnnouncementRouter::trayPresenceChanged);
    connect(&m_queue, &AnnouncementQueue::due, this, &AnnouncementRouter::show);

    // Logging off or shutting down may end the program; its icon goes first.
    connect(qApp, &QGuiApplication::commitDataRequest, this, [this] { m_sessionEnding = true; });
    connect(qApp, &QCoreApplication::aboutToQuit, this,
            [this] { m_frmSysTray.RemoveSystraIcon(); });
}

AnnouncementRouter::~AnnouncementRouter()
{
    delete m_splash.data();
}

void AnnouncementRouter::announce(const Announcement &announcement)
{
    m_queue.add(announcement);
}

void AnnouncementRouter::show(const Shown &shown)
{
    const Announcement &announcement = shown.announcement;
    qCInfo(lcAnnounce).noquote() << "balloon:" << announcement.title << "|" << announcement.content;
    m_inBalloon = shown;
    // Where no tray can show it, the tray component hands it to showPopup.
    m_frmSysTray.ShowBalloonTip(announcement.content, announcement.title, informationIcon,
                                balloonTimeoutMs, !announcement.occurrences.isEmpty());
}

void AnnouncementRouter::showPopup(const QString &title, const QString &message)
{
    qCInfo(lcAnnounce).noquote() << "popup:" << title << "|" << message;
    m_inPopup = m_inBalloon;
    if (!m_splash) {
        m_splash = new frmSplash;
        connect(m_splash, &frmSplash::openRequested, this, &AnnouncementRouter::openFromPopup);
        connect(m_splash, &frmSplash::snoozeChosen, this, &AnnouncementRouter::snoozeFromPopup);
        connect(m_splash, &frmSplash::closed, this, &AnnouncementRouter::popupClosed);
        connect(m_splash, &frmSplash::heldChanged, &m_queue, &AnnouncementQueue::setHeld);
    }
    m_splash->setAlert(title, message, m_inPopup && !m_inPopup->announcement.occurrences.isEmpty());
    m_splash->show();
    m_splash->raise(); // a pop-up already open may lie under a window opened since
    if (m_inPopup)
        onScreen(*m_inPopup);
}

void AnnouncementRouter::onScreen(const Shown &shown)
{
    // Announcements come to the screen in the order they were added; a balloon refused
    // after the tray had shown it comes again as the pop-up, but is told once.
    if (shown.number <= m_lastTold)
        return;
    m_lastTold = shown.number;
    emit told(shown.announcement);
}

void AnnouncementRouter::openFromPopup()
{
    m_splash->closeIfOpened(open(m_inPopup));
}

void AnnouncementRouter::snoozeFromPopup(int choice)
{
    if (m_inPopup)
        emit snoozeChosen(m_inPopup->announcement, snoozeChoices().at(choice));
    m_splash->close();
}

void AnnouncementRouter::popupClosed()
{
    // A closed pop-up deletes itself; the next announcement gets a new one, which this one
    // no longer holds.
    if (m_splash)
        m_splash->disconnect(&m_queue);
    m_splash = nullptr;
    // Let go, the next may come at once and take m_inPopup.
    const auto shown = std::exchange(m_inPopup, std::nullopt);
    m_queue.setHeld(false);
    if (shown)
        m_queue.release(shown->number);
}

bool AnnouncementRouter::open(const std::optional<Shown> &shown)
{
    // Nothing announced yet: the calendar opens on today.
    if (!shown) {
        m_calendar.showOnToday();
        return true;
    }
    return m_calendar.openAnnouncedAlert(shown->announcement.alert);
}

void AnnouncementRouter::balloonGone()
{
    // A balloon gone is held no more, whatever the tray said last.
    const auto shown = m_inBalloon;
    m_queue.setHeld(false);
    if (shown)
        m_queue.release(shown->number);
}

void AnnouncementRouter::trayPresenceChanged(bool present)
{
    // With the icon gone, only the window itself leads back to the calendar.
    if (!present && !m_calendar.isShown())
        m_calendar.showOnToday();
}

void AnnouncementRouter::exitIfConfirmed()
{
    if (m_boxes.show(QStringLiteral("Your Alerts Will Not Display, Are you sure?"),
                     QStringLiteral("Exit Chimewell?"), MessageBoxes::Icon::Question,
                     MessageBoxes::Buttons::YesNo) != MessageBoxes::Answer::Yes)
        return;
    m_frmSysTray.RemoveSystraIcon();
    QCoreApplication::exit(0);
}

void AnnouncementRouter::SysTrayMouseDown(int eButton)
{
    if (eButton == frmSysTray::RightButton)
        m_frmSysTray.ShowMenu();
}

void AnnouncementRouter::SysTrayDoubleClick(int)
{
    // Not while the calendar or one of its windows is on the screen.
    if (m_calendar.isShown() || m_opener.isModalOpen())
        return;
    m_calendar.showOnToday();
}

void AnnouncementRouter::MenuClick(int, const QString &sKey)
{
    if (sKey == QLatin1String("ShowCalendar"))
        m_calendar.showOnToday();
    else if (sKey == QLatin1String("ImportAlerts"))
        emit importAlertsChosen();
    else if (sKey == QLatin1String("ExportAlerts"))
        emit exportAlertsChosen();
    else if (sKey == StartAtLogin::key)
        m_startAtLogin.toggle();
    else if (sKey == QLatin1String("Exit"))
        exitIfConfirmed();
}

void AnnouncementRouter::BalloonClicked()
{
    // The balloon is gone either way; the next announcement waiting may show.
    if (!m_opener.isOpen(WindowOpener::Window::About))
        open(m_inBalloon);
    balloonGone();
}
