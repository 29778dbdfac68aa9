#include "DayCellItem.h"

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
    CurrentAlertValues v;
    v.ModifyMode = qint64(1);
    v.AlertDate = alert->AlertDate;
    v.AlertEndDate = alert->AlertEndDate.isValid() ? alert->AlertEndDate : zeroDate();
    v.AlertTime = alert->AlertTime;
    v.AlertEndTime = alert->AlertEndTime;
    v.AlertTitle = alert->AlertTitle;
    v.AlertContent = alert->Content;
    v.RecNo = qint64(alert->RecNo);
    v.MultiAlert = alert->MultiAlert;
    SetCurrentAlert(state.CurrentAlert, true, v);
    return true;
}
