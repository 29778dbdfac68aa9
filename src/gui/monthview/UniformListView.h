#pragma once

#include <QListView>
#include <QPersistentModelIndex>

// A top-to-bottom list whose rows are all as high as the first, laid out by arithmetic:
// placing, hitting, scrolling to, selecting and drawing a row cost the same for ten rows
// as for half a million, and nothing is kept per row. The scroll bar counts rows, so the
// top row is always whole. Rows span the viewport's width (no horizontal scrolling), and
// hidden rows, grids, spacing, wrapping and icon mode are not offered.
class UniformListView : public QListView
{
    Q_OBJECT
public:
    explicit UniformListView(QWidget *parent = nullptr);

    QRect visualRect(const QModelIndex &index) const override;
    QModelIndex indexAt(const QPoint &point) const override;
    void scrollTo(const QModelIndex &index, ScrollHint hint = EnsureVisible) override;
    void doItemsLayout() override;
    void reset() override;

protected:
    void updateGeometries() override;
    void scrollContentsBy(int dx, int dy) override;
    void paintEvent(QPaintEvent *event) override;
    bool viewportEvent(QEvent *event) override;
    int horizontalOffset() const override;
    int verticalOffset() const override;
    QModelIndex moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) override;
    void setSelection(const QRect &rect, QItemSelectionModel::SelectionFlags command) override;
    QRegion visualRegionForSelection(const QItemSelection &selection) const override;
    bool isIndexHidden(const QModelIndex &index) const override;
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;
    void selectionChanged(const QItemSelection &selected,
                          const QItemSelection &deselected) override;

private:
    int rowCount() const;
    // The height of every row, taken from the first; 0 while there are no rows.
    int rowHeight() const;
    // The rows wholly inside the viewport, at least one.
    int pageRows() const;
    QModelIndex row(int r) const;
    // The row at a height in the viewport; -1 above the first or below the last.
    int rowAtY(int y) const;

    mutable int m_rowHeight = 0;
    QPersistentModelIndex m_hover;
};
