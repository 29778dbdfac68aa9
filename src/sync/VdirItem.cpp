/*
 * Reads one folder file twice: libical alone takes the UID and LAST-MODIFIED of its first VEVENT,
 * else its first VTODO, and CalendarReader works out the alert it becomes. whyNot is set by the
 * first check that fails, in order; only a file that passes them all keeps its event.
 */
#include "VdirItem.h"

#include "ical/CalendarReader.h"
#include "ical/IcalPtr.h"

#include <QFileInfo>

VdirItem VdirItem::read(const QByteArray &bytes, const QString &fileName)
{
    VdirItem item;
    IcalComponentPtr root(icalparser_parse_string(bytes.constData()));
    icalcomponent *inner = root.get();
    // A top-level component that is not a VCALENDAR is used as it stands.
    if (inner && icalcomponent_isa(inner) == ICAL_VCALENDAR_COMPONENT) {
        inner = icalcomponent_get_first_component(root.get(), ICAL_VEVENT_COMPONENT);
        if (!inner)
            inner = icalcomponent_get_first_component(root.get(), ICAL_VTODO_COMPONENT);
    }
    if (inner) {
        item.uid = QString::fromUtf8(icalcomponent_get_uid(inner));
        if (icalproperty *p = icalcomponent_get_first_property(inner, ICAL_LASTMODIFIED_PROPERTY))
            item.lastModified = qint64(icaltime_as_timet_with_zone(
                icalproperty_get_lastmodified(p), icaltimezone_get_utc_timezone()));
    }
    if (item.uid.isEmpty())
        item.uid = QFileInfo(fileName).completeBaseName();

    CalendarReading reading = CalendarReader::read(bytes);
    if (!reading.error.isEmpty())
        item.whyNot = QStringLiteral("it is not an iCalendar file (%1)").arg(reading.error);
    else if (reading.events.isEmpty())
        item.whyNot = QStringLiteral("it holds no event or to-do with a time");
    else if (reading.events.size() > 1)
        item.whyNot = QStringLiteral("it holds %1 events or to-dos; an alert is one")
                          .arg(reading.events.size());
    else if (const EventPlan &event = reading.events.first();
             event.outcome != EventPlan::Outcome::Imported)
        item.whyNot = event.reason;
    else if (event.alerts.size() != 1)
        item.whyNot = QStringLiteral("its repeat would be %1 alerts here; an alert is one")
                          .arg(event.alerts.size());
    else
        item.event = event;
    return item;
}
