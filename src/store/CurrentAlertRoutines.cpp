/*
 * Connects the calendar's alert objects, the editor's AlertRecord and the store. loadCurrentAlert
 * copies an occurrence into the record through SetCurrentAlert with reset set, the save routines
 * hand the record to AlertDb, and DeleteCurrentAlert removes the row and then the dictionary
 * entries that still name it.
 */
#include "CurrentAlertRoutines.h"

#include "AlertDb.h"
#include "SharedState.h"
#include "clsAlert.h"

void loadCurrentAlert(AlertRecord &record, const clsAlert &alert)
{
    CurrentAlertValues v;
    // ModifyMode 1 marks the record as an existing row for the save.
    v.ModifyMode = qint64(1);
    v.AlertMonth = qint64(alert.AlertDate.month());
    v.AlertYear = qint64(alert.AlertDate.year());
    v.AlertDate = alert.AlertDate;
    v.AlertTime = alert.AlertTime;
    v.AlertTitle = alert.AlertTitle;
    v.AlertContent = alert.Content;
    v.RecNo = qint64(alert.RecNo);
    v.MultiAlert = alert.MultiAlert;
    // A one-time alert gives no end or repeat values, so the reset leaves AlertInterval 1,
    // AlertFrequency 0 and the default end time.
    if (alert.MultiAlert) {
        // An invalid end date is stored as zeroDate(), the record's own "no date" value.
        v.AlertEndDate = alert.AlertEndDate.isValid() ? alert.AlertEndDate : zeroDate();
        v.AlertEndTime = alert.AlertEndTime;
        v.AlertInterval = qint64(alert.AlertInterval);
        v.AlertFrequency = qint64(alert.AlertFrequency);
    }
    SetCurrentAlert(record, true, v);
}

void SaveOneTimeAlert(AlertDb &db, const AlertRecord &alert)
{
    db.saveOneTimeAlert(alert);
}

void SaveRecurringAlert(AlertDb &db, const AlertRecord &alert)
{
    db.saveRecurringAlert(alert);
}

namespace {

// A refill on the delete may have filed another alert under the same key: that one stays.
void dropDeletedAlert(AlertDictionary &dictionary, const AlertRecord &deleted)
{
    const auto alert = dictionary.item(deleted.Key);
    // The entry is removed only when it is still this exact row and kind. A different alert filed
    // under the same key is kept.
    if (alert && alert->RecNo == deleted.RecNo && alert->MultiAlert == deleted.MultiAlert)
        dictionary.remove(deleted.Key);
}

} // namespace

void DeleteCurrentAlert(SharedState &state)
{
    // The row is deleted first; the dictionaries are cleaned afterwards against whatever the
    // refill left.
    state.db.deleteAlert(state.CurrentAlert.MultiAlert, state.CurrentAlert.RecNo);
    dropDeletedAlert(state.TodaysAlerts, state.CurrentAlert);
    dropDeletedAlert(state.MonthAlerts, state.CurrentAlert);
}
