#include "DayList.h"

#include <QKeyEvent>
#include <QMouseEvent>

QString DayList::selectedText() const
{
    const QList<QListWidgetItem *> selected = selectedItems();
    return selected.isEmpty() ? QString() : selected.first()->text();
}

void DayList::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        QListWidget::mousePressEvent(event); // selects the line under the pointer first
    emit pressed(event->button());
}

void DayList::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        QListWidget::mouseReleaseEvent(event);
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
        QListWidget::keyPressEvent(event);
        return;
    }
    const Qt::MouseButton button = menuKey ? Qt::RightButton : Qt::LeftButton;
    // A left click selects the line it lands on: here the line the arrow keys went to.
    if (clickKey && currentItem())
        currentItem()->setSelected(true);
    emit pressed(button);
    emit released(button);
}
