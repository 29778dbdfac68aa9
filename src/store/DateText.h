#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <optional>

// The texts in which dates and times are written and compared. Every date text puts the
// month first.
namespace DateText {

// Month/day/four-digit year without leading zeros but the year's: 1/5/2005, 3/5/0030.
QString dateText(QDate date);
// Two-digit month and day and four-digit year: 01/05/2005, as the pattern "MM/DD/YYYY"
// gives it; the manager's first column, made for every row it lists.
QString paddedDateText(QDate date);
// The date text, followed by the time ("8:05:00 PM") unless the time is midnight.
QString generalDateText(const QDateTime &moment);

// Applies a pattern such as "MM/DD/YYYY", "MM/DD/YY", "HH:NN AMPM", "HH:NN", "HH:NN:SS"
// or "HH:NN:SS AM/PM" (letters in any case) to a moment.
QString format(const QDateTime &moment, const QString &pattern);
// Reads the text as a date or a time first; empty text when it cannot be read.
QString format(const QString &text, const QString &pattern);

// The same as the patterns "HH:NN AMPM" and "HH:NN" of a time of day, made once for every
// minute of the day: the month fill asks for them tens of thousands of times.
const QString &hourMinuteAmPm(QTime time);
const QString &hourMinute(QTime time);

// Reads month/day/year (two- or four-digit year), a time hh:nn or hh:nn:ss with or
// without AM or PM, or both separated by a blank. A time alone lies on the zero date;
// a date alone at midnight.
std::optional<QDateTime> read(const QString &text);
std::optional<QTime> readTime(const QString &text);
std::optional<QDate> readDate(const QString &text);
// A stored date, "2005-01-05", as QDate::fromString reads ISO dates (invalid when it is
// none); the common form is read directly, as every row of a listing has one.
QDate readIsoDate(QStringView text);

} // namespace DateText
