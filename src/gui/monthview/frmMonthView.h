#pragma once

#include "calendar/MonthCalendar.h"
#include "gui/tray/frmSplash.h"

#include <QPointer>
#include <QWidget>
#include <array>
#include <functional>
#include <memory>

class DayGrid;
class DayList;
class DueAlertTimer;
class QLabel;
class TrayService;
class framShowAlert;
class frmSysTray;
struct SharedState;

// The calendar window: the month grid with each day's alerts and holidays. It starts
// hidden with only its tray icon; closing or minimizing it hides it again, and the tray
// menu's Exit ends the program. Where the desktop has no tray, it stays on the screen
// and in the task bar instead, and closing it asks before ending the program.
class frmMonthView : public QWidget
{
    Q_OBJECT
public:
    // trayAvailable tells whether the desktop has a notification area at the moment.
    frmMonthView(SharedState &state, TrayService &trayService, quint32 programIcon,
                 std::function<bool()> trayAvailable, QWidget *parent = nullptr);
    ~frmMonthView() override;

    // The start-up steps after the store is open: the month, the holidays, the tray icon
    // with its menu, tooltip and first balloon, and the grid.
    void load();
    // Shows CurrentAlert in the alert frame beside day cell ClickedDay.
    void ShowAlert();
    // Opens the announced alert: shows the window with its day's cell and its frame.
    // Returns false, doing nothing, when its day is not in the month shown.
    bool openAnnouncedAlert();
    // Lets the program end when the desktop session ends.
    void allowSessionEnd();

    MonthCalendar &calendar() { return m_calendar; }
    frmSysTray &sysTray() { return *m_frmSysTray; }
    DueAlertTimer &timer() { return *m_timer; }
    DayList *lstDay(int i) const;
    QLabel *lblDate(int i) const;
    framShowAlert *alertFrame() const { return m_framShowAlert; }
    frmSplash *splash() const { return m_splash; }

    int ClickedDay = 0; // the day cell last pressed; 0 also stands for none
    int ScrollMode = 0; // 5: Prev and Next step by month, 6: by year

protected:
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void paintMonth();
    void announce(const QString &content, const QString &title);
    void showPopup(const QString &title, const QString &message);
    void showCalendar();
    bool askToExit();
    void exitProgram();

    void onDayPressed(int index, Qt::MouseButton button);
    void onDayReleased(int index, Qt::MouseButton button);
    void SysTrayMouseDown(int eButton);
    void SysTrayDoubleClick(int eButton);
    void MenuClick(int lIndex, const QString &sKey);
    void BalloonClicked();

    SharedState &m_state;
    TrayService &m_trayService;
    const quint32 m_programIcon;
    std::function<bool()> m_trayAvailable;
    MonthCalendar m_calendar;
    std::unique_ptr<frmSysTray> m_frmSysTray;
    std::unique_ptr<DueAlertTimer> m_timer;
    DayGrid *m_grid = nullptr;
    framShowAlert *m_framShowAlert = nullptr;
    QPointer<frmSplash> m_splash;
    bool m_sessionEnding = false;
};
