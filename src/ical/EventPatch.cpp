/*
 * Rewrites the calendar text an alert was imported from so that it reads as the alert's edited
 * row, changing only the lines that must change. `patch` first reads the kept text with
 * CalendarReader and needs exactly one imported event with one alert; when nothing differs it
 * returns the text unchanged. Otherwise libical supplies the item's values, CalendarLines supplies
 * the raw lines, and Edits gathers the replacements and additions: start, end, fixed-time trigger,
 * texts, repeat rule, the X-CHIMEWELL- lines, and the stamps and SEQUENCE. The result is read back
 * with CalendarReader, and it is refused unless it gives the wanted alert.
 */
#include "EventPatch.h"

#include "AlertImport.h"
#include "CalendarExport.h"
#include "CalendarLines.h"
#include "CalendarReader.h"
#include "IcalPtr.h"
#include "IcalText.h"
#include "calendar/RecurrenceWalk.h"
#include "store/AlertRecord.h"
#include "store/DateText.h"
#include "store/Moment.h"
#include "store/StoredAlertRows.h"

#include <QHash>

namespace EventPatch {

namespace {

// What the alert now is, in one shape for both kinds.
struct Wanted {
    // False for a one-time row, whose repeat fields in `row` stay at their defaults.
    bool recurring = false;
    RecurringAlertRow row;
};

// Returns an invalid QDateTime when the date is invalid or the time text cannot be read, so
// callers test isValid.
QDateTime momentOf(QDate date, const QString &time)
{
    const auto t = DateText::readTime(time);
    return date.isValid() && t ? moment(date, *t) : QDateTime();
}

// Drops the seconds: 09:00:45 becomes 09:00:00, the minute CalendarReader gives an alert.
QDateTime wholeMinute(const QDateTime &m)
{
    return m.addSecs(-m.time().second());
}

// The row's time is written to X-CHIMEWELL-TIME only when it differs from this text of its minute.
QString timeText(const QDateTime &m)
{
    return DateText::format(m, QStringLiteral("HH:NN AMPM"));
}

// A timed value with neither a zone nor UTC, read at whatever wall clock reads it.
bool isFloating(const icaltimetype &t)
{
    return !t.is_date && !t.zone && !icaltime_is_utc(t);
}

// An instant as this machine's clock shows it, as a naive wall-clock moment.
QDateTime wallOf(qint64 instant)
{
    // Converts through this machine's zone, then drops the zone so the result compares with the
    // reader's wall-time alerts.
    const QDateTime local = QDateTime::fromSecsSinceEpoch(instant, Qt::LocalTime);
    return moment(local.date(), local.time());
}

// The reverse of wallOf: the naive wall time is taken as this machine's local time.
qint64 instantOfWall(const QDateTime &wall)
{
    return QDateTime(wall.date(), wall.time(), Qt::LocalTime).toSecsSinceEpoch();
}

// A time of the file as an instant: floating times and days at this machine's wall clock.
qint64 instantOf(const icaltimetype &t)
{
    // A day counts from its local midnight.
    if (t.is_date || isFloating(t))
        return instantOfWall(moment(QDate(t.year, t.month, t.day),
                                    t.is_date ? QTime(0, 0) : QTime(t.hour, t.minute, t.second)));
    return qint64(
        icaltime_as_timet_with_zone(t, t.zone ? t.zone : icaltimezone_get_utc_timezone()));
}

// Days and floating times are kept as written; zoned and UTC times go through their instant to
// local wall time.
QDateTime wallOf(const icaltimetype &t)
{
    if (t.is_date || isFloating(t))
        return moment(QDate(t.year, t.month, t.day),
                      t.is_date ? QTime(0, 0) : QTime(t.hour, t.minute, t.second));
    return wallOf(instantOf(t));
}

// Built on the null time, so it has no zone and is not a day: a floating timed value.
icaltimetype floatingOf(const QDateTime &wall)
{
    icaltimetype t = icaltime_null_time();
    t.year = wall.date().year();
    t.month = wall.date().month();
    t.day = wall.date().day();
    t.hour = wall.time().hour();
    t.minute = wall.time().minute();
    t.second = wall.time().second();
    return t;
}

// An instant in the form of `like`: floating, in UTC, or in like's own zone.
icaltimetype inFormOf(qint64 instant, const icaltimetype &like)
{
    // A day `like` also yields a timed floating value, not a day.
    if (like.is_date || isFloating(like))
        return floatingOf(wallOf(instant));
    const icaltimezone *zone = like.zone ? like.zone : icaltimezone_get_utc_timezone();
    icaltimetype t = icaltime_from_timet_with_zone(time_t(instant), 0, zone);
    t.zone = zone; // libical leaves it marked as UTC, in the zone's wall time
    return t;
}

// Copies libical's own text of the property, with its folding, and frees libical's buffer.
QByteArray lineOf(icalproperty *p)
{
    char *text = icalproperty_as_ical_string_r(p);
    QByteArray out(text);
    icalmemory_free_buffer(text);
    return out;
}

// A time property with a new value, its parameters kept (VALUE=DATE dropped when the
// value is no longer a day).
QByteArray timeLine(icalproperty *p, const icaltimetype &value)
{
    // The clone is held in a throwaway VEVENT while it is changed and written out.
    IcalComponentPtr scratch(icalcomponent_new_vevent());
    icalproperty *copy = icalproperty_new_clone(p);
    icalcomponent_add_property(scratch.get(), copy);
    // A day moved off a whole day becomes timed, and a VALUE=DATE left on it would contradict its
    // new value.
    if (!value.is_date)
        icalproperty_remove_parameter_by_kind(copy, ICAL_VALUE_PARAMETER);
    icalproperty_set_value(copy, value.is_date ? icalvalue_new_date(value)
                                               : icalvalue_new_datetime(value));
    return lineOf(copy);
}

// The lines to write instead of some, and after the last property of the event.
class Edits
{
public:
    // Keeps a reference to `lines`, which must outlive the Edits; `item` indexes its components.
    explicit Edits(const CalendarLines &lines, int item) : m_lines(lines), m_item(item) {}

    // The item's line `name` becomes `line` (added when it has none; removed when empty).
    void set(const QByteArray &name, const QByteArray &line)
    {
        // When the item has no such line, an empty `line` adds nothing, and a non-empty one is
        // added.
        const int at = m_lines.lineOf(m_item, name);
        if (at >= 0)
            m_replaced.insert(at, line);
        else
            m_added += line;
    }
    // Replaces by line index, for a line inside a child such as a VALARM's TRIGGER, which `set`
    // would look for in the item itself.
    void replace(int at, const QByteArray &line) { m_replaced.insert(at, line); }

    // Added lines go before the item's first child component, so they stay properties of the item
    // rather than of a VALARM; with no child, before the item's `end` line.
    QByteArray apply() const
    {
        const auto &lines = m_lines.lines();
        const auto &item = m_lines.components().at(m_item);
        int addAt = item.end;
        for (int c = 0; c < m_lines.components().size(); ++c)
            if (m_lines.components().at(c).parent == m_item) {
                addAt = m_lines.components().at(c).begin;
                break;
            }
        QByteArray out;
        for (int i = 0; i < lines.size(); ++i) {
            if (i == addAt)
                out += m_added;
            const auto r = m_replaced.constFind(i);
            out += r == m_replaced.cend() ? lines.at(i).raw : *r;
        }
        return out;
    }

private:
    const CalendarLines &m_lines;
    int m_item;
    // Keyed by the index of a line of CalendarLines; a later edit of the same line overwrites an
    // earlier one.
    QHash<int, QByteArray> m_replaced;
    QByteArray m_added;
};

// SUMMARY or DESCRIPTION with the new text (its parameters kept), and our exact copy of
// it where a reader would not get it back; nothing when the text is empty.
void setText(Edits &edits, icalcomponent *item, icalproperty_kind kind, const QString &text)
{
    // libical's name of the property, e.g. SUMMARY; its exact copy is X-CHIMEWELL-SUMMARY.
    const QByteArray name = icalproperty_kind_to_string(kind);
    const QByteArray exactName = "X-CHIMEWELL-" + name;
    // An empty description removes both lines; a summary is written even when empty.
    if (text.isEmpty() && kind == ICAL_DESCRIPTION_PROPERTY) {
        edits.set(name, {});
        edits.set(exactName, {});
        return;
    }
    IcalComponentPtr scratch(icalcomponent_new_vevent());
    icalproperty *old = icalcomponent_get_first_property(item, kind);
    // Cloning the old property keeps its parameters.
    icalproperty *p = old ? icalproperty_new_clone(old) : icalproperty_new(kind);
    icalcomponent_add_property(scratch.get(), p);
    icalproperty_set_value(p, icalvalue_new_text(text.toUtf8().constData()));
    edits.set(name, lineOf(p));
    QByteArray exact;
    // When the text would not come back as typed, the base64 of its UTF-8 is kept beside it;
    // otherwise `exact` stays empty and any old copy is removed.
    if (!IcalText::travelsAsIs(text)) {
        IcalText::addX(scratch.get(), exactName.constData(),
                       QString::fromLatin1(text.toUtf8().toBase64()));
        exact = lineOf(icalcomponent_get_first_property(scratch.get(), ICAL_X_PROPERTY));
    }
    edits.set(exactName, exact);
}

// One of our own X- properties with a value, or none when the value is empty.
QByteArray xLine(const char *name, const QString &value)
{
    // An empty value makes Edits::set remove the property.
    if (value.isEmpty())
        return {};
    IcalComponentPtr scratch(icalcomponent_new_vevent());
    IcalText::addX(scratch.get(), name, value);
    return lineOf(icalcomponent_get_first_property(scratch.get(), ICAL_X_PROPERTY));
}

// DTSTAMP and LAST-MODIFIED are written as UTC times.
icaltimetype utcOf(const QDateTime &stamp)
{
    icaltimetype t = floatingOf(stamp.toUTC());
    t.zone = icaltimezone_get_utc_timezone();
    return t;
}

// Whether the text reads as the alert: its minute, title, text and repeat.
bool readsAs(const QByteArray &text, const Wanted &w, const QDateTime &alertMinute)
{
    // The same reader as an import, so the check matches what a later import of the text gives.
    const CalendarReading reading = CalendarReader::read(text);
    if (!reading.error.isEmpty() || reading.events.size() != 1 ||
        reading.events.first().alerts.size() != 1)
        return false;
    const EventPlan &event = reading.events.first();
    const ImportedAlert &a = event.alerts.first();
    bool same = a.start == alertMinute && a.recurring == w.recurring &&
                event.title == w.row.AlertTitle && event.text == w.row.AlertContent &&
                a.ignore == w.row.Ignore;
    if (!same || !w.recurring)
        return same;
    // The row's interval and frequency must match what the rule reads back as.
    if (a.unit != w.row.AlertInterval || a.count != w.row.AlertFrequency)
        return false;
    // An end read back at another minute is the same when the last occurrences are: an
    // all-day repeat ends with a whole day.
    const QDateTime end = wholeMinute(momentOf(w.row.AlertEndDate, w.row.AlertEndTime));
    // Both rules are walked from a day before the earlier end to a day after the later one; ends
    // of 09:00 and 23:59 on the same day with a daily repeat at 09:00 give the same occurrences.
    const RecurrenceRule theirs{a.start, a.end, a.unit, a.count};
    const RecurrenceRule ours{a.start, end, a.unit, a.count};
    const QDate from = std::min(a.end, end).date().addDays(-1);
    const QDate to = std::max(a.end, end).date().addDays(1);
    return occurrencesBetween(theirs, from, to) == occurrencesBetween(ours, from, to);
}

QByteArray patch(const QByteArray &kept, const Wanted &w, const QDateTime &stamp,
                 const QDateTime &lastModified, QString *whyNot)
{
    // Anything but one imported event with one alert is refused rather than guessed at.
    const CalendarReading reading = CalendarReader::read(kept);
    if (!reading.error.isEmpty() || reading.events.size() != 1 ||
        reading.events.first().outcome != EventPlan::Outcome::Imported ||
        reading.events.first().alerts.size() != 1) {
        *whyNot = QStringLiteral("the calendar event it came from no longer reads as one alert");
        return {};
    }
    const EventPlan &event = reading.events.first();
    const ImportedAlert &was = event.alerts.first();
    // What the kept event gives on import, against which the row's title and text are compared.
    const AlertRecord base = recordOf(event, was);
    const RecurringAlertRow &row = w.row;
    const QDateTime alert = momentOf(row.AlertDate, row.AlertTime);
    if (!alert.isValid()) {
        *whyNot = QStringLiteral("its date or time cannot be read");
        return {};
    }
    // Whole minutes, so seconds in the row's time alone do not count as a move.
    const bool moved = wholeMinute(alert) != was.start;
    const bool titled = row.AlertTitle != base.AlertTitle;
    const bool texted = row.AlertContent != base.AlertContent;
    // libical gives the item's values; CalendarLines below gives where its lines are in the raw
    // text.
    IcalComponentPtr root(icalparser_parse_string(kept.constData()));
    icalcomponent *item = nullptr;
    // The first event or to-do that is not an override of one occurrence (no RECURRENCE-ID).
    for (icalcomponent *c = icalcomponent_get_first_component(root.get(), ICAL_ANY_COMPONENT);
         c && !item; c = icalcomponent_get_next_component(root.get(), ICAL_ANY_COMPONENT)) {
        const icalcomponent_kind kind = icalcomponent_isa(c);
        if ((kind == ICAL_VEVENT_COMPONENT || kind == ICAL_VTODO_COMPONENT) &&
            !icalcomponent_get_first_property(c, ICAL_RECURRENCEID_PROPERTY))
            item = c;
    }
    // A repeat moved whole keeps its rule, unless the rule ends at a fixed time.
    icalproperty *ruleP =
        item ? icalcomponent_get_first_property(item, ICAL_RRULE_PROPERTY) : nullptr;
    const bool endsAtUntil = ruleP && !icaltime_is_null_time(icalproperty_get_rrule(ruleP).until);
    const QDateTime end = wholeMinute(momentOf(row.AlertEndDate, row.AlertEndTime));
    // The rule is rewritten when the kind, interval or frequency changes, when the span from first
    // alert to end changes, or when a move would leave an UNTIL behind; moving start and end by
    // the same day keeps any other rule.
    const bool repeated =
        w.recurring != was.recurring ||
        (w.recurring &&
         (row.AlertInterval != was.unit || row.AlertFrequency != was.count ||
          was.start.secsTo(was.end) != wholeMinute(alert).secsTo(end) || (moved && endsAtUntil)));
    const bool ignoreTurned = row.Ignore != was.ignore;
    // Unchanged text is returned byte for byte, with no new stamps or SEQUENCE.
    if (!moved && !titled && !texted && !repeated && !ignoreTurned)
        return kept;

    const CalendarLines lines(kept);
    const int itemAt = lines.mainItem();
    // A to-do's alert hangs on DUE and its other time is DTSTART; an event's are DTSTART and
    // DTEND.
    const bool todo = item && icalcomponent_isa(item) == ICAL_VTODO_COMPONENT;
    icalproperty *startP = item ? icalcomponent_get_first_property(
                                      item, todo ? ICAL_DUE_PROPERTY : ICAL_DTSTART_PROPERTY)
                                : nullptr;
    if (!startP || itemAt < 0) {
        *whyNot = QStringLiteral("the calendar event it came from has no start to change");
        return {};
    }
    Edits edits(lines, itemAt);
    const icaltimetype start = icalproperty_get_datetime_with_component(startP, item);
    const QDateTime startWall = wallOf(start);
    // Start 10:00 with an alarm 15 minutes before gives -900.
    const qint64 offset = startWall.secsTo(was.start); // from the start to the alert

    // The first display or sound alarm, which sets the alert's minute.
    icalproperty *trigger = nullptr;
    int alarmAt = -1;
    // The nth VALARM of libical is matched to the nth VALARM line block; alarmAt stays -1 when the
    // lines hold fewer.
    const QList<int> alarms = lines.children(itemAt, "VALARM");
    int n = 0;
    for (icalcomponent *a = icalcomponent_get_first_component(item, ICAL_VALARM_COMPONENT); a;
         a = icalcomponent_get_next_component(item, ICAL_VALARM_COMPONENT), ++n) {
        icalproperty *action = icalcomponent_get_first_property(a, ICAL_ACTION_PROPERTY);
        if (!action || (icalproperty_get_action(action) != ICAL_ACTION_DISPLAY &&
                        icalproperty_get_action(action) != ICAL_ACTION_AUDIO))
            continue;
        trigger = icalcomponent_get_first_property(a, ICAL_TRIGGER_PROPERTY);
        alarmAt = n < alarms.size() ? alarms.at(n) : -1;
        break;
    }

    if (moved) {
        // Seconds from the old alert to the new one.
        const qint64 delta = was.start.secsTo(alert);
        icaltimetype newStart;
        // A day moved by whole days stays a day: delta 172800 adds two days.
        if (start.is_date && delta % 86400 == 0) {
            newStart = icaltime_add(start, icaldurationtype_from_int(int(delta)));
        } else if (start.is_date) {
            // Off a whole day, it is timed: at the alert's minute when no alarm set it.
            newStart = floatingOf(trigger ? startWall.addSecs(delta) : alert);
        } else {
            // Shifted in wall time, then written back as floating, UTC or in the start's own zone.
            newStart = inFormOf(instantOfWall(startWall.addSecs(delta)), start);
        }
        edits.set(todo ? "DUE" : "DTSTART", timeLine(startP, newStart));
        // The instant shift, applied to the other time so the event's length is kept.
        const qint64 shift = instantOf(newStart) - instantOf(start);
        if (icalproperty *other = icalcomponent_get_first_property(
                item, todo ? ICAL_DTSTART_PROPERTY : ICAL_DTEND_PROPERTY)) {
            const icaltimetype before = icalproperty_get_datetime_with_component(other, item);
            // Two days move by whole days; otherwise the instant moves, and a day paired with a
            // timed start becomes floating like it.
            const icaltimetype after =
                before.is_date && newStart.is_date
                    ? icaltime_add(before, icaldurationtype_from_int(int(delta)))
                    : inFormOf(instantOf(before) + shift, before.is_date ? newStart : before);
            edits.set(todo ? "DTSTART" : "DTEND", timeLine(other, after));
        }
        if (trigger && alarmAt >= 0) {
            icaltriggertype t = icalproperty_get_trigger(trigger);
            // A relative trigger follows the start and needs no change.
            if (!icaltime_is_null_time(t.time)) { // an alarm at a fixed time moves with it
                t.time = icaltime_add(t.time, icaldurationtype_from_int(int(delta)));
                IcalComponentPtr scratch(icalcomponent_new_valarm());
                icalproperty *copy = icalproperty_new_clone(trigger);
                icalcomponent_add_property(scratch.get(), copy);
                icalproperty_set_trigger(copy, t);
                edits.replace(lines.lineOf(alarmAt, "TRIGGER"), lineOf(copy));
            }
        }
        // Example: a row time that formats differently from its minute is kept; otherwise the line
        // is removed.
        const QString time = row.AlertTime != timeText(alert) ? row.AlertTime : QString();
        edits.set("X-CHIMEWELL-TIME", xLine("X-CHIMEWELL-TIME", time));
    }
    if (ignoreTurned)
        edits.set("X-CHIMEWELL-IGNORE",
                  xLine("X-CHIMEWELL-IGNORE", row.Ignore ? QStringLiteral("TRUE") : QString()));
    if (titled)
        setText(edits, item, ICAL_SUMMARY_PROPERTY, row.AlertTitle);
    if (texted)
        setText(edits, item, ICAL_DESCRIPTION_PROPERTY, row.AlertContent);
    if (repeated) {
        QByteArray rule;
        QString endTime;
        if (w.recurring) {
            const CalendarExport::Rule ours = CalendarExport::repeatRule(row);
            if (ours.rrule.isEmpty()) {
                *whyNot = ours.whyNot;
                return {};
            }
            icalrecurrencetype r =
                icalrecurrencetype_from_string(ours.rrule.toLatin1().constData());
            // The repeat ends with the start of the occurrence whose alert is the last.
            const QDateTime lastStart = end.addSecs(59 - offset);
            // UNTIL takes the start's form: a day, floating, or UTC for a zoned or UTC start as
            // RFC 5545 asks.
            if (start.is_date) {
                r.until = icaltime_null_date();
                r.until.year = lastStart.date().year();
                r.until.month = lastStart.date().month();
                r.until.day = lastStart.date().day();
            } else {
                r.until = isFloating(start)
                              ? floatingOf(lastStart)
                              : icaltime_from_timet_with_zone(time_t(instantOfWall(lastStart)), 0,
                                                              icaltimezone_get_utc_timezone());
            }
            rule = lineOf(IcalPropertyPtr(icalproperty_new_rrule(r)).get());
            if (row.AlertEndTime != timeText(end))
                endTime = row.AlertEndTime;
        }
        // For a one-time row both are empty, so RRULE and X-CHIMEWELL-END-TIME are removed.
        edits.set("RRULE", rule);
        edits.set("X-CHIMEWELL-END-TIME", xLine("X-CHIMEWELL-END-TIME", endTime));
    }
    edits.set("DTSTAMP", lineOf(IcalPropertyPtr(icalproperty_new_dtstamp(utcOf(stamp))).get()));
    // An invalid lastModified falls back to the stamp.
    edits.set("LAST-MODIFIED",
              lineOf(IcalPropertyPtr(icalproperty_new_lastmodified(
                                         utcOf(lastModified.isValid() ? lastModified : stamp)))
                         .get()));
    // A missing SEQUENCE counts as 0, so the patched event carries 1.
    const int sequence = icalcomponent_get_first_property(item, ICAL_SEQUENCE_PROPERTY)
                             ? icalproperty_get_sequence(
                                   icalcomponent_get_first_property(item, ICAL_SEQUENCE_PROPERTY))
                             : 0;
    edits.set("SEQUENCE", lineOf(IcalPropertyPtr(icalproperty_new_sequence(sequence + 1)).get()));

    const QByteArray out = edits.apply();
    // A patch that reads back otherwise is refused, and nothing is returned.
    if (!readsAs(out, w, wholeMinute(alert))) {
        *whyNot = QStringLiteral("the calendar event it came from cannot carry the change "
                                 "without losing what it holds");
        return {};
    }
    return out;
}

} // namespace

QByteArray patched(const QByteArray &kept, const OneTimeAlertRow &row, const QDateTime &stamp,
                   const QDateTime &lastModified, QString *whyNot)
{
    // Only the one-time fields are copied; recurring stays false.
    Wanted w;
    w.row.RecNo = row.RecNo;
    w.row.AlertDate = row.AlertDate;
    w.row.AlertTime = row.AlertTime;
    w.row.AlertTitle = row.AlertTitle;
    w.row.AlertContent = row.AlertContent;
    w.row.Ignore = row.Ignore;
    return patch(kept, w, stamp, lastModified, whyNot);
}

QByteArray patched(const QByteArray &kept, const RecurringAlertRow &row, const QDateTime &stamp,
                   const QDateTime &lastModified, QString *whyNot)
{
    return patch(kept, {true, row}, stamp, lastModified, whyNot);
}

} // namespace EventPatch
