/*
 * A single-selection list over a DayLinesModel it owns, drawn by DayLineDelegate. Its mouse and
 * key events become pressed and released signals that carry a button, and every selection query
 * goes through selectedLine.
 */
#include "DayList.h"

#include "DayLineDelegate.h"
#include "DayLinesModel.h"

#include <QKeyEvent>
#include <QMouseEvent>

// The model is a child of the list, so it lives and dies with it.
DayList::DayList(QWidget *parent) : UniformListView(parent), m_lines(new DayLinesModel(this))
{
    setModel(m_lines);
    setEditTriggers(NoEditTriggers); // the lines are the store's, changed in the editor
    setSelectionMode(SingleSelection);
    setIconSize(QSize(11, 11)); // a snoozed line's clock, no higher than the text
    setItemDelegate(new DayLineDelegate(this));
}

void DayList::setLines(const DayLines &lines, const QList<SnoozedLine> &snoozed)
{
    m_lines->setLines(lines, snoozed);
}

int DayList::count() const
{
    return m_lines->rowCount();
}

QString DayList::text(int row) const
{
    // A row out of range gives an invalid index, whose data is empty, so the text comes back as an
    // empty string.
    return m_lines->index(row).data().toString();
}

QModelIndex DayList::selectedLine() const
{
    const QModelIndexList selected = selectionModel()->selectedIndexes();
    // With single selection at most one index is selected.
    return selected.isEmpty() ? QModelIndex() : selected.first();
}

QString DayList::selectedText() const
{
    return selectedLine().data().toString();
}

const SnoozedLine *DayList::selectedSnooze() const
{
    const QModelIndex line = selectedLine();
    return line.isValid() ? m_lines->snoozedLine(line.row()) : nullptr;
}

QRect DayList::selectedLineRect() const
{
    const QModelIndex line = selectedLine();
    return line.isValid() ? visualRect(line) : QRect();
}

void DayList::mousePressEvent(QMouseEvent *event)
{
    // Only the left button reaches the base handler, so a right or middle press leaves the
    // selection as it was. The signal comes after it, so a listener already sees the line a left
    // press chose.
    if (event->button() == Qt::LeftButton)
        UniformListView::mousePressEvent(event); // selects the line under the pointer first
    emit pressed(event->button());
}

void DayList::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        UniformListView::mouseReleaseEvent(event);
    emit released(event->button());
}

void DayList::keyPressEvent(QKeyEvent *event)
{
    const int key = event->key();
    const bool menuKey =
        key == Qt::Key_Menu || (key == Qt::Key_F10 && event->modifiers() == Qt::ShiftModifier);
    const bool clickKey = (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) &&
                          event->modifiers() == Qt::NoModifier;
    if (!menuKey && !clickKey) {
        UniformListView::keyPressEvent(event);
        return;
    }
    const Qt::MouseButton button = menuKey ? Qt::RightButton : Qt::LeftButton;
    // A left click selects the line it lands on: here the line the arrow keys went to.
    if (clickKey && currentIndex().isValid())
        selectionModel()->select(currentIndex(), QItemSelectionModel::ClearAndSelect);
    // Either key acts as a whole click: pressed, then released, with the same button, back to
    // back.
    emit pressed(button);
    emit released(button);
}
