#include "frmMonthView.h"

#include "AlertFramePlacement.h"
#include "DayGrid.h"
#include "DayList.h"
#include "MonthGridLayout.h"
#include "calendar/DayCellItem.h"
#include "framShowAlert.h"
#include "gui/common/CenterForm.h"
#include "gui/common/Twips.h"
#include "gui/tray/frmSplash.h"
#include "notify/DueAlertTimer.h"
#include "notify/frmSysTray.h"
#include "store/Clock.h"
#include "store/DateText.h"
#include "store/MessageBoxes.h"
#include "store/SharedState.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLoggingCategory>
#include <QTimer>

Q_LOGGING_CATEGORY(lcAnnounce, "chimewell.announce", QtWarningMsg)

namespace {

// The window is sized to hold the whole grid, its sixth row included.
constexpr int clientWidthTwips = 11820;
constexpr int clientHeightTwips = 8775;
constexpr qint32 informationIcon = 1;
constexpr qint32 balloonTimeoutMs = 300000;

} // namespace

frmMonthView::frmMonthView(SharedState &state, TrayService &trayService, quint32 programIcon,
                           std::function<bool()> trayAvailable, QWidget *parent)
    : QWidget(parent), m_state(state), m_trayService(trayService), m_programIcon(programIcon),
      m_trayAvailable(std::move(trayAvailable)), m_calendar(state)
{
    setWindowTitle(QStringLiteral("Calendar"));
    setFixedSize(px(clientWidthTwips), px(clientHeightTwips));
    m_grid = new DayGrid(this);
    connect(m_grid, &DayGrid::dayPressed, this, &frmMonthView::onDayPressed);
    connect(m_grid, &DayGrid::dayReleased, this, &frmMonthView::onDayReleased);
    m_framShowAlert = new framShowAlert(this);
    m_framShowAlert->move(px(alertFrameParkedLeft), px(3870));

    m_timer = std::make_unique<DueAlertTimer>(m_state);
    connect(m_timer.get(), &DueAlertTimer::dayChanged, &m_calendar, &MonthCalendar::GoToNow);
    connect(m_timer.get(), &DueAlertTimer::announce, this, &frmMonthView::announce);
    connect(&m_calendar, &MonthCalendar::populated, this, &frmMonthView::paintMonth);
}

frmMonthView::~frmMonthView() = default;

DayList *frmMonthView::lstDay(int i) const
{
    return m_grid->lstDay(i);
}

QLabel *frmMonthView::lblDate(int i) const
{
    return m_grid->lblDate(i);
}

void frmMonthView::load()
{
    const QDate today = m_state.clock.today();
    CenterForm(this);
    m_state.CurrentAlert.AlertDate = today;
    setWindowTitle(MonthCalendar::caption(today.month(), today.year()));
    ScrollMode = 5;
    m_state.DisplayedMonth.setFrom(today);
    m_calendar.holidays().LoadHolidays(qint16(m_state.DisplayedMonth.Year));
    m_calendar.holidays().ResolveHolidays(qint16(m_state.DisplayedMonth.Month));

    m_frmSysTray = std::make_unique<frmSysTray>(m_trayService, m_programIcon);
    m_frmSysTray->setPopupFallback(
        [this](const QString &title, const QString &message) { showPopup(title, message); });
    m_frmSysTray->AddMenuItem(QStringLiteral("&Show Calendar"), QStringLiteral("ShowCalendar"),
                              true);
    m_frmSysTray->AddMenuItem(QStringLiteral("-"), QString());
    m_frmSysTray->AddMenuItem(QStringLiteral("&Exit"), QStringLiteral("Exit"));
    connect(m_frmSysTray.get(), &frmSysTray::SysTrayMouseDown, this,
            &frmMonthView::SysTrayMouseDown);
    connect(m_frmSysTray.get(), &frmSysTray::SysTrayDoubleClick, this,
            &frmMonthView::SysTrayDoubleClick);
    connect(m_frmSysTray.get(), &frmSysTray::MenuClick, this, &frmMonthView::MenuClick);
    connect(m_frmSysTray.get(), &frmSysTray::BalloonClicked, this, &frmMonthView::BalloonClicked);

    m_frmSysTray->setToolTip(QStringLiteral("You Have 0 Alerts Today"));
    m_frmSysTray->setIconHandle(m_programIcon);
    announce(QStringLiteral("Click Here to See This Month's Calendar"),
             QStringLiteral("Chimewell is Now Activated"));
    m_calendar.PopulateTheCalendar();
}

void frmMonthView::paintMonth()
{
    const MonthModel &model = m_calendar.model();
    setWindowTitle(model.caption);
    m_grid->paint(model);
    if (m_frmSysTray)
        m_frmSysTray->setToolTip(model.tooltip);
}

void frmMonthView::announce(const QString &content, const QString &title)
{
    qCInfo(lcAnnounce).noquote() << "balloon:" << title << "|" << content;
    // Without a notification area a balloon has nowhere to appear: the pop-up stands in.
    if (m_trayAvailable())
        m_frmSysTray->ShowBalloonTip(content, title, informationIcon, balloonTimeoutMs);
    else
        showPopup(title, content);
}

void frmMonthView::showPopup(const QString &title, const QString &message)
{
    qCInfo(lcAnnounce).noquote() << "popup:" << title << "|" << message;
    if (!m_splash) {
        m_splash = new frmSplash;
        connect(m_splash, &frmSplash::openRequested, this,
                [this] { m_splash->closeIfOpened(openAnnouncedAlert()); });
    }
    m_splash->setAlert(title, message);
    m_splash->show();
}

void frmMonthView::ShowAlert()
{
    const AlertRecord &alert = m_state.CurrentAlert;
    m_framShowAlert->showAlert(
        alert.MultiAlert,
        alert.AlertTime + QStringLiteral(": ") + alert.AlertTitle + QLatin1Char('\n') +
            alert.AlertContent,
        alertFramePlace(ClickedDay, MonthGridLayout::alertFrameBounds(ClickedDay)));
}

bool frmMonthView::openAnnouncedAlert()
{
    const MonthModel &model = m_calendar.model();
    for (int i = 0; i < MonthModel::cellCount; ++i) {
        const DayCellModel &cell = model.cells[size_t(i)];
        if (!cell.enabled || DateText::readDate(cell.tag) != m_state.CurrentAlert.AlertDate)
            continue;
        ClickedDay = i;
        showNormal();
        raise();
        activateWindow();
        if (!m_state.CurrentAlert.AlertTitle.isEmpty())
            ShowAlert();
        qCInfo(lcAnnounce).noquote() << "opened:" << m_state.CurrentAlert.AlertTitle;
        return true;
    }
    return false;
}

void frmMonthView::onDayPressed(int index, Qt::MouseButton)
{
    if (ClickedDay != 0 && ClickedDay != index && !lstDay(ClickedDay)->selectedText().isEmpty())
        lstDay(ClickedDay)->clearSelection();
    ClickedDay = index;
    const QString text = lstDay(index)->selectedText();
    if (!text.isEmpty())
        loadDayCellItem(m_state, m_calendar.model().cells[size_t(index)].tag, text);
}

void frmMonthView::onDayReleased(int, Qt::MouseButton button)
{
    if (button == Qt::LeftButton && !lstDay(ClickedDay)->selectedText().isEmpty())
        ShowAlert();
}

void frmMonthView::showCalendar()
{
    m_calendar.GoToNow();
    showNormal();
    raise();
    activateWindow();
}

void frmMonthView::SysTrayMouseDown(int eButton)
{
    if (eButton == frmSysTray::RightButton)
        m_frmSysTray->ShowMenu();
}

void frmMonthView::SysTrayDoubleClick(int)
{
    // Not while the window or one of its dialogs is on the screen.
    if (isVisible() || QApplication::activeModalWidget())
        return;
    showCalendar();
}

void frmMonthView::MenuClick(int, const QString &sKey)
{
    if (sKey == QLatin1String("ShowCalendar"))
        showCalendar();
    else if (sKey == QLatin1String("Exit") && askToExit())
        exitProgram();
}

void frmMonthView::BalloonClicked()
{
    openAnnouncedAlert();
}

bool frmMonthView::askToExit()
{
    return m_state.messageBoxes.show(QStringLiteral("Your Alerts Will Not Display, Are you sure?"),
                                     QStringLiteral("Exit Chimewell?"),
                                     MessageBoxes::Icon::Question,
                                     MessageBoxes::Buttons::YesNo) == MessageBoxes::Answer::Yes;
}

void frmMonthView::exitProgram()
{
    m_frmSysTray->RemoveSystraIcon();
    QCoreApplication::exit(0);
}

void frmMonthView::allowSessionEnd()
{
    m_sessionEnding = true;
}

void frmMonthView::closeEvent(QCloseEvent *event)
{
    if (m_sessionEnding || !m_timer->isActive()) {
        event->accept();
        return;
    }
    event->ignore();
    if (m_trayAvailable())
        hide();
    else if (askToExit())
        exitProgram();
}

void frmMonthView::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        m_timer->start();
    // Minimized, the window leaves the task bar; the tray brings it back. Without a tray
    // it stays in the task bar, the only way back to it.
    if (event->type() == QEvent::WindowStateChange && isMinimized() && m_trayAvailable())
        QTimer::singleShot(0, this, &QWidget::hide);
}
