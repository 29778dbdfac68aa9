#pragma once

struct SharedState;

// The store routines that write or delete the row CurrentAlert names. The caller
// confirms beforehand and refills the calendar afterwards.
void SaveOneTimeAlert(SharedState &state);
void SaveRecurringAlert(SharedState &state);
// Deletes the row, then drops CurrentAlert.Key from today's and the month's alerts.
void DeleteCurrentAlert(SharedState &state);
