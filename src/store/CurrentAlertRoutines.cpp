#include "CurrentAlertRoutines.h"

#include "AlertDb.h"
#include "SharedState.h"

void SaveOneTimeAlert(SharedState &state)
{
    state.db.saveOneTimeAlert(state.CurrentAlert);
}

void SaveRecurringAlert(SharedState &state)
{
    state.db.saveRecurringAlert(state.CurrentAlert);
}

void DeleteCurrentAlert(SharedState &state)
{
    state.db.deleteAlert(state.CurrentAlert.MultiAlert, state.CurrentAlert.RecNo);
    state.TodaysAlerts.remove(state.CurrentAlert.Key);
    state.MonthAlerts.remove(state.CurrentAlert.Key);
}
