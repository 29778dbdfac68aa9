#include "AlertListView.h"

#include "gui/common/Twips.h"

#include <QHeaderView>

AlertListView::AlertListView(QWidget *parent) : QTreeWidget(parent)
{
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSortingEnabled(false); // the store orders the rows
    header()->setSectionsClickable(true);
    header()->setSectionsMovable(false);
    // The hidden column stays hidden: no column takes up the room left over.
    header()->setStretchLastSection(false);
    header()->setMinimumSectionSize(0);

    // The second click of a quick pair comes as a double click: it counts as a click too.
    connect(header(), &QHeaderView::sectionClicked, this, &AlertListView::columnClicked);
    connect(header(), &QHeaderView::sectionDoubleClicked, this, &AlertListView::columnClicked);
    connect(this, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem *current) { report(current); });
    // A click on the row already selected loads its alert again.
    connect(this, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem *item) { report(item); });
}

void AlertListView::report(QTreeWidgetItem *item)
{
    if (!m_quiet && item)
        emit rowClicked(indexOfTopLevelItem(item));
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
        setColumnWidth(i, twips == ManagerColumn::defaultWidth ? header()->defaultSectionSize()
                                                               : px(twips));
    }
}

void AlertListView::showList(const QList<ManagerColumn> &columns, const QList<ManagerRow> &rows)
{
    m_quiet = true;
    clear();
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
    m_quiet = true;
    QTreeWidgetItem *item = topLevelItem(row);
    setCurrentItem(item);
    if (item)
        scrollToItem(item);
    else
        clearSelection();
    m_quiet = false;
}
