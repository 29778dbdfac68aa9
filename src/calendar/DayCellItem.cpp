#include "DayCellItem.h"

#include "store/CurrentAlertRoutines.h"
#include "store/DateText.h"
#include "store/SharedState.h"

QString dayCellItemKey(const QString &cellTag, const QString &itemText)
{
    return cellTag + QLatin1Char(' ') +
           DateText::format(itemText.left(5), QStringLiteral("HH:NN AMPM")) + QLatin1Char(' ') +
           itemText.mid(6);
}

bool loadDayCellItem(SharedState &state, const QString &cellTag, const QString &itemText)
{
    const auto alert = state.MonthAlerts.item(dayCellItemKey(cellTag, itemText));
    if (!alert)
        return false;
    loadCurrentAlert(state.CurrentAlert, *alert);
    return true;
}
