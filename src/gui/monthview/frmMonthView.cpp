#include "frmMonthView.h"

#include "AlertFramePlacement.h"
#include "DayGrid.h"
#include "DayList.h"
#include "MonthGridLayout.h"
#include "calendar/DayCellItem.h"
#include "framShowAlert.h"
#include "gui/common/CenterForm.h"
#include "gui/common/Twips.h"
#include "store/AlertDb.h"
#include "store/Clock.h"
#include "store/DateText.h"
#include "store/SharedState.h"

#include <QCloseEvent>
#include <QTimer>

namespace {

// The window is sized to hold the whole grid, its sixth row included.
constexpr int clientWidthTwips = 11820;
constexpr int clientHeightTwips = 8775;

} // namespace

frmMonthView::frmMonthView(SharedState &state, TrayService &trayService, quint32 programIcon,
                           WindowOpener &opener, QWidget *parent)
    : QWidget(parent), m_state(state), m_programIcon(programIcon), m_calendar(state),
      m_timer(state),
      m_router(trayService, programIcon, state.messageBoxes, opener, state.CurrentAlert, *this),
      m_grid(new DayGrid(this)), m_framShowAlert(new framShowAlert(this))
{
    setWindowTitle(QStringLiteral("Calendar"));
    setFixedSize(px(clientWidthTwips), px(clientHeightTwips));
    m_framShowAlert->move(px(alertFrameParkedLeft), px(3870));

    connect(m_grid, &DayGrid::dayPressed, this, &frmMonthView::onDayPressed);
    connect(m_grid, &DayGrid::dayReleased, this, &frmMonthView::onDayReleased);
    connect(&m_timer, &DueAlertTimer::dayChanged, &m_calendar, &MonthCalendar::GoToNow);
    connect(&m_timer, &DueAlertTimer::announce, &m_router, &AnnouncementRouter::announce);
    connect(&m_calendar, &MonthCalendar::populated, this, &frmMonthView::paintMonth);
    // Every write of the store ends with a refill; before load() shows a month, a fill
    // does nothing.
    connect(&m_state.db, &AlertDb::alertsChanged, &m_calendar, &MonthCalendar::PopulateTheCalendar);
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

    m_router.sysTray().setToolTip(QStringLiteral("You Have 0 Alerts Today"));
    m_router.sysTray().setIconHandle(m_programIcon);
    m_router.announce(QStringLiteral("Click Here to See This Month's Calendar"),
                      QStringLiteral("Chimewell is Now Activated"));
    m_calendar.PopulateTheCalendar();
}

void frmMonthView::paintMonth()
{
    const MonthModel &model = m_calendar.model();
    setWindowTitle(model.caption);
    m_grid->paint(model);
    m_router.sysTray().setToolTip(model.tooltip);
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

void frmMonthView::showOnToday()
{
    m_calendar.GoToNow();
    showNormal();
    raise();
    activateWindow();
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

void frmMonthView::closeEvent(QCloseEvent *event)
{
    if (m_router.isSessionEnding() || !m_timer.isActive()) {
        event->accept();
        return;
    }
    event->ignore();
    if (m_router.hasTray())
        hide();
    else
        m_router.exitIfConfirmed();
}

void frmMonthView::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        m_timer.start();
    // Minimized, the window leaves the task bar; the tray brings it back. Without a tray
    // it stays in the task bar, the only way back to it.
    if (event->type() == QEvent::WindowStateChange && isMinimized() && m_router.hasTray())
        QTimer::singleShot(0, this, &QWidget::hide);
}
