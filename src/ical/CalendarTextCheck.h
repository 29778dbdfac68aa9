#pragma once

#include <QByteArray>
#include <QString>

// What a calendar file must be before libical reads it, so that no file costs more time
// or memory than a real calendar does, and libical never wraps a number or takes a day
// that does not exist. Each limit is far beyond what a calendar holds: a year of a busy
// calendar is a few megabytes, and its writers fold lines at 75 bytes.
namespace CalendarTextCheck {

// libical's line reader takes time by the square of a line's length.
constexpr qsizetype maxFileBytes = qsizetype(128) << 20;
constexpr qsizetype maxLineBytes = qsizetype(256) << 10;
// An event, to-do or time zone (its lines folded or not), attachments written into it included, and
// its lines and listed dates, each of which libical keeps as a property.
constexpr qsizetype maxItemBytes = qsizetype(16) << 20;
constexpr qsizetype maxItemEntries = 10000;
// A time zone is held to the same; its changes without an end (a zone's present rules)
// are expanded as far as the latest alert, each a year at a time.
constexpr int maxZoneRules = 8;

// Why the file cannot be read, naming its line; empty when it can. A file is UTF-8 text
// without NUL bytes; the numbers of its repeat rules, triggers and durations are within
// their ranges (an INTERVAL, a COUNT, a BYMONTH...), its days and times exist, its
// time zones change by yearly rules, and what it begins it ends.
QString problem(const QByteArray &bytes);

} // namespace CalendarTextCheck
