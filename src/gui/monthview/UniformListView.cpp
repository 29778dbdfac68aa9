/*
 * Lays out a flat list of equal-height rows by arithmetic on one cached row height and the
 * vertical scroll bar's value, which counts whole rows rather than pixels. rowHeight() measures
 * the first row through its delegate once and keeps it in m_rowHeight; doItemsLayout() and reset()
 * clear it so the next call measures again. verticalOffset() turns the scroll value into pixels,
 * and visualRect, indexAt, setSelection and paintEvent find their rows from that offset and the
 * height. updateGeometries() sizes the scroll bar in rows, and scrollContentsBy() shifts the
 * viewport by rows times height.
 */
#include "UniformListView.h"

#include <QAccessible>
#include <QHoverEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>

UniformListView::UniformListView(QWidget *parent) : QListView(parent)
{
    // Stepping one item at a time matches the scroll bar's unit of one row, which updateGeometries
    // sets up.
    setVerticalScrollMode(ScrollPerItem);
    setUniformItemSizes(true);
}

int UniformListView::rowCount() const
{
    return model() ? model()->rowCount(rootIndex()) : 0;
}

int UniformListView::rowHeight() const
{
    // Measured lazily into a mutable field so const geometry calls can fill it; with no rows it
    // stays 0. The clamp to 1 keeps a delegate that reports a zero height from making the later
    // divisions by the height divide by zero.
    if (m_rowHeight == 0 && rowCount() > 0) {
        QStyleOptionViewItem option;
        initViewItemOption(&option);
        const QModelIndex first = row(0);
        m_rowHeight = std::max(1, itemDelegateForIndex(first)->sizeHint(option, first).height());
    }
    return m_rowHeight;
}

int UniformListView::pageRows() const
{
    const int height = rowHeight();
    // Whole rows only: a 100 px viewport with 30 px rows gives 3; a 20 px viewport gives 0, raised
    // to 1.
    return height > 0 ? std::max(1, viewport()->height() / height) : 1;
}

QModelIndex UniformListView::row(int r) const
{
    return model()->index(r, modelColumn(), rootIndex());
}

int UniformListView::rowAtY(int y) const
{
    const int height = rowHeight();
    // y is in viewport coordinates; adding the offset gives a place in the whole list. With 20 px
    // rows and scroll value 5 the offset is 100, so y = 35 gives 135 and row 6.
    const int content = y + verticalOffset();
    if (height == 0 || content < 0)
        return -1;
    const int r = content / height;
    return r < rowCount() ? r : -1;
}

int UniformListView::horizontalOffset() const
{
    return 0;
}

int UniformListView::verticalOffset() const
{
    // The scroll value counts rows, so value 5 with 20 px rows means 100 px scrolled.
    return verticalScrollBar()->value() * rowHeight();
}

bool UniformListView::isIndexHidden(const QModelIndex &) const
{
    return false;
}

QRect UniformListView::visualRect(const QModelIndex &index) const
{
    // An index under another parent or in another column has no place in this list and gets an
    // empty rectangle.
    if (!index.isValid() || index.parent() != rootIndex() || index.column() != modelColumn())
        return {};
    const int height = rowHeight();
    return {0, index.row() * height - verticalOffset(), viewport()->width(), height};
}

QModelIndex UniformListView::indexAt(const QPoint &point) const
{
    if (point.x() < 0 || point.x() >= viewport()->width())
        return {};
    const int r = rowAtY(point.y());
    return r < 0 ? QModelIndex() : row(r);
}

void UniformListView::scrollTo(const QModelIndex &index, ScrollHint hint)
{
    if (!index.isValid() || index.parent() != rootIndex())
        return;
    executeDelayedItemsLayout(); // the scroll bar's range must count the rows first
    QScrollBar *bar = verticalScrollBar();
    const int r = index.row();
    const int page = pageRows();
    int top = bar->value();
    // With EnsureVisible, top 10, a page of 5 and row 17: 17 is at least 15, so top becomes 13 and
    // row 17 is the last whole row. Values below 0 or past the range, as PositionAtBottom gives
    // near the start, are clamped by setValue to the bar's range.
    switch (hint) {
    case EnsureVisible:
        if (r < top)
            top = r;
        else if (r >= top + page)
            top = r - page + 1;
        break;
    case PositionAtTop: top = r; break;
    case PositionAtBottom: top = r - page + 1; break;
    case PositionAtCenter: top = r - page / 2; break;
    }
    bar->setValue(top);
}

void UniformListView::doItemsLayout()
{
    m_rowHeight = 0; // the font, the style or the rows may have changed
    // Showing the scroll bar resizes the viewport; that must not start another layout.
    const State old = state();
    setState(ExpandingState);
    QAbstractItemView::doItemsLayout();
    setState(old);
}

void UniformListView::reset()
{
    m_rowHeight = 0;
    // A reset model leaves no row to remember as hovered, and the row height is measured afresh.
    m_hover = QPersistentModelIndex();
    QListView::reset();
}

void UniformListView::updateGeometries()
{
    QScrollBar *bar = verticalScrollBar();
    const int rows = rowCount();
    if (rows == 0 || rowHeight() == 0) {
        bar->setRange(0, 0);
    } else {
        const int page = pageRows();
        bar->setSingleStep(1);
        bar->setPageStep(page);
        // The last top value leaves the final page full: 50 rows with 8 per page give 0 to 42, and
        // at 42 rows 42 to 49 show. Fewer rows than a page give a range of 0.
        bar->setRange(0, std::max(0, rows - page));
    }
    // Rows always span the viewport's width, so there is nothing to scroll sideways.
    horizontalScrollBar()->setRange(0, 0);
    QAbstractItemView::updateGeometries();
}

void UniformListView::scrollContentsBy(int, int dy)
{
    viewport()->scroll(0, dy * rowHeight()); // the scroll bar counts rows
}

QModelIndex UniformListView::moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers)
{
    const int rows = rowCount();
    if (rows == 0)
        return {};
    const QModelIndex current = currentIndex();
    // With no current row, any move lands on the first row.
    if (!current.isValid())
        return row(0);
    const int r = current.row();
    // With 8 rows per page, Page Down moves 7 rows.
    const int page = std::max(1, pageRows() - 1); // a page keeps one row of the last in sight
    switch (cursorAction) {
    case MoveUp:
    case MovePrevious: return row(std::max(0, r - 1));
    case MoveDown:
    case MoveNext: return row(std::min(rows - 1, r + 1));
    case MovePageUp: return row(std::max(0, r - page));
    case MovePageDown: return row(std::min(rows - 1, r + page));
    case MoveHome: return row(0);
    case MoveEnd: return row(rows - 1);
    case MoveLeft:
    // Left and right mean nothing in one column and leave the current row where it is.
    case MoveRight: break;
    }
    return current;
}

void UniformListView::setSelection(const QRect &rect, QItemSelectionModel::SelectionFlags command)
{
    if (!selectionModel())
        return;
    QItemSelection selection;
    const QRect area = rect.normalized();
    const int height = rowHeight();
    const int rows = rowCount();
    const int top = area.top() + verticalOffset();
    const int bottom = area.bottom() + verticalOffset();
    // The 64-bit product keeps a long list's total height from overflowing int; the rectangle must
    // touch the viewport's width and the rows' height to select anything.
    if (height > 0 && area.right() >= 0 && area.left() < viewport()->width() && bottom >= 0 &&
        top < qint64(rows) * height) {
        // With 20 px rows, a content top of 45 and bottom of 105 select rows 2 to 5; the clamps
        // keep both ends inside the list.
        const QModelIndex first = row(std::max(0, top / height));
        const QModelIndex last = row(std::min(rows - 1, bottom / height));
        // Only the two end rows are checked for being enabled; the rows between them are taken as
        // they are.
        if ((first.flags() & Qt::ItemIsEnabled) && (last.flags() & Qt::ItemIsEnabled))
            selection.select(first, last);
    }
    // An empty selection is still passed on, so a clearing command still clears when the rectangle
    // misses every row.
    selectionModel()->select(selection, command);
}

QRegion UniformListView::visualRegionForSelection(const QItemSelection &selection) const
{
    QRegion region;
    const QRect view = viewport()->rect();
    for (const QItemSelectionRange &range : selection) {
        if (!range.isValid() || range.parent() != rootIndex() || range.left() > modelColumn() ||
            range.right() < modelColumn())
            continue;
        // The band runs from the top row's rectangle to the bottom row's; the part outside the
        // viewport is cut away.
        const QRect band = visualRect(row(range.top())).united(visualRect(row(range.bottom())));
        region += band.intersected(view);
    }
    return region;
}

bool UniformListView::viewportEvent(QEvent *event)
{
    // The item views keep the row under the pointer to themselves; it is drawn raised.
    switch (event->type()) {
    case QEvent::HoverEnter:
    case QEvent::HoverMove:
        // The pointer's position is in viewport coordinates; off the rows indexAt gives an invalid
        // index, so no row is raised.
        m_hover = indexAt(static_cast<QHoverEvent *>(event)->position().toPoint());
        break;
    case QEvent::HoverLeave:
    case QEvent::Leave: m_hover = QPersistentModelIndex(); break;
    default: break;
    }
    return QListView::viewportEvent(event);
}

void UniformListView::paintEvent(QPaintEvent *event)
{
    const int height = rowHeight();
    if (height == 0)
        return;
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    QPainter painter(viewport());
    const QRect area = event->rect();
    // Only the rows crossing the exposed rectangle are drawn: with 20 px rows and offset 100, an
    // area from 0 to 59 draws rows 5 to 7.
    const int first = std::max(0, (area.top() + verticalOffset()) / height);
    const int last = std::min(rowCount() - 1, (area.bottom() + verticalOffset()) / height);

    const QModelIndex current = currentIndex();
    const bool focus = (hasFocus() || viewport()->hasFocus()) && current.isValid();
    // The option is reused for every row, so each row starts again from the view's own state.
    const QStyle::State state = option.state;
    const bool enabled = state & QStyle::State_Enabled;
    for (int r = first; r <= last; ++r) {
        const QModelIndex index = row(r);
        option.rect = visualRect(index);
        option.state = state;
        if (selectionModel() && selectionModel()->isSelected(index))
            option.state |= QStyle::State_Selected;
        // Only in an enabled view does a disabled row lose its enabled flag and take the disabled
        // colours.
        if (enabled) {
            const bool on = index.flags() & Qt::ItemIsEnabled;
            if (!on)
                option.state &= ~QStyle::State_Enabled;
            option.palette.setCurrentColorGroup(on ? QPalette::Normal : QPalette::Disabled);
        }
        if (focus && index == current)
            option.state |= QStyle::State_HasFocus;
        // The mouse-over flag is set for the remembered row and cleared for every other.
        if (index == m_hover)
            option.state |= QStyle::State_MouseOver;
        else
            option.state &= ~QStyle::State_MouseOver;
        if (alternatingRowColors()) {
            // Odd rows are the alternate ones.
            option.features.setFlag(QStyleOptionViewItem::Alternate, r % 2 == 1);
            // The row's own background; the delegate draws the selection over it.
            const QStyle::State withSelection = option.state;
            option.state &= ~QStyle::State_Selected;
            style()->drawPrimitive(QStyle::PE_PanelItemViewRow, &option, &painter, this);
            option.state = withSelection;
        }
        itemDelegateForIndex(index)->paint(&painter, option, index);
    }
}

// Screen readers are told which row took the focus or the selection: its row is its place
// among the list's children.
void UniformListView::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
#if QT_CONFIG(accessibility)
    if (QAccessible::isActive() && current.isValid() && hasFocus()) {
        QAccessibleEvent event(this, QAccessible::Focus);
        // The child number is the row, as the comment above states.
        event.setChild(current.row());
        QAccessible::updateAccessibility(&event);
    }
#endif
    QAbstractItemView::currentChanged(current, previous);
}

void UniformListView::selectionChanged(const QItemSelection &selected,
                                       const QItemSelection &deselected)
{
#if QT_CONFIG(accessibility)
    if (QAccessible::isActive()) {
        const auto tell = [this](const QItemSelection &rows, QAccessible::Event type) {
            if (rows.isEmpty())
                return;
            // Only the top row of the first range is reported for each kind of change.
            const QModelIndex first = rows.first().topLeft();
            QAccessibleEvent event(this, type);
            event.setChild(first.row());
            QAccessible::updateAccessibility(&event);
        };
        tell(selected, QAccessible::SelectionAdd);
        tell(deselected, QAccessible::SelectionRemove);
    }
#endif
    QAbstractItemView::selectionChanged(selected, deselected);
}
