#pragma once

#include "calendar/MonthCalendar.h"
#include "calendar/StoreWatch.h"
#include "gui/tray/AnnouncementRouter.h"
#include "notify/DueAlertTimer.h"

#include <QWidget>

class DayCellActions;
class DayGrid;
class DayList;
class QLabel;
class Toolbar1;
class ToolbarActions;
class TrayService;
class WindowOpener;
class framShowAlert;
struct SharedState;

// The calendar window: the month grid with each day's alerts and holidays. It starts
// hidden with only its tray icon; closing or minimizing it hides it again, and the tray
// menu's Exit ends the program. Where the desktop has no tray, it stays on the screen
// and in the task bar instead, and closing it asks before ending the program.
//
// The tray icon and its menu come with the window; load() fills in the rest. What the day
// cells, their menu, the alert frame and the toolbar do lives in DayCellActions and
// ToolbarActions.
class frmMonthView : public QWidget, private AnnouncementRouter::Calendar
{
    Q_OBJECT
public:
    // imagesDir is the folder of the toolbar's and the frame's pictures.
    frmMonthView(SharedState &state, TrayService &trayService, quint32 programIcon,
                 WindowOpener &opener, const QString &imagesDir, QWidget *parent = nullptr);
    ~frmMonthView() override;

    // The start-up steps after the store is open: the month shown, the tray's tooltip, icon
    // and first balloon, with startNote (if any) on a line of its own under its text. The
    // month's alerts and holidays follow from the event loop, once the tray's icon has had
    // its moment to reach the screen (loadMonth()).
    void load(const QString &startNote = QString());
    // The month's alerts, its holidays and the grid, as the calendar brought to today: the
    // last step of the start-up, once. Does nothing when the calendar was brought to today
    // before it (by a tick of the due-alert timer or the tray).
    void loadMonth();
    // The month's and today's alerts read again, after another window changed or borrowed
    // them (the manager); a store that fails is read again at the next tick.
    void refill();
    // Shows CurrentAlert in the alert frame beside day cell ClickedDay.
    void ShowAlert();
    // Opens the announced alert: shows the window with its day's cell and its frame.
    // Returns false, doing nothing, when its day is not in the month shown.
    bool openAnnouncedAlert() override;

    MonthCalendar &calendar() { return m_calendar; }
    AnnouncementRouter &router() { return m_router; }
    DueAlertTimer &timer() { return m_timer; }
    DayList *lstDay(int i) const;
    QLabel *lblDate(int i) const;
    framShowAlert *alertFrame() const { return m_framShowAlert; }
    Toolbar1 *toolbar() const { return m_toolbar; }
    DayCellActions &dayCells() const { return *m_dayCells; }
    ToolbarActions &toolbarActions() const { return *m_toolbarActions; }

    int ClickedDay = 0; // the day cell last pressed; 0 also stands for none
    int ScrollMode = 0; // 5: Prev and Next step by month, 6: by year

protected:
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void showOnToday() override;
    bool isShown() const override { return isVisible(); }
    void paintMonth();

    SharedState &m_state;
    const quint32 m_programIcon;
    MonthCalendar m_calendar;
    StoreWatch m_storeWatch;
    DueAlertTimer m_timer;
    AnnouncementRouter m_router;
    Toolbar1 *m_toolbar;
    DayGrid *m_grid;
    framShowAlert *m_framShowAlert;
    DayCellActions *m_dayCells;
    ToolbarActions *m_toolbarActions;
    bool m_monthToLoad = false;         // from load() until loadMonth()
    std::pair<int, int> m_paintedMonth; // the month and year the grid shows
};
