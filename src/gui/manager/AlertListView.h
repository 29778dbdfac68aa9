#pragma once

#include "manager/ManagerColumns.h"
#include "manager/ManagerRow.h"

#include <QTreeWidget>

// The manager's list: a report of the alerts of one kind, a row per alert under the
// columns the manager gives it. A header click and a row chosen (with the mouse or the
// arrow keys) are reported by their index; the manager decides what they do.
//
// Its first columns (date, time and title) stay in view when the list is scrolled
// sideways to the recurring alerts' last columns: a second view of the same rows and
// selection lies over them, scrolling up and down with the list but never sideways.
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
    // Marks the column the rows are sorted by (-1: none) and their direction.
    void showSortIndicator(int column, bool descending);

    static constexpr int frozenColumns = 3;
    // The view of the first columns that stays in place.
    QTreeView *frozenView() const { return m_frozen; }

protected:
    void resizeEvent(QResizeEvent *event) override;
    void updateGeometries() override;

signals:
    void rowClicked(int row);
    void columnClicked(int column);

private:
    void setColumns(const QList<ManagerColumn> &columns);
    // The frozen view shows the first columns at their widths, over them.
    void fitFrozenView();
    void report(QTreeWidgetItem *item);

    QTreeView *m_frozen;
    QList<ManagerColumn> m_columns;
    bool m_quiet = false; // while the list changes its rows or selection itself
};
