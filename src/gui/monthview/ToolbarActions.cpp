/*
 * Acts on the toolbar's clicks by matching each key in turn. Month changes run through showMonth
 * so that a failing step is reported. Print prints the window and shows a warning only when
 * printing fails.
 */
#include "ToolbarActions.h"

#include "CalendarSelection.h"
#include "DayCellActions.h"
#include "WindowPrint.h"
#include "calendar/MonthCalendar.h"
#include "calendar/NewAlertDay.h"
#include "gui/common/WindowOpener.h"
#include "store/MessageBoxes.h"
#include "store/SharedState.h"
#include "store/UserActionFailure.h"

#include <QPrinter>
#include <QWidget>

ToolbarActions::ToolbarActions(QWidget &window, MonthCalendar &calendar,
                               CalendarSelection &selection, SharedState &state,
                               WindowOpener &opener, DayCellActions &dayCells)
    : QObject(&window), m_window(window), m_calendar(calendar), m_selection(selection),
      m_state(state), m_opener(opener), m_dayCells(dayCells), m_navigation(state, calendar)
{
}

void ToolbarActions::Toolbar1ButtonClick(const QString &key)
{
    using Window = WindowOpener::Window;
    // Scroll and any unknown key match nothing and do nothing. New passes the day cells the tag
    // that newAlertDayTag derives from the model and the clicked day.
    if (key == QLatin1String("New"))
        m_dayCells.newAlertOn(newAlertDayTag(m_calendar.model(), m_selection.ClickedDay));
    else if (key == QLatin1String("Mgr."))
        m_opener.openModal(Window::Manager);
    else if (key == QLatin1String("Now"))
        showMonth([this] { m_calendar.GoToNow(); });
    else if (key == QLatin1String("Prev") || key == QLatin1String("Next"))
        showMonth([this, key] {
            // Prev steps by -1 and Next by +1, in months or years as ScrollMode was last set from
            // the drop-down.
            m_navigation.stepCalendar(m_selection.ScrollMode,
                                      key == QLatin1String("Prev") ? -1 : 1);
        });
    else if (key == QLatin1String("Print"))
        printWindow();
    else if (key == QLatin1String("About"))
        m_opener.openModal(Window::About);
}

// A month the store cannot give is told at once; the calendar goes on showing the month it
// showed.
void ToolbarActions::showMonth(const std::function<void()> &step)
{
    attemptUserAction(m_state.messageBoxes, QStringLiteral("The month was not shown"),
                      QStringLiteral("Month Not Shown"), step);
}

void ToolbarActions::Toolbar1ButtonMenuClick(const QString &text)
{
    // Nothing moves now; the mode takes effect on the next Prev or Next.
    m_selection.ScrollMode = MonthNavigation::scrollModeFor(text);
}

void ToolbarActions::printWindow()
{
    QPrinter printer(QPrinter::HighResolution);
    if (m_printerSetup)
        m_printerSetup(printer);
    // Any outcome but Failed returns without a message.
    if (WindowPrint::printWindow(m_window, printer) != WindowPrint::Outcome::Failed)
        return;
    // An empty output file name means a printer device, so the printer is named. With a file of
    // a.pdf the warning reads: The calendar was not printed: the file a.pdf could not be written.
    const QString cause =
        printer.outputFileName().isEmpty()
            ? QStringLiteral("the printer %1 could not start").arg(printer.printerName())
            : QStringLiteral("the file %1 could not be written").arg(printer.outputFileName());
    m_state.messageBoxes.show(QStringLiteral("The calendar was not printed: %1.").arg(cause),
                              QStringLiteral("Print Failed"), MessageBoxes::Icon::Warning);
}
