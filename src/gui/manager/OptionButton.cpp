#include "OptionButton.h"

#include <QMouseEvent>

OptionButton::OptionButton(const QString &caption, QWidget *parent) : QRadioButton(caption, parent)
{
    // The captions end in a blank; a screen reader reads the words.
    setAccessibleName(caption.trimmed());
}

void OptionButton::mouseReleaseEvent(QMouseEvent *event)
{
    const bool over = event->button() == Qt::LeftButton && hitButton(event->position().toPoint());
    QRadioButton::mouseReleaseEvent(event); // selects the option first
    if (over)
        emit mouseReleased();
}
