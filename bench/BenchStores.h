#pragma once

#include <QByteArray>
#include <QDate>

class AlertDb;

// The stores the benchmarks measure, written into a store that AlertDb made. Each is built
// around the month shown, April 2026 (a 30-day month, so monthly alerts begun on the 31st
// are cut back to its last day).
inline QDate benchMonthShown()
{
    return QDate(2026, 4, 1);
}

// A busy store: 10,000 one-time alerts over ten years and 1,000 recurring alerts of every
// unit. 100 of them repeat every minute for a year that ended before the month shown:
// the plain fill walks half a million steps for each. 10 repeat every quarter hour
// through the month shown and make most of what it holds. monthsLater moves every alert
// by that many months, so that the store is as busy around another month.
void writeBusyStore(const AlertDb &store, int monthsLater = 0);
// A store that holds one daily alert, from `firstDay` to a year after the month shown.
void writeDailyStore(const AlertDb &store, QDate firstDay);
// 100,000 recurring alerts of every unit that ended years before the month shown: a fill
// that reads only the rows that can reach the month never meets them.
void writeEndedStore(const AlertDb &store);
// `alerts` alerts for the export's measure: one in twenty recurring, of every unit.
void writeExportStore(const AlertDb &store, int alerts);
// Five lines a day (all a day cell shows at once) from two months before `month` to three
// months after it, and `everyMinute` alerts that repeat every minute from the month before
// it to the end of the month after it.
void writeLinesStore(const AlertDb &store, QDate month, int everyMinute);
// An iCalendar file of `events` events for the import's measure: most of them single, the
// rest repeating in every way the import meets.
QByteArray benchCalendar(int events);
