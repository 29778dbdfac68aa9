#pragma once

#include "store/AlertDb.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// One column of the manager's list: the table column it sorts by (empty: it sorts by
// nothing), its header text and its width in twips.
struct ManagerColumn {
    static constexpr int defaultWidth = -1; // the list view's own default width

    QString key;
    QString header;
    int widthTwips = defaultWidth; // 0: hidden

    bool operator==(const ManagerColumn &) const = default;
};

namespace ManagerColumns {

// The three columns both lists have.
const QList<ManagerColumn> &common();
// The five that only the recurring list has, in the order they are added.
const QList<ManagerColumn> &recurringOnly();

// The sortable column a key names; none for any other text.
std::optional<AlertDb::SortColumn> sortColumnOf(const QString &key);
// The keys a list can be sorted by, in column order.
QStringList sortKeys(bool recurring);

} // namespace ManagerColumns
