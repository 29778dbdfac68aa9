#pragma once

struct AlertRecord;
struct SharedState;
struct clsAlert;

// Makes an alert of the month or of today the current alert, as an existing row that a
// save changes (ModifyMode 1): its day, time as the occurrence holds it, title, text, row
// and kind, and for a recurring occurrence also its end and repeat as the occurrence holds
// them. The record is reset first, so Key is the occurrence's key whenever its time has
// the "HH:NN AMPM" form.
void loadCurrentAlert(AlertRecord &record, const clsAlert &alert);

// The store routines that write or delete the row CurrentAlert names. The caller
// confirms beforehand and refills the calendar afterwards.
void SaveOneTimeAlert(SharedState &state);
void SaveRecurringAlert(SharedState &state);
// Deletes the row, then drops CurrentAlert.Key from today's and the month's alerts.
void DeleteCurrentAlert(SharedState &state);
