/*
 * Turns stored alerts into iCalendar text. write walks the store's one-time rows and then its
 * recurring rows. For each row it either writes the calendar event the alert kept, patched by
 * EventPatch and cut down to its inner components, or builds a fresh VEVENT through eventOf,
 * adding an RRULE from repeatRule for recurring rows. A row that cannot be written yields empty
 * text and a reason, which put turns into a line of Result::left instead of output. The shared
 * zones set lets a time zone copied from several kept events go out once, and writeFile wraps
 * write in a QSaveFile so the target changes only on commit.
 */
#include "CalendarExport.h"

#include "CalendarLines.h"
#include "EventPatch.h"
#include "IcalPtr.h"
#include "IcalText.h"
#include "calendar/AlertRows.h"
#include "store/AlertDb.h"
#include "store/CalendarMath.h"
#include "store/DateText.h"
#include "store/IntervalUnit.h"
#include "store/KeptEvents.h"
#include "store/Moment.h"

#include <QFileInfo>
#include <QIODevice>
#include <QSaveFile>

namespace CalendarExport {

namespace {

const QByteArray header = "BEGIN:VCALENDAR\r\n"
                          "VERSION:2.0\r\n"
                          "PRODID:-//Chimewell//Chimewell Alerts//EN\r\n"
                          "CALSCALE:GREGORIAN\r\n";
const QByteArray footer = "END:VCALENDAR\r\n";

// Copies only the wall-clock fields. The null time carries no zone, so the value is written with
// neither a TZID nor a trailing Z, and it means the same local time wherever the file is read.
icaltimetype floating(const QDateTime &moment)
{
    icaltimetype t = icaltime_null_time();
    t.year = moment.date().year();
    t.month = moment.date().month();
    t.day = moment.date().day();
    t.hour = moment.time().hour();
    t.minute = moment.time().minute();
    t.second = moment.time().second();
    return t;
}

// DTSTAMP and LAST-MODIFIED must be in UTC, so the moment is converted first and then tagged with
// the UTC zone, which makes it print with a trailing Z.
icaltimetype utc(const QDateTime &stamp)
{
    icaltimetype t = floating(stamp.toUTC());
    t.zone = icaltimezone_get_utc_timezone();
    return t;
}

QString localTimeText(const QDateTime &moment)
{
    return DateText::format(moment, QStringLiteral("HH:NN AMPM"));
}

// What both kinds write alike: UID, stamp, start, title, text, the alarm or its absence,
// and the stored time text where the start's own form would not give it back.
IcalComponentPtr eventOf(const QString &uid, const QDateTime &stamp, const QDateTime &lastModified,
                         const QDateTime &start, const QString &timeText, const QString &title,
                         const QString &content, bool ignore)
{
    IcalComponentPtr event(icalcomponent_new_vevent());
    icalcomponent *e = event.get();
    icalcomponent_add_property(e, icalproperty_new_uid(uid.toUtf8().constData()));
    icalcomponent_add_property(e, icalproperty_new_dtstamp(utc(stamp)));
    if (lastModified.isValid())
        icalcomponent_add_property(e, icalproperty_new_lastmodified(utc(lastModified)));
    icalcomponent_add_property(e, icalproperty_new_dtstart(floating(start)));
    IcalText::addText(e, ICAL_SUMMARY_PROPERTY, title);
    if (!content.isEmpty())
        IcalText::addText(e, ICAL_DESCRIPTION_PROPERTY, content);
    // The stored time text is carried in a private property only when it differs from what the
    // start formats back to, so that reading the file in again can restore the text exactly.
    if (timeText != localTimeText(start))
        IcalText::addX(e, "X-CHIMEWELL-TIME", timeText);
    // An ignored alert gets a marker property instead of a VALARM, so the event carries no alarm.
    if (ignore) {
        IcalText::addX(e, "X-CHIMEWELL-IGNORE", QStringLiteral("TRUE"));
    } else {
        icalcomponent *alarm = icalcomponent_new_valarm();
        icalcomponent_add_property(alarm, icalproperty_new_action(ICAL_ACTION_DISPLAY));
        // A trigger of zero seconds fires at the event's start.
        icalcomponent_add_property(alarm, icalproperty_new_trigger(icaltriggertype_from_int(0)));
        icalcomponent_add_property(alarm, icalproperty_new_description(title.toUtf8().constData()));
        icalcomponent_add_component(e, alarm);
    }
    return event;
}

const char *frequencyOf(qint64 unit)
{
    // Any unit code other than the five named ones yields YEARLY.
    switch (unit) {
    case Minutes: return "MINUTELY";
    case Hours: return "HOURLY";
    case Days: return "DAILY";
    case Weeks: return "WEEKLY";
    case Months: return "MONTHLY";
    default: return "YEARLY";
    }
}

} // namespace

QString uidOf(bool multiAlert, int recNo, const QString &storeId)
{
    // Joins the kind, the RecNo and the store id with hyphens; recurring alert 12, for example,
    // gives multialert-12-<store id> followed by the fixed suffix.
    return QStringLiteral("%1-%2-%3@chimewell")
        .arg(multiAlert ? QStringLiteral("multialert") : QStringLiteral("alert"))
        .arg(recNo)
        .arg(storeId);
}

Rule repeatRule(const RecurringAlertRow &row)
{
    // The refusals are checked in a fixed order: an unreadable start or end, then a step that
    // never moves on, then an end before the start. Each one returns an empty rrule, and that
    // empty rrule is what recurringEvent tests.
    const auto rule = recurrenceOf(row);
    if (!rule)
        return {{}, QStringLiteral("its start or end cannot be read as a date and time")};
    if (!rule->isWalkable())
        return {{},
                QStringLiteral("its repeat (every %1 of unit %2) never moves on")
                    .arg(row.AlertFrequency)
                    .arg(row.AlertInterval)};
    if (CalendarMath::minuteDifference(rule->start, rule->end) < 0)
        return {{}, QStringLiteral("it ends before it starts, so it never falls due")};

    QString text = QStringLiteral("FREQ=%1").arg(QLatin1String(frequencyOf(rule->unitCode)));
    // RFC 5545 takes an interval of 1 by default, so INTERVAL is written only for other counts;
    // every 3 days gives FREQ=DAILY;INTERVAL=3.
    if (rule->count != 1)
        text += QStringLiteral(";INTERVAL=%1").arg(rule->count);
    const QDate start = rule->start.date();
    // The calendar keeps the start's day where a month has it, else takes its last day.
    if (rule->unitCode == Months && start.day() == 31)
        text += QStringLiteral(";BYMONTHDAY=-1");
    else if (rule->unitCode == Months && start.day() > 28) {
        // A monthly start on the 30th gives BYMONTHDAY=28,29,30;BYSETPOS=-1. Each month then takes
        // the latest of those days it has: the 30th in April, and the 28th or 29th in February.
        QStringList days;
        for (int day = 28; day <= start.day(); ++day)
            days << QString::number(day);
        text += QStringLiteral(";BYMONTHDAY=%1;BYSETPOS=-1").arg(days.join(QLatin1Char(',')));
    } else if (rule->unitCode == Years && start.month() == 2 && start.day() == 29)
        text += QStringLiteral(";BYMONTH=2;BYMONTHDAY=-1");
    // The end's whole minute is the last one an occurrence may fall in.
    const QDateTime lastMinute = rule->end.addSecs(59 - rule->end.time().second());
    // An end at 17:45:20 becomes 17:45:59, so an occurrence at 17:45 still falls on or before
    // UNTIL. UNTIL is written without a Z to match the floating DTSTART.
    text += QStringLiteral(";UNTIL=") + lastMinute.toString(QStringLiteral("yyyyMMdd'T'HHmmss"));
    return {text, {}};
}

QByteArray oneTimeEvent(const OneTimeAlertRow &row, const QString &uid, const QDateTime &stamp,
                        QString *whyNot, const QDateTime &lastModified)
{
    const auto time = DateText::readTime(row.AlertTime);
    if (!row.AlertDate.isValid() || !time) {
        *whyNot = QStringLiteral("its date or time cannot be read");
        return {};
    }
    return icalText(eventOf(uid, stamp, lastModified, moment(row.AlertDate, *time), row.AlertTime,
                            row.AlertTitle, row.AlertContent, row.Ignore)
                        .get());
}

QByteArray recurringEvent(const RecurringAlertRow &row, const QString &uid, const QDateTime &stamp,
                          QString *whyNot, const QDateTime &lastModified)
{
    // A non-empty rrule means recurrenceOf already gave a value for this row, which the
    // dereference two lines below relies on.
    const Rule rule = repeatRule(row);
    if (rule.rrule.isEmpty()) {
        *whyNot = rule.whyNot;
        return {};
    }
    const RecurrenceRule walk = *recurrenceOf(row);
    IcalComponentPtr event = eventOf(uid, stamp, lastModified, walk.start, row.AlertTime,
                                     row.AlertTitle, row.AlertContent, row.Ignore);
    icalcomponent_add_property(event.get(), icalproperty_new_rrule(icalrecurrencetype_from_string(
                                                rule.rrule.toLatin1().constData())));
    // As with the start, the end's stored time text is carried only when it differs from what the
    // end formats back to.
    if (row.AlertEndTime != localTimeText(walk.end))
        IcalText::addX(event.get(), "X-CHIMEWELL-END-TIME", row.AlertEndTime);
    return icalText(event.get());
}

QByteArray calendarOf(const QByteArray &events)
{
    return header + events + footer;
}

Result write(const AlertDb &db, QIODevice &out, const QDateTime &now)
{
    // now is read as local wall time and converted to UTC once, so every event in the file carries
    // the same DTSTAMP.
    const QDateTime stamp = QDateTime(now.date(), now.time(), Qt::LocalTime).toUTC();
    Result result;
    const QString storeId = db.storeId();
    const KeptEvents kept(db);
    const QHash<qint64, QString> keptUids = kept.uids();
    QSet<QByteArray> zones; // each time zone is written once
    out.write(header);
    const auto put = [&](const QByteArray &event, const QString &title, const QString &whyNot,
                         const char *kind, int recNo) {
        if (event.isEmpty()) {
            result.left << QStringLiteral("the %1 alert %2 \"%3\" was not exported: %4")
                               .arg(QLatin1String(kind))
                               .arg(recNo)
                               .arg(title, whyNot);
            return;
        }
        out.write(event);
        ++result.exported;
    };
    // An alert that keeps its calendar event writes that event, patched where it changed.
    const auto keptEvent = [&](bool multi, int recNo, const auto &row, QString *whyNot) {
        // Yields no value when the alert kept no event, or kept an empty text, and the caller then
        // builds a fresh event. A failed patch yields empty text as a value rather than no value,
        // so put reports the alert with the patch's reason instead of writing a fresh event.
        if (!keptUids.contains(KeptEvents::keyOf(multi, recNo)))
            return std::optional<QByteArray>();
        const auto event = kept.find(multi, recNo);
        if (!event || event->text.isEmpty())
            return std::optional<QByteArray>();
        const QByteArray text = EventPatch::patched(event->text, row, stamp, stamp, whyNot);
        // Only the kept object's inner components are written, because the output already has its
        // own VCALENDAR header and footer. zones stops a shared time zone from being written
        // twice.
        return std::optional(text.isEmpty() ? text : CalendarLines(text).innerComponents(&zones));
    };
    const auto uid = [&](bool multi, int recNo) {
        // A kept UID wins, so an event that came from a calendar goes back out under its own
        // identity. Otherwise the UID is built from the row.
        return keptUids.value(KeptEvents::keyOf(multi, recNo), uidOf(multi, recNo, storeId));
    };
    db.forEachOneTimeAlert([&](const OneTimeAlertRow &row) {
        QString whyNot;
        const auto event = keptEvent(false, row.RecNo, row, &whyNot);
        put(event ? *event : oneTimeEvent(row, uid(false, row.RecNo), stamp, &whyNot),
            row.AlertTitle, whyNot, "one-time", row.RecNo);
    });
    db.forEachRecurringAlert([&](const RecurringAlertRow &row) {
        QString whyNot;
        const auto event = keptEvent(true, row.RecNo, row, &whyNot);
        put(event ? *event : recurringEvent(row, uid(true, row.RecNo), stamp, &whyNot),
            row.AlertTitle, whyNot, "recurring", row.RecNo);
    });
    out.write(footer);
    return result;
}

QString writeFile(const AlertDb &db, const QString &path, const QDateTime &now, Result *result)
{
    // Checked before opening because QSaveFile creates the file. Permissions are narrowed only for
    // a file that did not exist, so an existing file keeps its own.
    const bool isNew = !QFileInfo::exists(path);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return QStringLiteral("The file %1 cannot be written: %2.").arg(path, file.errorString());
    // Alerts are as private as the store they come from.
    if (isNew)
        file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    *result = write(db, file, now);
    // The target is replaced only when commit succeeds; a failed write leaves any earlier file as
    // it was.
    if (!file.commit())
        return QStringLiteral("The file %1 cannot be written: %2.").arg(path, file.errorString());
    return {};
}

} // namespace CalendarExport
