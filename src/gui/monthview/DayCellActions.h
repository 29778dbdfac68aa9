#pragma once

#include <QObject>
#include <QPoint>

class DayMenu;
class WindowOpener;
class frmMonthView;
struct SharedState;

// What a person does on the day cells and on the alert frame: a press picks the alert of
// a line, a release shows it beside its day or opens the day menu, and the menu's entries
// and the frame's buttons change, delete or add an alert. Recurring alerts are changed
// and deleted in the alert manager only.
class DayCellActions : public QObject
{
    Q_OBJECT
public:
    DayCellActions(frmMonthView &window, SharedState &state, WindowOpener &opener);

    DayMenu *dayMenu() const { return m_dayMenu; }

    // A press on cell Index: the highlight leaves the cell pressed before (cell 0 keeps
    // its own, since ClickedDay 0 also means none), and the line selected in the cell
    // becomes CurrentAlert. A left press has selected the line under the pointer already.
    void lstDayMouseDown(int Index, Qt::MouseButton button);
    // A release: the left button shows the alert beside its day, the right one opens the
    // day menu at the pointer (or, from the keyboard, at the cell).
    void lstDayMouseUp(int Index, Qt::MouseButton button);

    void mnuModifyAlertClick();
    void mnuDeleteAlertClick();
    void mnuNewAlertClick();
    // The frame's buttons: as the menu's entries, then the frame is put away.
    void imgModifyClick();
    void imgDeleteClick();

    // Opens the editor on a new alert on the day of a cell's tag.
    void newAlertOn(const QString &dayTag);

private:
    // True, after saying so, when CurrentAlert is recurring: `verb` is "Modify" or "Delete".
    bool refusedAsRecurring(const QString &verb) const;
    QString cellTag(int index) const;
    QPoint menuPlace(int Index) const;

    frmMonthView &m_window;
    SharedState &m_state;
    WindowOpener &m_opener;
    DayMenu *m_dayMenu;
};
