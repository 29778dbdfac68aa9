#pragma once

#include <QString>

struct AlertRecord;
struct MonthModel;

// The day the toolbar's New button offers, as a day cell's tag: cell ClickedDay's when a
// cell was pressed (ClickedDay not 0), else the first tagged cell counting from cell 0.
// A cell outside the displayed month keeps the date of a month shown earlier, and that is
// the day offered. Empty only before the grid's first fill.
QString newAlertDayTag(const MonthModel &model, int ClickedDay);

// Makes the record a new alert on the day of a cell's tag, as the editor is opened on it:
// ModifyMode 0, every other field at its default.
void resetForNewAlert(AlertRecord &alert, const QString &dayTag);
