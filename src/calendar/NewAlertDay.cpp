/*
 * Picks the day the New button offers from the month grid's cells, and resets an alert record to a
 * new alert on that day's tag before the editor opens.
 */
#include "NewAlertDay.h"

#include "MonthModel.h"
#include "store/AlertRecord.h"

QString newAlertDayTag(const MonthModel &model, int ClickedDay)
{
    if (ClickedDay > 0 && ClickedDay < MonthModel::cellCount)
        return model.cells[size_t(ClickedDay)].tag;
    for (const DayCellModel &cell : model.cells)
        if (!cell.tag.isEmpty())
            return cell.tag;
    return {};
}

void resetForNewAlert(AlertRecord &alert, const QString &dayTag)
{
    CurrentAlertValues v;
    v.ModifyMode = qint64(0);
    v.AlertDate = dayTag;
    SetCurrentAlert(alert, true, v);
}
