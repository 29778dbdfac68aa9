/*
 * Static tables of the manager's columns: the three that every list has and the five only the
 * recurring list adds. The file also maps a key's text to the store's sort column, and lists the
 * keys a list can sort by. Each table is built on its first call and returned by reference.
 */
#include "ManagerColumns.h"

namespace ManagerColumns {

const QList<ManagerColumn> &common()
{
    static const QList<ManagerColumn> columns{
        {QStringLiteral("AlertDate"), QStringLiteral("Set Date"), 1035},
        {QStringLiteral("AlertTime"), QStringLiteral("Set Time"), 945},
        {QStringLiteral("AlertTitle"), QStringLiteral("Title"), 3795},
    };
    return columns;
}

const QList<ManagerColumn> &recurringOnly()
{
    // The last three have no key, so a click on them sorts nothing. The last has width 0, which
    // hides it while keeping the repeat unit's code for the editor.
    static const QList<ManagerColumn> columns{
        {QStringLiteral("AlertEndDate"), QStringLiteral("Alert End Date")},
        {QStringLiteral("AlertEndTime"), QStringLiteral("Alert End Time")},
        {QString(), QStringLiteral("Every")},
        {QString(), QStringLiteral("Time Period")},
        {QString(), QString(), 0}, // the repeat unit's code, for the editor
    };
    return columns;
}

std::optional<AlertDb::SortColumn> sortColumnOf(const QString &key)
{
    using Column = AlertDb::SortColumn;
    // Matching is exact and case-sensitive: "alertdate" or empty text gives none.
    static const struct {
        QLatin1String key;
        Column column;
    } columns[] = {{QLatin1String("AlertDate"), Column::AlertDate},
                   {QLatin1String("AlertTime"), Column::AlertTime},
                   {QLatin1String("AlertTitle"), Column::AlertTitle},
                   {QLatin1String("AlertEndDate"), Column::AlertEndDate},
                   {QLatin1String("AlertEndTime"), Column::AlertEndTime}};
    for (const auto &c : columns)
        if (key == c.key)
            return c.column;
    return std::nullopt;
}

QStringList sortKeys(bool recurring)
{
    QStringList keys;
    // A copy, so that appending the recurring columns leaves the static table untouched. With
    // recurring true the result is AlertDate, AlertTime, AlertTitle, AlertEndDate, AlertEndTime.
    QList<ManagerColumn> columns = common();
    if (recurring)
        columns += recurringOnly();
    for (const ManagerColumn &column : columns)
        if (!column.key.isEmpty())
            keys.append(column.key);
    return keys;
}

} // namespace ManagerColumns
