#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

struct OneTimeAlertRow;
struct RecurringAlertRow;

// A calendar event another program wrote, brought up to date with its alert: only what
// Chimewell shows and the user changed is rewritten (the start, in the event's own zone
// and form, with the end or the to-do's start moved by as much; the title; the text; the
// repeat; whether it is ignored), with DTSTAMP, LAST-MODIFIED and SEQUENCE; every other line goes out byte for
// byte as it came in, the component's kind, its alarms and its other occurrences included.
//
// The alert's minute is the start plus the first display or sound alarm's trigger, so a
// moved alert moves the start, never a relative alarm; an alarm at a fixed time moves
// with it. An all-day event stays all-day while it moves by whole days; moved to another
// time of day it becomes a timed event at that time (floating), its length kept.
namespace EventPatch {

// The kept text (a calendar object) as the row now has it: the same bytes when the row is
// what the text already reads as. Empty, with why in *whyNot, when the text does not read
// as one alert or would not read back as the row.
QByteArray patched(const QByteArray &kept, const OneTimeAlertRow &row, const QDateTime &stamp,
                   const QDateTime &lastModified, QString *whyNot);
QByteArray patched(const QByteArray &kept, const RecurringAlertRow &row, const QDateTime &stamp,
                   const QDateTime &lastModified, QString *whyNot);

} // namespace EventPatch
