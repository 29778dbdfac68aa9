#include "DayCellActions.h"

#include "DayList.h"
#include "DayMenu.h"
#include "calendar/DayCellItem.h"
#include "calendar/NewAlertDay.h"
#include "framShowAlert.h"
#include "frmMonthView.h"
#include "gui/common/WindowOpener.h"
#include "manager/AlertDeletion.h"
#include "store/DateText.h"
#include "store/MessageBoxes.h"
#include "store/SharedState.h"

#include <QCursor>

DayCellActions::DayCellActions(frmMonthView &window, SharedState &state, WindowOpener &opener)
    : QObject(&window), m_window(window), m_state(state), m_opener(opener),
      m_dayMenu(new DayMenu(&window))
{
    connect(m_dayMenu, &DayMenu::modifyAlertChosen, this, &DayCellActions::mnuModifyAlertClick);
    connect(m_dayMenu, &DayMenu::deleteAlertChosen, this, &DayCellActions::mnuDeleteAlertClick);
    connect(m_dayMenu, &DayMenu::newAlertChosen, this, &DayCellActions::mnuNewAlertClick);
    connect(window.alertFrame(), &framShowAlert::focusReturned, this,
            [this] { m_window.lstDay(m_window.ClickedDay)->setFocus(Qt::OtherFocusReason); });
}

QString DayCellActions::cellTag(int index) const
{
    return m_window.calendar().model().cells[size_t(index)].tag;
}

void DayCellActions::lstDayMouseDown(int Index, Qt::MouseButton)
{
    int &ClickedDay = m_window.ClickedDay;
    if (ClickedDay != 0 && ClickedDay != Index &&
        !m_window.lstDay(ClickedDay)->selectedText().isEmpty())
        m_window.lstDay(ClickedDay)->clearSelection();
    ClickedDay = Index;
    const QString text = m_window.lstDay(Index)->selectedText();
    if (!text.isEmpty())
        loadDayCellItem(m_state, cellTag(Index), text);
}

void DayCellActions::lstDayMouseUp(int Index, Qt::MouseButton button)
{
    m_dayMenu->setCellHasSelection(!m_window.lstDay(Index)->selectedText().isEmpty());
    if (button == Qt::LeftButton) {
        if (!m_window.lstDay(m_window.ClickedDay)->selectedText().isEmpty())
            m_window.ShowAlert();
    } else if (button == Qt::RightButton) {
        m_dayMenu->popup(menuPlace(Index));
    }
}

// At the pointer; opened from the keyboard with the pointer elsewhere, at the cell's line.
QPoint DayCellActions::menuPlace(int Index) const
{
    DayList *cell = m_window.lstDay(Index);
    const QPoint pointer = QCursor::pos();
    if (cell->rect().contains(cell->mapFromGlobal(pointer)))
        return pointer;
    const QList<QListWidgetItem *> chosen = cell->selectedItems();
    const QRect line = chosen.isEmpty() ? QRect() : cell->visualItemRect(chosen.first());
    return cell->viewport()->mapToGlobal(line.isValid() ? line.center() : QPoint(0, 0));
}

bool DayCellActions::refusedAsRecurring(const QString &verb) const
{
    if (!m_state.CurrentAlert.MultiAlert)
        return false;
    m_state.messageBoxes.show(QStringLiteral("Please use the Alert Manager to ") + verb +
                                  QStringLiteral(" a Recurring Alert"),
                              QStringLiteral("This is a Multiple Recurring Alert"),
                              MessageBoxes::Icon::Information);
    return true;
}

void DayCellActions::mnuModifyAlertClick()
{
    if (refusedAsRecurring(QStringLiteral("Modify")))
        return;
    m_opener.openModal(WindowOpener::Window::Editor);
}

void DayCellActions::mnuDeleteAlertClick()
{
    if (refusedAsRecurring(QStringLiteral("Delete")))
        return;
    // Copied before asking: the due-alert timer may load another alert into CurrentAlert,
    // or move the calendar, while the question waits.
    const AlertRecord &alert = m_state.CurrentAlert;
    const AlertDeletion named{false, alert.RecNo, alert.AlertTitle, alert.AlertTime};
    const std::optional<QDate> day = DateText::readDate(cellTag(m_window.ClickedDay));
    if (m_state.messageBoxes.show(named.dayCellQuestion(), AlertDeletion::questionTitle(),
                                  MessageBoxes::Icon::Question,
                                  MessageBoxes::Buttons::YesNo) != MessageBoxes::Answer::Yes)
        return;
    // The calendar shows the cell's month again, anchored on its day. Within the month shown
    // the store's change refills it; a month the timer moved away from meanwhile is shown
    // again, holidays and all, once the alert is gone.
    DisplayedMonth &shown = m_state.DisplayedMonth;
    const bool otherMonth = day && (day->month() != shown.Month || day->year() != shown.Year);
    if (day && !otherMonth)
        shown.setFrom(*day);
    const AlertDeletion::Outcome outcome = named.run(m_state);
    if (outcome == AlertDeletion::Outcome::Failed)
        return;
    if (otherMonth || outcome == AlertDeletion::Outcome::AlreadyGone) // nothing refilled it
        m_state.storeFailures.attempt(
            [&] { m_window.calendar().showMonthOf(day.value_or(shown.AnchorDate)); });
}

void DayCellActions::mnuNewAlertClick()
{
    newAlertOn(cellTag(m_window.ClickedDay));
}

void DayCellActions::newAlertOn(const QString &dayTag)
{
    resetForNewAlert(m_state.CurrentAlert, dayTag);
    m_opener.openModal(WindowOpener::Window::Editor);
}

void DayCellActions::imgModifyClick()
{
    mnuModifyAlertClick();
    m_window.alertFrame()->park();
}

void DayCellActions::imgDeleteClick()
{
    mnuDeleteAlertClick();
    m_window.alertFrame()->park();
}
