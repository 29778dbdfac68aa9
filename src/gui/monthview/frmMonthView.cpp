#include "frmMonthView.h"

#include "DayCellActions.h"
#include "DayGrid.h"
#include "MonthGridLayout.h"
#include "Toolbar1.h"
#include "ToolbarActions.h"
#include "calendar/MonthCalendar.h"
#include "calendar/StoreWatch.h"
#include "framShowAlert.h"
#include "gui/announce/AnnouncementRouter.h"
#include "gui/common/KeptWindowSize.h"
#include "gui/common/PictureButton.h"
#include "gui/common/ScreenFit.h"
#include "gui/common/Twips.h"
#include "notify/DueAlertTimer.h"
#include "store/Clock.h"
#include "store/DateText.h"
#include "store/SharedState.h"
#include "store/UserActionFailure.h"

#include <QAccessibleWidget>
#include <QCloseEvent>
#include <QTimer>
#include <utility>

namespace {

const QSize firstSize(px(MonthGridLayout::windowWidth), px(MonthGridLayout::windowHeight));
// How long after the load the month is filled: the tray takes the icon in and has it
// painted well within it, and no one can hover the icon for its tooltip any sooner.
constexpr int monthFillDelayMs = 200;

// A plain widget is told to screen readers as a filler, a part of something else: the
// calendar is a window of its own, a frame, as the desktops' own windows are.
QAccessibleInterface *calendarAsFrame(const QString &className, QObject *object)
{
    if (className != QLatin1String("frmMonthView") || !object->isWidgetType())
        return nullptr;
    return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::Window);
}

} // namespace

frmMonthView::frmMonthView(SharedState &state, MonthCalendar &calendar, StoreWatch &storeWatch,
                           AnnouncementRouter &router, const DueAlertTimer &timer,
                           WindowOpener &opener, const QString &imagesDir, QWidget *parent)
    : QWidget(parent), m_state(state), m_calendar(calendar), m_storeWatch(storeWatch),
      m_router(router), m_timer(timer), m_toolbar(new Toolbar1(imagesDir, this)),
      m_grid(new DayGrid(this)), m_framShowAlert(new framShowAlert(imagesDir, this)),
      m_dayCells(new DayCellActions(*this, *m_grid, *m_framShowAlert, calendar, m_selection, state,
                                    opener)),
      m_toolbarActions(new ToolbarActions(*this, calendar, m_selection, state, opener, *m_dayCells)),
      m_keptSize(new KeptWindowSize(*this, state, QStringLiteral("CalendarSize")))
{
    setWindowTitle(QStringLiteral("Calendar"));
    static const bool toldAsFrame = (QAccessible::installFactory(calendarAsFrame), true);
    Q_UNUSED(toldAsFrame);
    m_calendar.setMonthAlertsWanted(false); // until the window is shown
    // Smaller than this, a cell's line would show too little of its title to be read.
    setMinimumSize(firstSize * 2 / 3);
    resize(firstSize);
    m_framShowAlert->move(px(alertFrameParkedLeft), px(3870));

    connect(m_toolbar, &Toolbar1::buttonClicked, m_toolbarActions,
            &ToolbarActions::Toolbar1ButtonClick);
    connect(m_toolbar, &Toolbar1::dropDownChosen, m_toolbarActions,
            &ToolbarActions::Toolbar1ButtonMenuClick);
    connect(m_grid, &DayGrid::dayPressed, m_dayCells, &DayCellActions::lstDayMouseDown);
    connect(m_grid, &DayGrid::dayReleased, m_dayCells, &DayCellActions::lstDayMouseUp);
    connect(m_framShowAlert->imgModify(), &PictureButton::clicked, m_dayCells,
            &DayCellActions::imgModifyClick);
    connect(m_framShowAlert->imgDelete(), &PictureButton::clicked, m_dayCells,
            &DayCellActions::imgDeleteClick);
    connect(&m_calendar, &MonthCalendar::populated, this, &frmMonthView::paintMonth);
    connect(m_framShowAlert, &framShowAlert::snoozeChosen, this, &frmMonthView::snoozeChosen);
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
    fitOnScreen(this, m_keptSize->size(firstSize));
    setWindowTitle(MonthCalendar::caption(today.month(), today.year()));
    m_selection.ScrollMode = 5;
    m_state.DisplayedMonth.setFrom(today);
    // Reading the store and the holidays holds the event loop up longer than the tray
    // takes to have the icon painted: the icon goes first. The due-alert timer's first tick
    // comes later still.
    m_monthToLoad = true;
    QTimer::singleShot(monthFillDelayMs, this, &frmMonthView::loadMonth);
}

void frmMonthView::loadMonth()
{
    if (!std::exchange(m_monthToLoad, false) || m_state.LastNowDate.isValid())
        return;
    // Setting LastNowDate, this fill spares the timer's first tick another one. A store that
    // fails here is told, and the first tick reads it again.
    m_storeWatch.goToNow();
}

void frmMonthView::refill()
{
    m_storeWatch.refill();
}

void frmMonthView::paintMonth()
{
    // The alert frame belongs to the month it was opened over: another month puts it away.
    const std::pair<int, int> month(m_state.DisplayedMonth.Month, m_state.DisplayedMonth.Year);
    if (std::exchange(m_paintedMonth, month) != month)
        m_framShowAlert->park();
    const MonthModel &model = m_calendar.model();
    setWindowTitle(model.caption);
    m_grid->paint(model);
}

bool frmMonthView::openAnnouncedAlert(const AlertRecord &alert)
{
    loadMonth(); // a click on the start-up balloon may come before the start-up's fill
    const MonthModel &model = m_calendar.model();
    for (int i = 0; i < MonthModel::cellCount; ++i) {
        const DayCellModel &cell = model.cells[size_t(i)];
        if (!cell.enabled || DateText::readDate(cell.tag) != alert.AlertDate)
            continue;
        m_selection.ClickedDay = i;
        showNormal();
        raise();
        activateWindow();
        if (!alert.AlertTitle.isEmpty())
            m_dayCells->ShowAlert(alert);
        qCInfo(lcAnnounce).noquote() << "opened:" << alert.AlertTitle;
        return true;
    }
    return false;
}

void frmMonthView::showOnToday()
{
    // The user asked for this month: a store that fails is told now, and the window shows
    // what it holds.
    attemptUserAction(m_state.messageBoxes, QStringLiteral("The month was not shown"),
                      QStringLiteral("Month Not Shown"), [this] { m_storeWatch.bringToToday(); });
    showNormal();
    raise();
    activateWindow();
}

void frmMonthView::resizeEvent(QResizeEvent *event)
{
    m_toolbar->setGeometry(0, 0, width(), px(MonthGridLayout::toolbarHeight));
    m_grid->fitWindow(size());
    m_dayCells->keepFrameBesideCell();
    QWidget::resizeEvent(event);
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

void frmMonthView::showEvent(QShowEvent *event)
{
    // Hidden, the window holds today's alerts alone; shown, it gathers its month's. Shown
    // before the start-up's fill (where there is no tray), it fills first.
    m_calendar.setMonthAlertsWanted(true);
    loadMonth();
    if (m_calendar.monthAlertsMissing())
        m_storeWatch.refill();
    QWidget::showEvent(event);
}

void frmMonthView::hideEvent(QHideEvent *event)
{
    m_calendar.setMonthAlertsWanted(false);
    QWidget::hideEvent(event);
}

void frmMonthView::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        emit activated();
    // Minimized, the window leaves the task bar; the tray brings it back. Without a tray
    // it stays in the task bar, the only way back to it.
    if (event->type() == QEvent::WindowStateChange && isMinimized() && m_router.hasTray())
        QTimer::singleShot(0, this, &QWidget::hide);
}
