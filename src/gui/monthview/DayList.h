#pragma once

#include "calendar/MonthModel.h"

#include "UniformListView.h"

class DayLinesModel;

// The list of one day's alerts. It reports presses and releases with their button; a
// right press leaves the selection as it was, so a menu acts on the line last chosen.
// From the keyboard, Enter or Space is a left click on the current line, and the menu key
// or Shift+F10 a right click.
//
// A view over the day's lines, every line as high as the first: a day with thousands of
// alerts lays out and draws only the lines on the screen, keeps nothing per line, and
// makes no other line's text.
class DayList : public UniformListView
{
    Q_OBJECT
public:
    explicit DayList(QWidget *parent = nullptr);

    void setLines(const DayLines &lines, const QList<SnoozedLine> &snoozed = {});
    int count() const;
    QString text(int row) const;
    // The text of the selected line, empty when none is selected.
    QString selectedText() const;
    // The snoozed alert on the selected line; null when the line is none.
    const SnoozedLine *selectedSnooze() const;
    // Where the selected line is drawn, in the viewport; empty when none is selected.
    QRect selectedLineRect() const;

signals:
    void pressed(Qt::MouseButton button);
    void released(Qt::MouseButton button);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    QModelIndex selectedLine() const;

    DayLinesModel *m_lines;
};
