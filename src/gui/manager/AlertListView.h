#pragma once

#include "manager/ManagerColumns.h"
#include "manager/ManagerRow.h"

#include <QTreeWidget>

// The manager's list: a report of the alerts of one kind, a row per alert under the
// columns the manager gives it. A header click and a row chosen (with the mouse or the
// arrow keys) are reported by their index; the manager decides what they do.
class AlertListView : public QTreeWidget
{
    Q_OBJECT
public:
    explicit AlertListView(QWidget *parent);

    // Shows these columns (at their widths, when they differ from the ones shown) and rows,
    // none selected.
    void showList(const QList<ManagerColumn> &columns, const QList<ManagerRow> &rows);
    // Selects a row (-1: none) without reporting it.
    void selectRow(int row);

signals:
    void rowClicked(int row);
    void columnClicked(int column);

private:
    void setColumns(const QList<ManagerColumn> &columns);
    void report(QTreeWidgetItem *item);

    QList<ManagerColumn> m_columns;
    bool m_quiet = false; // while the list changes its rows or selection itself
};
