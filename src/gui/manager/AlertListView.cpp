/*
 * Shows a single-selection list of alert rows whose first frozenColumns columns are drawn a second
 * time by a tree view laid over the left edge, so they stay in place while the list scrolls
 * sideways. Both views share the model and the selection model, and their vertical scroll bars are
 * tied both ways. fitFrozenView matches the overlay's column widths and size after each resize or
 * geometry change. Clicks on rows and headers in either view are passed on as rowClicked and
 * columnClicked, and m_quiet silences rowClicked while the list refills itself or selects a row in
 * code.
 */
#include "AlertListView.h"

#include "gui/common/Twips.h"

#include <QHeaderView>
#include <QScrollBar>
#include <algorithm>

namespace {

// The same header setup is used for the list and for the frozen view, so their headers look alike.
void setUpHeader(QHeaderView *header)
{
    header->setSectionsClickable(true);
    header->setSectionsMovable(false);
    // The hidden column stays hidden: no column takes up the room left over.
    header->setStretchLastSection(false);
    header->setMinimumSectionSize(0);
    header->setSortIndicatorShown(true);
    // Column -1 means no indicator shows until showSortIndicator names a column.
    header->setSortIndicator(-1, Qt::DescendingOrder);
}

} // namespace

AlertListView::AlertListView(QWidget *parent) : QTreeWidget(parent), m_frozen(new QTreeView(this))
{
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSortingEnabled(false); // the store orders the rows
    setUpHeader(header());

    // With a shared model and selection model, a row selected in either view is selected in both.
    m_frozen->setModel(model());
    m_frozen->setSelectionModel(selectionModel());
    m_frozen->setRootIsDecorated(false);
    m_frozen->setItemsExpandable(false);
    m_frozen->setUniformRowHeights(true);
    m_frozen->setAllColumnsShowFocus(true);
    m_frozen->setSelectionMode(QAbstractItemView::SingleSelection);
    m_frozen->setSelectionBehavior(QAbstractItemView::SelectRows);
    // The overlay's header is set up like the list's before its own differences are applied.
    setUpHeader(m_frozen->header());
    m_frozen->header()->setSectionResizeMode(QHeaderView::Fixed); // widths follow the list's
    // The keys go to the list; the frozen view only shows and takes clicks.
    m_frozen->setFocusPolicy(Qt::NoFocus);
    m_frozen->setFrameShape(QFrame::NoFrame);
    m_frozen->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_frozen->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The list's viewport is stacked under the frozen view, so the overlay paints on top of the
    // list's rows.
    viewport()->stackUnder(m_frozen);
    // The two-way link cannot loop, because a scroll bar's setValue emits valueChanged only when
    // the value actually changes.
    connect(m_frozen->verticalScrollBar(), &QScrollBar::valueChanged, verticalScrollBar(),
            &QScrollBar::setValue);
    connect(verticalScrollBar(), &QScrollBar::valueChanged, m_frozen->verticalScrollBar(),
            &QScrollBar::setValue);
    // Resizing a column of the list resizes and refits the overlay's copy.
    connect(header(), &QHeaderView::sectionResized, this, [this] { fitFrozenView(); });
    connect(m_frozen->header(), &QHeaderView::sectionClicked, this, &AlertListView::columnClicked);
    connect(m_frozen->header(), &QHeaderView::sectionDoubleClicked, this,
            &AlertListView::columnClicked);
    // The list is flat, so a row index in the shared model is also the top-level item's index.
    connect(m_frozen, &QTreeView::clicked, this,
            [this](const QModelIndex &index) { report(topLevelItem(index.row())); });

    // The second click of a quick pair comes as a double click: it counts as a click too.
    connect(header(), &QHeaderView::sectionClicked, this, &AlertListView::columnClicked);
    connect(header(), &QHeaderView::sectionDoubleClicked, this, &AlertListView::columnClicked);
    connect(this, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem *current) { report(current); });
    // A click on the row already selected loads its alert again.
    connect(this, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem *item) { report(item); });
}

// A null item, as when the current item is cleared, reports nothing.
void AlertListView::report(QTreeWidgetItem *item)
{
    if (!m_quiet && item)
        emit rowClicked(indexOfTopLevelItem(item));
}

void AlertListView::resizeEvent(QResizeEvent *event)
{
    QTreeWidget::resizeEvent(event);
    fitFrozenView();
}

// This also runs when the header or the scroll bars change size, which changes the room the
// overlay has to cover.
void AlertListView::updateGeometries()
{
    QTreeWidget::updateGeometries();
    fitFrozenView();
}

// Example: if the frozen columns are 100 and 80 pixels wide, the overlay is 180 pixels wide, or
// narrower if the viewport is. Its height covers the header and the viewport but not a horizontal
// scroll bar. Every column past the frozen ones is hidden in the overlay.
void AlertListView::fitFrozenView()
{
    int width = 0;
    for (int i = 0; i < columnCount(); ++i) {
        const bool frozen = i < frozenColumns;
        m_frozen->setColumnHidden(i, !frozen);
        if (!frozen)
            continue;
        m_frozen->setColumnWidth(i, columnWidth(i));
        width += columnWidth(i);
    }
    const int frame = frameWidth();
    m_frozen->setGeometry(frame, frame, std::min(width, viewport()->width()),
                          header()->height() + viewport()->height());
}

void AlertListView::showSortIndicator(int column, bool descending)
{
    const Qt::SortOrder order = descending ? Qt::DescendingOrder : Qt::AscendingOrder;
    header()->setSortIndicator(column, order);
    // The frozen header shows the indicator only when the sorted column is one of its own;
    // otherwise it shows none.
    m_frozen->header()->setSortIndicator(column < frozenColumns ? column : -1, order);
}

void AlertListView::setColumns(const QList<ManagerColumn> &columns)
{
    m_columns = columns;
    QStringList texts;
    for (const ManagerColumn &column : columns)
        texts.append(column.header);
    setColumnCount(int(columns.size()));
    setHeaderLabels(texts);
    for (int i = 0; i < columns.size(); ++i) {
        const int twips = columns.at(i).widthTwips;
        // The defaultWidth value selects the header's default section size; any other width is
        // taken as twips.
        setColumnWidth(i, twips == ManagerColumn::defaultWidth ? header()->defaultSectionSize()
                                                               : px(twips));
    }
    fitFrozenView();
}

void AlertListView::showList(const QList<ManagerColumn> &columns, const QList<ManagerRow> &rows)
{
    // Clearing and adding rows changes the current item, which would otherwise emit rowClicked.
    m_quiet = true;
    clear();
    // Columns are rebuilt only when they change, so widths the user set by dragging survive a
    // refill with the same columns.
    if (columns != m_columns)
        setColumns(columns);
    QList<QTreeWidgetItem *> items;
    for (const ManagerRow &row : rows)
        items.append(new QTreeWidgetItem(QStringList{row.text} + row.subItems));
    addTopLevelItems(items);
    m_quiet = false;
}

void AlertListView::selectRow(int row)
{
    // A row index out of range gives a null item: the current item and the selection are then
    // cleared rather than scrolled to.
    m_quiet = true;
    QTreeWidgetItem *item = topLevelItem(row);
    setCurrentItem(item);
    if (item)
        scrollToItem(item);
    else
        clearSelection();
    m_quiet = false;
}
