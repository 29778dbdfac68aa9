#pragma once

class AlertDb;
struct AlertRecord;
struct SharedState;
struct clsAlert;

// Makes an alert of the month or of today the current alert, as an existing row that a
// save changes (ModifyMode 1): its day, time as the occurrence holds it, title, text, row
// and kind, and for a recurring occurrence also its end and repeat as the occurrence holds
// them. The record is reset first, so Key is the occurrence's key whenever its time has
// the "HH:NN AMPM" form.
void loadCurrentAlert(AlertRecord &record, const clsAlert &alert);

// The store routines that write an alert as the editor filled it, or delete the row
// CurrentAlert names. The caller confirms beforehand; the store tells of the change
// (AlertDb::alertsChanged), and the calendar refills on it.
void SaveOneTimeAlert(AlertDb &db, const AlertRecord &alert);
void SaveRecurringAlert(AlertDb &db, const AlertRecord &alert);
// Deletes the row, then drops the alert filed under CurrentAlert.Key from today's and the
// month's alerts, where the refill on the delete has not done so already.
void DeleteCurrentAlert(SharedState &state);
