#pragma once

#include "calendar/MonthNavigation.h"

#include <QObject>
#include <functional>

class DayCellActions;
class MonthCalendar;
class QPrinter;
class QWidget;
class WindowOpener;
struct CalendarSelection;
struct SharedState;

// The calendar window's toolbar at work: a new alert, the alert manager, today's month,
// the steps back and forward by month or year, printing and the about window.
class ToolbarActions : public QObject
{
    Q_OBJECT
public:
    // window: the calendar window, which Print prints.
    ToolbarActions(QWidget &window, MonthCalendar &calendar, CalendarSelection &selection,
                   SharedState &state, WindowOpener &opener, DayCellActions &dayCells);

    // A button by its key ("New", "Mgr.", "Now", "Prev", "Next", "Print", "About"); the
    // face of Scroll, like any other key, does nothing.
    void Toolbar1ButtonClick(const QString &key);
    // A Scroll entry by its text: "By Month" or "By Year" sets ScrollMode.
    void Toolbar1ButtonMenuClick(const QString &text);

    // Sets up the printer before its dialog opens (tests print to a PDF file).
    void setPrinterSetup(std::function<void(QPrinter &)> setup)
    {
        m_printerSetup = std::move(setup);
    }

private:
    void printWindow();
    void showMonth(const std::function<void()> &step);

    QWidget &m_window;
    MonthCalendar &m_calendar;
    CalendarSelection &m_selection;
    SharedState &m_state;
    WindowOpener &m_opener;
    DayCellActions &m_dayCells;
    MonthNavigation m_navigation;
    std::function<void(QPrinter &)> m_printerSetup;
};
