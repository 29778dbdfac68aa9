#pragma once

#include "CalendarSelection.h"

#include <QWidget>

class AnnouncementRouter;
class DayCellActions;
class DayGrid;
class DayList;
class DueAlertTimer;
class KeptWindowSize;
class MonthCalendar;
class QLabel;
class StoreWatch;
class Toolbar1;
class ToolbarActions;
class WindowOpener;
class framShowAlert;
struct AlertRecord;
struct SharedState;

// The calendar window: the month grid with each day's alerts and holidays. It starts
// hidden with only its tray icon; closing or minimizing it hides it again, and the tray
// menu's Exit ends the program. Where the desktop has no tray, it stays on the screen
// and in the task bar instead, and closing it asks before ending the program.
//
// It shows the month the calendar holds and leaves the tray, the timer and the store's
// watch to the program that owns them. What the day cells, their menu, the alert frame
// and the toolbar do lives in DayCellActions and ToolbarActions.
class frmMonthView : public QWidget
{
    Q_OBJECT
public:
    // imagesDir is the folder of the toolbar's and the frame's pictures. The router says
    // whether a tray holds the icon and asks before the program ends; the timer, whether
    // the program is running yet. All of them must outlive the window.
    frmMonthView(SharedState &state, MonthCalendar &calendar, StoreWatch &storeWatch,
                 AnnouncementRouter &router, const DueAlertTimer &timer, WindowOpener &opener,
                 const QString &imagesDir, QWidget *parent = nullptr);
    ~frmMonthView() override;

    // The start-up steps of the window after the store is open: the month shown. The
    // month's alerts and holidays follow from the event loop, once the tray's icon has had
    // its moment to reach the screen (loadMonth()).
    void load();
    // The month's alerts, its holidays and the grid, as the calendar brought to today: the
    // last step of the start-up, once. Does nothing when the calendar was brought to today
    // before it (by a tick of the due-alert timer or the tray).
    void loadMonth();
    // The month's and today's alerts read again, after another window changed or borrowed
    // them (the manager); a store that fails is read again at the next tick.
    void refill();
    // Opens an announced alert: shows the window with its day's cell and, when it has a
    // title, the alert beside it. Returns false, doing nothing, when its day is not in the
    // month shown.
    bool openAnnouncedAlert(const AlertRecord &alert);
    // Shows the window in its normal state on today's month, in front.
    void showOnToday();

    DayList *lstDay(int i) const;
    QLabel *lblDate(int i) const;
    framShowAlert *alertFrame() const { return m_framShowAlert; }
    Toolbar1 *toolbar() const { return m_toolbar; }
    DayCellActions &dayCells() const { return *m_dayCells; }
    ToolbarActions &toolbarActions() const { return *m_toolbarActions; }
    CalendarSelection &selection() { return m_selection; }
    KeptWindowSize &keptSize() const { return *m_keptSize; }

signals:
    // The window became the active one: the program is running from now on.
    void activated();
    // The alert frame's Snooze: the alert it shows, put off by snoozeChoices()[choice].
    void snoozeChosen(const AlertRecord &alert, int choice);

protected:
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void paintMonth();

    SharedState &m_state;
    MonthCalendar &m_calendar;
    StoreWatch &m_storeWatch;
    AnnouncementRouter &m_router;
    const DueAlertTimer &m_timer;
    CalendarSelection m_selection;
    Toolbar1 *m_toolbar;
    DayGrid *m_grid;
    framShowAlert *m_framShowAlert;
    DayCellActions *m_dayCells;
    ToolbarActions *m_toolbarActions;
    KeptWindowSize *m_keptSize;
    bool m_monthToLoad = false;         // from load() until loadMonth()
    std::pair<int, int> m_paintedMonth; // the month and year the grid shows
};
