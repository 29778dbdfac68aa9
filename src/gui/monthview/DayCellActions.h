#pragma once

#include "store/AlertRecord.h"

#include <QObject>
#include <QPoint>

class DayGrid;
class DayMenu;
class MonthCalendar;
class QWidget;
class WindowOpener;
class framShowAlert;
struct CalendarSelection;
struct SharedState;

// What a person does on the day cells and on the alert frame: a press picks the alert of
// a line, a release shows it beside its day or opens the day menu, and the menu's entries
// and the frame's buttons change, delete or add an alert. Each acts on the alert it shows:
// the menu on the line last picked, the frame on the alert it holds. Recurring alerts are
// changed and deleted in the alert manager only.
class DayCellActions : public QObject
{
    Q_OBJECT
public:
    // window: the calendar window, which holds the grid, the frame and the menu.
    DayCellActions(QWidget &window, DayGrid &grid, framShowAlert &frame, MonthCalendar &calendar,
                   CalendarSelection &selection, SharedState &state, WindowOpener &opener);

    DayMenu *dayMenu() const { return m_dayMenu; }
    // The alert of the line last picked: what the day menu's entries act on.
    const AlertRecord &pickedAlert() const { return m_picked; }

    // A press on cell Index: the highlight leaves the cell pressed before (cell 0 keeps
    // its own, since ClickedDay 0 also means none), and the alert of the line selected in
    // the cell becomes the one picked. A left press has selected the line under the pointer
    // already.
    void lstDayMouseDown(int Index, Qt::MouseButton button);
    // A release: the left button shows the alert beside its day, the right one opens the
    // day menu at the pointer (or, from the keyboard, at the cell).
    void lstDayMouseUp(int Index, Qt::MouseButton button);
    // Shows the alert in the frame beside day cell ClickedDay.
    void ShowAlert(const AlertRecord &alert);
    // The frame on the screen moves with its cell, after the grid was stretched.
    void keepFrameBesideCell();

    void mnuModifyAlertClick();
    void mnuDeleteAlertClick();
    void mnuNewAlertClick();
    // The frame's buttons: as the menu's entries on the frame's alert, then the frame is
    // put away.
    void imgModifyClick();
    void imgDeleteClick();

    // Opens the editor on a new alert on the day of a cell's tag.
    void newAlertOn(const QString &dayTag);

private:
    void modify(const AlertRecord &alert);
    void remove(const AlertRecord &alert);
    // True, after saying so, when the alert is recurring: `verb` is "Modify" or "Delete".
    bool refusedAsRecurring(const AlertRecord &alert, const QString &verb) const;
    QString cellTag(int index) const;
    QPoint menuPlace(int Index) const;
    // Where the frame goes beside cell ClickedDay, in twips.
    QPoint framePlace() const;

    DayGrid &m_grid;
    framShowAlert &m_frame;
    MonthCalendar &m_calendar;
    CalendarSelection &m_selection;
    SharedState &m_state;
    WindowOpener &m_opener;
    DayMenu *m_dayMenu;
    AlertRecord m_picked;
};
