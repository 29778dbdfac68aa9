#pragma once

#include <QMenu>

// The menu a right-button release opens over a day cell: Modify Alert and Delete Alert
// for the line selected in the cell, New Alert for the cell's day.
class DayMenu : public QMenu
{
    Q_OBJECT
public:
    explicit DayMenu(QWidget *parent = nullptr);

    // Shows Modify Alert and Delete Alert only when the released cell has a selected line;
    // New Alert is always there.
    void setCellHasSelection(bool hasSelection);

    QAction *mnuModifyAlert() const { return m_modify; }
    QAction *mnuDeleteAlert() const { return m_delete; }
    QAction *mnuNewAlert() const { return m_new; }

signals:
    void modifyAlertChosen();
    void deleteAlertChosen();
    void newAlertChosen();

private:
    QAction *m_modify;
    QAction *m_delete;
    QAction *m_new;
};
