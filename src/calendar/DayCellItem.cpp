/*
 * Finds the month's alert behind a day cell's line: it rebuilds the key from the cell's tag and
 * the line's text, looks it up, and loads a found alert into a record.
 */
#include "DayCellItem.h"

#include "store/AlertDictionary.h"
#include "store/CurrentAlertRoutines.h"
#include "store/DateText.h"

QString dayCellItemKey(const QString &cellTag, const QString &itemText)
{
    // The line's first five characters are its time, and its title starts at the seventh, after
    // one space.
    return cellTag + QLatin1Char(' ') +
           DateText::format(itemText.left(5), QStringLiteral("HH:NN AMPM")) + QLatin1Char(' ') +
           itemText.mid(6);
}

std::optional<AlertRecord> dayCellItem(const AlertDictionary &monthAlerts, const QString &cellTag,
                                       const QString &itemText)
{
    const auto alert = monthAlerts.item(dayCellItemKey(cellTag, itemText));
    if (!alert)
        return std::nullopt;
    AlertRecord record;
    loadCurrentAlert(record, *alert);
    return record;
}
