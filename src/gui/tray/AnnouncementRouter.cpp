/*
 * Connects the tray component to the calendar window. The constructor builds the tray menu and
 * routes the tray's mouse, menu and balloon signals to private handlers. It also makes the pop-up
 * the fallback for balloons the tray cannot show. announce() asks trayAvailable at every call to
 * choose between a balloon and the pop-up. Exit goes through a Yes/No box, and any quit through
 * the event loop removes the icon first.
 */
#include "AnnouncementRouter.h"

#include "gui/common/WindowOpener.h"
#include "store/MessageBoxes.h"

#include <QApplication>

Q_LOGGING_CATEGORY(lcAnnounce, "chimewell.announce", QtWarningMsg)

namespace {

constexpr qint32 informationIcon = 1;
// 300000 ms is five minutes.
constexpr qint32 balloonTimeoutMs = 300000;

} // namespace

AnnouncementRouter::AnnouncementRouter(TrayService &service, quint32 programIcon,
                                       MessageBoxes &boxes, const WindowOpener &opener,
                                       std::function<bool()> trayAvailable, Calendar &calendar,
                                       QObject *parent)
    : QObject(parent), m_boxes(boxes), m_opener(opener), m_trayAvailable(std::move(trayAvailable)),
      m_calendar(calendar), m_frmSysTray(service, programIcon)
{
    // The tray component calls this when it cannot show a balloon itself, so both routes end in
    // the same pop-up.
    m_frmSysTray.setPopupFallback(
        [this](const QString &title, const QString &message) { showPopup(title, message); });
    // These keys are what MenuClick compares against; renaming one here needs the same change
    // there.
    m_frmSysTray.AddMenuItem(QStringLiteral("&Show Calendar"), QStringLiteral("ShowCalendar"),
                             true);
    m_frmSysTray.AddMenuItem(QStringLiteral("-"), QString());
    m_frmSysTray.AddMenuItem(QStringLiteral("&Exit"), QStringLiteral("Exit"));
    connect(&m_frmSysTray, &frmSysTray::SysTrayMouseDown, this,
            &AnnouncementRouter::SysTrayMouseDown);
    connect(&m_frmSysTray, &frmSysTray::SysTrayDoubleClick, this,
            &AnnouncementRouter::SysTrayDoubleClick);
    connect(&m_frmSysTray, &frmSysTray::MenuClick, this, &AnnouncementRouter::MenuClick);
    connect(&m_frmSysTray, &frmSysTray::BalloonClicked, this, &AnnouncementRouter::BalloonClicked);

    // Logging off or shutting down may end the program; its icon goes first.
    connect(qApp, &QGuiApplication::commitDataRequest, this, [this] { m_sessionEnding = true; });
    connect(qApp, &QCoreApplication::aboutToQuit, this,
            [this] { m_frmSysTray.RemoveSystraIcon(); });
}

AnnouncementRouter::~AnnouncementRouter()
{
    // The pop-up has no parent, so the router deletes it; the QPointer reads null if the pop-up is
    // already gone, and deleting null does nothing.
    delete m_splash.data();
}

void AnnouncementRouter::announce(const QString &content, const QString &title)
{
    qCInfo(lcAnnounce).noquote() << "balloon:" << title << "|" << content;
    // Without a notification area a balloon has nowhere to appear: the pop-up stands in.
    if (m_trayAvailable())
        m_frmSysTray.ShowBalloonTip(content, title, informationIcon, balloonTimeoutMs);
    else
        showPopup(title, content);
}

void AnnouncementRouter::showPopup(const QString &title, const QString &message)
{
    qCInfo(lcAnnounce).noquote() << "popup:" << title << "|" << message;
    // The pop-up is made on first use and reused after that. A click closes it only when
    // openAnnouncedAlert() returns true, meaning the alert's day is in the month shown.
    if (!m_splash) {
        m_splash = new frmSplash;
        connect(m_splash, &frmSplash::openRequested, this,
                [this] { m_splash->closeIfOpened(m_calendar.openAnnouncedAlert()); });
    }
    m_splash->setAlert(title, message);
    m_splash->show();
}

void AnnouncementRouter::exitIfConfirmed()
{
    // Any answer other than Yes leaves the program running with its icon.
    if (m_boxes.show(QStringLiteral("Your Alerts Will Not Display, Are you sure?"),
                     QStringLiteral("Exit Chimewell?"), MessageBoxes::Icon::Question,
                     MessageBoxes::Buttons::YesNo) != MessageBoxes::Answer::Yes)
        return;
    m_frmSysTray.RemoveSystraIcon();
    QCoreApplication::exit(0);
}

void AnnouncementRouter::SysTrayMouseDown(int eButton)
{
    // Only a right press opens the menu; double clicks arrive through their own signal.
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
    else if (sKey == QLatin1String("Exit"))
        exitIfConfirmed();
}

void AnnouncementRouter::BalloonClicked()
{
    // A balloon click does nothing while the About window is open. The result is ignored, so an
    // alert outside the month shown opens nothing.
    if (m_opener.isOpen(WindowOpener::Window::About))
        return;
    m_calendar.openAnnouncedAlert();
}
