/*
 * Handles what the user does on the calendar's day cells, its day menu and the alert frame. A
 * press stores in m_picked the alert of the pressed cell's selected line, found through a snoozed
 * line or by the cell tag and line text in MonthAlerts. A release either shows that alert in the
 * frame beside ClickedDay or pops up the day menu. The menu acts on m_picked, and the frame's
 * buttons act on a copy of the frame's alert and then park the frame. Both go through modify and
 * remove, which turn recurring alerts away. ClickedDay in the shared CalendarSelection links the
 * press, the release, the frame's place and a new alert's day.
 */
#include "DayCellActions.h"

#include "AlertFramePlacement.h"
#include "CalendarSelection.h"
#include "DayGrid.h"
#include "DayList.h"
#include "DayMenu.h"
#include "MonthGridLayout.h"
#include "calendar/DayCellItem.h"
#include "calendar/MonthCalendar.h"
#include "calendar/NewAlertDay.h"
#include "framShowAlert.h"
#include "gui/common/Twips.h"
#include "gui/common/WindowOpener.h"
#include "manager/AlertDeletion.h"
#include "store/MessageBoxes.h"
#include "store/SharedState.h"

#include <QCursor>
#include <QWidget>

DayCellActions::DayCellActions(QWidget &window, DayGrid &grid, framShowAlert &frame,
                               MonthCalendar &calendar, CalendarSelection &selection,
                               SharedState &state, WindowOpener &opener)
    : QObject(&window), m_grid(grid), m_frame(frame), m_calendar(calendar), m_selection(selection),
      m_state(state), m_opener(opener), m_dayMenu(new DayMenu(&window))
{
    connect(m_dayMenu, &DayMenu::modifyAlertChosen, this, &DayCellActions::mnuModifyAlertClick);
    connect(m_dayMenu, &DayMenu::deleteAlertChosen, this, &DayCellActions::mnuDeleteAlertClick);
    connect(m_dayMenu, &DayMenu::newAlertChosen, this, &DayCellActions::mnuNewAlertClick);
    // When the frame gives up focus, it goes back to the list of the cell last pressed.
    connect(&frame, &framShowAlert::focusReturned, this,
            [this] { m_grid.lstDay(m_selection.ClickedDay)->setFocus(Qt::OtherFocusReason); });
}

QString DayCellActions::cellTag(int index) const
{
    return m_calendar.model().cells[size_t(index)].tag;
}

void DayCellActions::lstDayMouseDown(int Index, Qt::MouseButton)
{
    int &ClickedDay = m_selection.ClickedDay;
    // The previous cell's highlight is cleared only when it is another cell and still has one;
    // ClickedDay 0 is never cleared here.
    if (ClickedDay != 0 && ClickedDay != Index &&
        !m_grid.lstDay(ClickedDay)->selectedText().isEmpty())
        m_grid.lstDay(ClickedDay)->clearSelection();
    // ClickedDay moves even onto an empty cell; in that case m_picked keeps the alert picked
    // before.
    ClickedDay = Index;
    const QString text = m_grid.lstDay(Index)->selectedText();
    if (text.isEmpty())
        return;
    // A snoozed alert's line opens the alert as it is anywhere else.
    if (const SnoozedLine *snoozed = m_grid.lstDay(Index)->selectedSnooze()) {
        m_picked = snoozed->alert;
        return;
    }
    // If no alert matches the tag and text, m_picked is left unchanged.
    if (const auto alert = dayCellItem(m_state.MonthAlerts, cellTag(Index), text))
        m_picked = *alert;
}

void DayCellActions::lstDayMouseUp(int Index, Qt::MouseButton button)
{
    // The menu learns whether this cell has a selected line before it can pop up.
    m_dayMenu->setCellHasSelection(!m_grid.lstDay(Index)->selectedText().isEmpty());
    if (button == Qt::LeftButton) {
        // ClickedDay was set to Index by the press, so this checks the released cell's selection.
        if (!m_grid.lstDay(m_selection.ClickedDay)->selectedText().isEmpty())
            ShowAlert(m_picked);
    } else if (button == Qt::RightButton) {
        m_dayMenu->popup(menuPlace(Index));
    }
}

QPoint DayCellActions::framePlace() const
{
    const int cell = m_selection.ClickedDay;
    return alertFramePlace(cell, MonthGridLayout::alertFrameBounds(cell, m_grid.stretch()));
}

void DayCellActions::ShowAlert(const AlertRecord &alert)
{
    m_frame.showAlert(alert, framePlace());
}

void DayCellActions::keepFrameBesideCell()
{
    // A parked frame stays parked; a frame on screen moves to the place computed for the current
    // stretch.
    if (!m_frame.isParked())
        m_frame.move(px(framePlace()));
}

// At the pointer; opened from the keyboard with the pointer elsewhere, at the cell's line.
QPoint DayCellActions::menuPlace(int Index) const
{
    DayList *cell = m_grid.lstDay(Index);
    const QPoint pointer = QCursor::pos();
    // If the pointer is outside the cell, the menu opens at the centre of the selected line, or at
    // the viewport's top left when no line is selected.
    if (cell->rect().contains(cell->mapFromGlobal(pointer)))
        return pointer;
    const QRect line = cell->selectedLineRect();
    return cell->viewport()->mapToGlobal(line.isValid() ? line.center() : QPoint(0, 0));
}

bool DayCellActions::refusedAsRecurring(const AlertRecord &alert, const QString &verb) const
{
    if (!alert.MultiAlert)
        return false;
    // For example, with verb "Delete": "Please use the Alert Manager to Delete a Recurring Alert".
    m_state.messageBoxes.show(QStringLiteral("Please use the Alert Manager to ") + verb +
                                  QStringLiteral(" a Recurring Alert"),
                              QStringLiteral("This is a Multiple Recurring Alert"),
                              MessageBoxes::Icon::Information);
    return true;
}

void DayCellActions::mnuModifyAlertClick()
{
    modify(m_picked);
}

void DayCellActions::mnuDeleteAlertClick()
{
    remove(m_picked);
}

void DayCellActions::modify(const AlertRecord &alert)
{
    if (refusedAsRecurring(alert, QStringLiteral("Modify")))
        return;
    m_opener.openEditor(alert);
}

// The alert is a copy: whatever is announced or refilled while the question waits, the one
// the question names is the one deleted.
void DayCellActions::remove(const AlertRecord &alert)
{
    if (refusedAsRecurring(alert, QStringLiteral("Delete")))
        return;
    const AlertDeletion named{false, alert.RecNo, alert.AlertTitle, alert.AlertTime};
    const QDate day = alert.AlertDate;
    if (m_state.messageBoxes.show(named.dayCellQuestion(), AlertDeletion::questionTitle(),
                                  MessageBoxes::Icon::Question,
                                  MessageBoxes::Buttons::YesNo) != MessageBoxes::Answer::Yes)
        return;
    // The calendar shows the alert's month again, anchored on its day. Within the month
    // shown the store's change refills it; a month the timer moved away from meanwhile is
    // shown again, holidays and all, once the alert is gone.
    DisplayedMonth &shown = m_state.DisplayedMonth;
    // Example: an alert on 3 March while April is shown counts as otherMonth, and the shown month
    // is left as it is.
    const bool otherMonth = day.month() != shown.Month || day.year() != shown.Year;
    if (!otherMonth)
        shown.setFrom(day);
    // A failed deletion leaves the calendar as it is, with no redisplay.
    const AlertDeletion::Outcome outcome = named.run(m_state);
    if (outcome == AlertDeletion::Outcome::Failed)
        return;
    // storeFailures.attempt handles a failure of the redisplay itself.
    if (otherMonth || outcome == AlertDeletion::Outcome::AlreadyGone) // nothing refilled it
        m_state.storeFailures.attempt([&] { m_calendar.showMonthOf(day); });
}

void DayCellActions::mnuNewAlertClick()
{
    newAlertOn(cellTag(m_selection.ClickedDay));
}

void DayCellActions::newAlertOn(const QString &dayTag)
{
    AlertRecord alert;
    // The blank record is given the cell's day and default values before the editor opens on it.
    resetForNewAlert(alert, dayTag);
    m_opener.openEditor(alert);
}

void DayCellActions::imgModifyClick()
{
    // The frame is parked whatever modify does, including when it refuses a recurring alert.
    const AlertRecord alert = m_frame.alert();
    modify(alert);
    m_frame.park();
}

void DayCellActions::imgDeleteClick()
{
    // A copy, so that the deletion names the alert the frame held when the button was clicked.
    const AlertRecord alert = m_frame.alert();
    remove(alert);
    m_frame.park();
}
