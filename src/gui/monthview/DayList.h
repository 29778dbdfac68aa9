#pragma once

#include <QListWidget>

// The list of one day's alerts. It reports presses and releases with their button; a
// right press leaves the selection as it was, so a menu acts on the line last chosen.
// From the keyboard, Enter or Space is a left click on the current line, and the menu key
// or Shift+F10 a right click.
class DayList : public QListWidget
{
    Q_OBJECT
public:
    using QListWidget::QListWidget;

    // The text of the selected line, empty when none is selected.
    QString selectedText() const;

signals:
    void pressed(Qt::MouseButton button);
    void released(Qt::MouseButton button);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
};
