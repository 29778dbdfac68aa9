#pragma once

#include "support/TestStore.h"

#include "ical/AlertImport.h"
#include "ical/CalendarReader.h"
#include "ical/ImportReport.h"

#include <QStringList>

// What `chimewell import` would tell of the bytes, into the store: one line per event,
// then the summary; or the reason the file is refused.
inline QStringList importLines(const QByteArray &bytes, TestStore &store)
{
    const CalendarReading reading = CalendarReader::read(bytes);
    if (!reading.error.isEmpty())
        return {QStringLiteral("not iCalendar: %1").arg(reading.error)};
    QList<EventPlan> events = reading.events;
    const int stored = AlertImport(store.state).store(events, [](int) { return true; });
    QStringList lines;
    for (const EventPlan &event : events)
        lines << ImportReport::lineOf(event);
    return lines << ImportReport::summary(events, stored);
}

// A calendar around the lines given ("\n" between them), as a file would hold it.
inline QByteArray calendarOf(const QByteArray &lines)
{
    QByteArray body = lines;
    body.replace("\n", "\r\n");
    return "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//t//EN\r\n" + body + "\r\nEND:VCALENDAR\r\n";
}

// One event of the calendar: its summary and its other lines.
inline QByteArray eventOf(const QByteArray &summary, const QByteArray &lines)
{
    return "BEGIN:VEVENT\nUID:" + summary + "\nSUMMARY:" + summary + "\n" + lines + "\nEND:VEVENT";
}
