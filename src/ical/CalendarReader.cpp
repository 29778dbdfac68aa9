#include "CalendarReader.h"

#include "CalendarTextCheck.h"
#include "IcalPtr.h"
#include "IcalText.h"
#include "calendar/RecurrenceWalk.h"
#include "store/CalendarMath.h"
#include "store/DateText.h"
#include "store/IntervalUnit.h"
#include "store/Moment.h"

#include <QHash>
#include <QSet>
#include <algorithm>
#include <cmath>
#include <optional>

namespace CalendarReader {

namespace {

// An alert without an end repeats until the last minute the calendar offers.
const QDateTime noEnd = moment(QDate(2099, 12, 31), QTime(23, 59));
// The store's last minute.
const QDateTime lastMinute = moment(QDate(9999, 12, 31), QTime(23, 59));
// How far a repeat is compared with ours. A plain one (FREQ and INTERVAL, floating) differs
// from ours only where a month or a year is cut short, which its first thirteen occurrences
// show (a year of monthly steps, a 29 February's next year); a rule with BY parts,
// exceptions or times in a zone needs a span that holds every weekday, month end, leap day
// and daylight-saving change.
constexpr int plainComparison = 13;
constexpr int widestComparison = 20000;

QString timeText(const QDateTime &moment)
{
    return DateText::format(moment, QStringLiteral("HH:NN AMPM"));
}

QString momentText(const QDateTime &moment)
{
    return DateText::dateText(moment.date()) + QLatin1Char(' ') + timeText(moment);
}

// A time of the file with its zone resolved: the VTIMEZONEs of its own calendar first,
// then the zones libical knows by name.
struct FileTime {
    icaltimetype time = icaltime_null_time();
    QString unknownZone; // a TZID that names no zone
};

FileTime zoned(icaltimetype t, icalproperty *p, icalcomponent *calendar)
{
    FileTime out{t, {}};
    icalparameter *tzid = icalproperty_get_first_parameter(p, ICAL_TZID_PARAMETER);
    if (!tzid || t.is_date || icaltime_is_utc(t))
        return out;
    const char *name = icalparameter_get_tzid(tzid);
    icaltimezone *zone = calendar ? icalcomponent_get_timezone(calendar, name) : nullptr;
    if (!zone)
        zone = icaltimezone_get_builtin_timezone(name);
    if (!zone)
        zone = icaltimezone_get_builtin_timezone_from_tzid(name);
    if (zone)
        out.time = icaltime_set_timezone(&out.time, zone);
    else
        out.unknownZone = QString::fromUtf8(name);
    return out;
}

// A moment of the file in local wall time: floating times and days as they stand, times
// in UTC or a zone as this machine's clock shows that instant.
QDateTime localTime(icaltimetype t)
{
    const QDate day(t.year, t.month, t.day);
    if (t.is_date)
        return moment(day);
    if (!t.zone && !icaltime_is_utc(t))
        return moment(day, QTime(t.hour, t.minute, t.second));
    const time_t instant =
        icaltime_as_timet_with_zone(t, t.zone ? t.zone : icaltimezone_get_utc_timezone());
    const QDateTime local = QDateTime::fromSecsSinceEpoch(qint64(instant), Qt::LocalTime);
    return moment(local.date(), local.time());
}

bool sameMinute(QTime a, QTime b)
{
    return a.hour() == b.hour() && a.minute() == b.minute();
}

QDateTime wholeMinute(const QDateTime &m)
{
    return m.addSecs(-m.time().second()).addMSecs(-m.time().msec());
}

std::optional<int> unitOf(icalrecurrencetype_frequency frequency)
{
    switch (frequency) {
    case ICAL_MINUTELY_RECURRENCE: return Minutes;
    case ICAL_HOURLY_RECURRENCE: return Hours;
    case ICAL_DAILY_RECURRENCE: return Days;
    case ICAL_WEEKLY_RECURRENCE: return Weeks;
    case ICAL_MONTHLY_RECURRENCE: return Months;
    case ICAL_YEARLY_RECURRENCE: return Years;
    default: return std::nullopt;
    }
}

QString ruleText(const icalrecurrencetype &rule)
{
    icalrecurrencetype copy = rule;
    char *text = icalrecurrencetype_as_string_r(&copy);
    const QString out = QString::fromUtf8(text);
    icalmemory_free_buffer(text);
    return out;
}

QString unitWords(int unit, qint64 count)
{
    static const char *const names[] = {"minute", "hour", "day", "week", "month", "year"};
    const QString name = QLatin1String(names[unit - 1]);
    return count == 1 ? name : QStringLiteral("%1 %2s").arg(count).arg(name);
}

// libical walks a rule a step of its frequency at a time, and may take millions of steps
// between two occurrences (every minute of a 30 February): a rule by the day or finer is
// given an UNTIL no further than this many steps. Coarser rules stop at libical's own
// last year, within half a second.
constexpr qint64 maxRuleSteps = 30000;

// The span of a rule's step; 0 for the coarse frequencies that need no bound.
qint64 stepSeconds(const icalrecurrencetype &rule)
{
    const qint64 interval = std::max<short>(rule.interval, 1);
    switch (rule.freq) {
    case ICAL_SECONDLY_RECURRENCE: return interval;
    case ICAL_MINUTELY_RECURRENCE: return interval * 60;
    case ICAL_HOURLY_RECURRENCE: return interval * 3600;
    case ICAL_DAILY_RECURRENCE: return interval * 86400;
    default: return 0;
    }
}

// A rule none of whose months (BYMONTH) has one of its days (BYMONTHDAY), such as 30
// February: libical would walk to its last year looking for one.
bool neverFalls(const icalrecurrencetype &rule)
{
    if (rule.by_month[0] == ICAL_RECURRENCE_ARRAY_MAX ||
        rule.by_month_day[0] == ICAL_RECURRENCE_ARRAY_MAX)
        return false;
    for (int m = 0; m < ICAL_BY_MONTH_SIZE && rule.by_month[m] != ICAL_RECURRENCE_ARRAY_MAX; ++m) {
        const int days = QDate(2028, std::clamp<int>(rule.by_month[m], 1, 12), 1).daysInMonth();
        for (int d = 0;
             d < ICAL_BY_MONTHDAY_SIZE && rule.by_month_day[d] != ICAL_RECURRENCE_ARRAY_MAX; ++d)
            if (std::abs(rule.by_month_day[d]) <= days)
                return false;
    }
    return true;
}

// An event's alert minutes as libical expands them, in order.
struct Expansion {
    QList<QDateTime> minutes;
    bool complete = true; // the repeat ended within them
    // How far they were looked for: the minute asked for, or less where libical could not
    // be walked that far in time.
    QDateTime reach;
    QString heldBack; // the rule that held it back, and its step
    QString stepText;
    QString unusable; // why libical cannot expand a rule at all
};

QString notExpanded(const Expansion &e)
{
    if (!e.unusable.isEmpty())
        return e.unusable;
    return QStringLiteral("libical cannot expand its repeat (%1) in time: it steps through it "
                          "every %2, and %3 steps (to %4) do not settle it")
        .arg(e.heldBack, e.stepText)
        .arg(maxRuleSteps)
        .arg(momentText(e.reach));
}

// Chimewell's own occurrences from the first on, up to `until` and at most cap of them:
// only the days that hold cap steps are walked, however far the end.
QList<QDateTime> ourOccurrences(const RecurrenceRule &rule, const QDateTime &until, int cap)
{
    static const double unitDays[] = {1.0 / 1440, 1.0 / 24, 1, 7, 31, 366};
    const double days = std::ceil(cap * rule.count * unitDays[rule.unitCode - 1]) + 1;
    const QDate last = days > until.date().toJulianDay() - rule.start.date().toJulianDay()
                           ? until.date()
                           : rule.start.date().addDays(qint64(days));
    QList<QDateTime> out;
    for (const QDateTime &m : occurrencesBetween(rule, rule.start.date(), last)) {
        if (m > until || out.size() == cap)
            break;
        out.append(m);
    }
    return out;
}

// An edited occurrence of a repeat (RECURRENCE-ID) in place of the one it names: within
// the repeat where it keeps the event's title and text, else as an event of its own.
struct Override {
    icalcomponent *component;
    bool ownEvent;
};

// The day a time is written for, whatever its zone.
QDate writtenDay(icaltimetype t)
{
    return QDate(t.year, t.month, t.day);
}

// One event or to-do and what the file says of it.
class EventReading
{
public:
    EventReading(icalcomponent *component, icalcomponent *calendar,
                 const QList<Override> &overrides, EventPlan &plan)
        : m_component(component), m_calendar(calendar), m_overrides(overrides), m_plan(plan)
    {
    }

    void read();

private:
    bool refuse(const QString &reason)
    {
        m_plan.outcome = EventPlan::Outcome::Refused;
        m_plan.reason = reason;
        return false;
    }
    bool skip(const QString &reason)
    {
        m_plan.outcome = EventPlan::Outcome::Skipped;
        m_plan.reason = reason;
        return false;
    }
    bool readTexts();
    bool readStart();
    bool readAlarm();
    std::optional<FileTime> timeOf(icalproperty_kind kind);
    bool readRepeat();
    Expansion expand(const QDateTime &until, int cap);
    icaltimetype inStartsFrame(const QDateTime &wall) const;
    // The latest exception, extra date or overridden occurrence; null when there is none.
    QDateTime lastExtra() const;
    QDateTime alertMinute(const QDateTime &occurrence) const
    {
        return wholeMinute(occurrence.addSecs(m_offset));
    }
    void becomeOneTimeAlerts(const QString &why, bool finite);
    void addAlert(const ImportedAlert &alert);

    icalcomponent *m_component;
    icalcomponent *m_calendar;
    const QList<Override> &m_overrides;
    EventPlan &m_plan;
    bool m_todo = false;
    bool m_ignore = false;
    icaltimetype m_start = icaltime_null_time(); // the base the repeat starts from
    qint64 m_offset = 0; // from an occurrence's base to its alert, in seconds
    bool m_hadSeconds = false;
};

std::optional<FileTime> EventReading::timeOf(icalproperty_kind kind)
{
    icalproperty *p = icalcomponent_get_first_property(m_component, kind);
    if (!p)
        return std::nullopt;
    const FileTime t = zoned(icalvalue_get_datetime(icalproperty_get_value(p)), p, m_calendar);
    if (icaltime_is_null_time(t.time))
        return std::nullopt;
    return t;
}

bool EventReading::readTexts()
{
    const QString summary = IcalText::text(m_component, ICAL_SUMMARY_PROPERTY);
    bool cut = false;
    m_plan.summary = IcalText::cut(summary, reportedLimit, &cut);
    if (cut)
        m_plan.summary += QChar(0x2026); // an ellipsis
    m_plan.title = IcalText::cut(summary, titleLimit, &cut);
    if (cut)
        m_plan.changes << QStringLiteral("the title was cut to %1 characters").arg(titleLimit);
    m_plan.text =
        IcalText::cut(IcalText::text(m_component, ICAL_DESCRIPTION_PROPERTY), textLimit, &cut);
    if (cut)
        m_plan.changes << QStringLiteral("the text was cut to %1 characters").arg(textLimit);
    m_ignore = IcalText::xValue(m_component, "X-CHIMEWELL-IGNORE")
                   .compare(QLatin1String("TRUE"), Qt::CaseInsensitive) == 0;

    const icalproperty_status status = icalcomponent_get_status(m_component);
    if (status == ICAL_STATUS_CANCELLED)
        return skip(QStringLiteral("it is cancelled"));
    if (m_todo && status == ICAL_STATUS_COMPLETED)
        return skip(QStringLiteral("the to-do is completed"));
    return true;
}

// The start a repeat counts from: an event's DTSTART, a to-do's due time.
bool EventReading::readStart()
{
    // libical turns a line it cannot read into an X-LIC-ERROR and drops the property.
    for (icalproperty *e = icalcomponent_get_first_property(m_component, ICAL_XLICERROR_PROPERTY);
         e; e = icalcomponent_get_next_property(m_component, ICAL_XLICERROR_PROPERTY)) {
        const QString error = QString::fromUtf8(icalproperty_get_xlicerror(e)).simplified();
        // An empty value is valid, and left out as it stands: an empty repeat is none.
        if (error.startsWith(QLatin1String("No value for ")))
            continue;
        if (error.contains(QLatin1String("DTSTART")) || error.contains(QLatin1String("DUE")) ||
            error.contains(QLatin1String("RRULE")))
            return refuse(QStringLiteral("a line of it cannot be read: %1").arg(error));
        m_plan.changes << QStringLiteral("a line it could not read was left out (%1)").arg(error);
    }
    const auto start = timeOf(m_todo ? ICAL_DUE_PROPERTY : ICAL_DTSTART_PROPERTY);
    if (!start)
        return m_todo ? skip(QStringLiteral("the to-do has no due time"))
                      : refuse(QStringLiteral("it has no start (DTSTART)"));
    if (!start->unknownZone.isEmpty())
        return refuse(QStringLiteral("its time zone %1 is not known").arg(start->unknownZone));
    m_start = start->time;
    // libical reads some broken values (a stray CR, a T out of place) as a time of no day.
    if (!QDate(m_start.year, m_start.month, m_start.day).isValid() ||
        (!m_start.is_date && !QTime(m_start.hour, m_start.minute, m_start.second).isValid()))
        return refuse(m_todo ? QStringLiteral("its due time (DUE) is not a day and time that exists")
                             : QStringLiteral("its start (DTSTART) is not a day and time that "
                                              "exists"));
    return true;
}

// The first display or sound alarm moves the alert from the start by its trigger; an
// all-day event without one rings at 9:00 AM.
bool EventReading::readAlarm()
{
    for (icalcomponent *alarm =
             icalcomponent_get_first_component(m_component, ICAL_VALARM_COMPONENT);
         alarm; alarm = icalcomponent_get_next_component(m_component, ICAL_VALARM_COMPONENT)) {
        icalproperty *action = icalcomponent_get_first_property(alarm, ICAL_ACTION_PROPERTY);
        icalproperty *trigger = icalcomponent_get_first_property(alarm, ICAL_TRIGGER_PROPERTY);
        if (!action)
            continue;
        const icalproperty_action kind = icalproperty_get_action(action);
        if (kind != ICAL_ACTION_DISPLAY && kind != ICAL_ACTION_AUDIO)
            continue;
        if (!trigger) {
            // libical dropped a trigger it could not read and left its reason.
            if (icalproperty *e = icalcomponent_get_first_property(alarm, ICAL_XLICERROR_PROPERTY))
                m_plan.changes
                    << QStringLiteral("its alarm's trigger could not be read (%1), "
                                      "so the alert falls as if it had no alarm")
                           .arg(QString::fromUtf8(icalproperty_get_xlicerror(e)).simplified());
            break;
        }
        const icaltriggertype t = icalproperty_get_trigger(trigger);
        const QDateTime base = localTime(m_start);
        if (!icaltime_is_null_time(t.time)) {
            m_offset = base.secsTo(localTime(t.time));
            return true;
        }
        m_offset = icaldurationtype_as_int(t.duration);
        icalparameter *related = icalproperty_get_first_parameter(trigger, ICAL_RELATED_PARAMETER);
        if (!m_todo && related && icalparameter_get_related(related) == ICAL_RELATED_END) {
            if (const auto end = timeOf(ICAL_DTEND_PROPERTY))
                m_offset += base.secsTo(localTime(end->time));
            else if (icalproperty *d =
                         icalcomponent_get_first_property(m_component, ICAL_DURATION_PROPERTY))
                m_offset += icaldurationtype_as_int(icalproperty_get_duration(d));
        }
        return true;
    }
    if (m_start.is_date)
        m_offset = 9 * 3600;
    return true;
}

// A wall time of this machine in the frame of the event's start (UTC for a zoned start,
// floating or a day), for an UNTIL that libical compares with the start's occurrences.
icaltimetype EventReading::inStartsFrame(const QDateTime &wall) const
{
    icaltimetype t = icaltime_null_time();
    if (m_start.zone || icaltime_is_utc(m_start)) {
        // In UTC, as an UNTIL of a zoned start is written: libical's conversion into another
        // zone gives that zone's wall time still marked as UTC.
        const QDateTime local(wall.date(), wall.time(), Qt::LocalTime);
        t = icaltime_from_timet_with_zone(time_t(local.toSecsSinceEpoch()), 0,
                                          icaltimezone_get_utc_timezone());
    } else {
        t = icaltime_from_timet_with_zone(time_t(wall.toSecsSinceEpoch()), 0, nullptr);
    }
    if (m_start.is_date) {
        t.is_date = 1;
        t.hour = t.minute = t.second = 0;
    }
    return t;
}

// The event's alert minutes as libical expands its repeat (RRULEs, RDATEs, EXDATEs and
// overridden occurrences), up to `until` and at most cap of them, in order.
Expansion EventReading::expand(const QDateTime &until, int cap)
{
    Expansion out;
    out.reach = until;
    const QDateTime startTime = localTime(m_start);
    QList<QDateTime> bases{startTime};
    QList<icalrecurrencetype> rules;
    for (icalproperty *p = icalcomponent_get_first_property(m_component, ICAL_RRULE_PROPERTY); p;
         p = icalcomponent_get_next_property(m_component, ICAL_RRULE_PROPERTY))
        if (!neverFalls(icalproperty_get_rrule(p)))
            rules.append(icalproperty_get_rrule(p));
    // A day takes out the occurrences of that day, as does any time of an all-day event's
    // (a zoned one included, as mail servers write them): the day it is written for.
    QSet<QDate> goneDays;
    QSet<QDateTime> goneTimes;
    const auto removeBase = [&](icaltimetype written, icalproperty *p) {
        if (written.is_date || m_start.is_date)
            goneDays.insert(writtenDay(written));
        else
            goneTimes.insert(localTime(zoned(written, p, m_calendar).time));
    };
    for (icalproperty *p = icalcomponent_get_first_property(m_component, ICAL_EXDATE_PROPERTY); p;
         p = icalcomponent_get_next_property(m_component, ICAL_EXDATE_PROPERTY))
        removeBase(icalproperty_get_exdate(p), p);
    for (const Override &o : m_overrides) {
        icalproperty *id =
            icalcomponent_get_first_property(o.component, ICAL_RECURRENCEID_PROPERTY);
        removeBase(icalproperty_get_recurrenceid(id), id);
    }
    const auto gone = [&](const QDateTime &b) {
        return goneDays.contains(b.date()) || goneTimes.contains(b);
    };
    for (const icalrecurrencetype &rule : rules) {
        // libical walks a copy that stops by UNTIL where its steps must stop; COUNT is
        // counted here, on the same occurrences.
        icalrecurrencetype walk = rule;
        walk.count = 0;
        bool ownStop = false;
        if (const qint64 step = stepSeconds(rule)) {
            // The rules of an event share the steps.
            const QDateTime reach =
                std::min(until, startTime.addSecs(maxRuleSteps / rules.size() * step));
            if (reach < out.reach) {
                out.reach = reach;
                out.heldBack = ruleText(rule);
                out.stepText = step == 1 ? QStringLiteral("second")
                               : rule.freq == ICAL_SECONDLY_RECURRENCE
                                   ? QStringLiteral("%1 seconds").arg(step)
                                   : unitWords(*unitOf(rule.freq), rule.interval);
            }
            const icaltimetype stop = inStartsFrame(reach.addSecs(60 - m_offset));
            if (icaltime_is_null_time(walk.until) || icaltime_compare(stop, walk.until) < 0) {
                walk.until = stop;
                ownStop = true;
            }
        }
        icalrecur_iterator *it = icalrecur_iterator_new(walk, m_start);
        if (!it) {
            out.unusable =
                QStringLiteral("libical cannot expand its repeat (%1): %2")
                    .arg(ruleText(rule), QString::fromUtf8(icalerror_strerror(icalerrno)));
            return out;
        }
        // COUNT counts every instance; the cap only those the exceptions leave, and past as
        // many steps as a walk may take, the ones they take out stop it too.
        int instances = 0, taken = 0, left = 0;
        for (icaltimetype next = icalrecur_iterator_next(it);; next = icalrecur_iterator_next(it)) {
            if (icaltime_is_null_time(next)) {
                out.complete &= !ownStop;
                break;
            }
            const QDateTime local = localTime(next);
            if (alertMinute(local) > out.reach) {
                out.complete = false;
                break;
            }
            const bool kept = !gone(local);
            if (kept ? ++taken > cap : ++left > maxRuleSteps) {
                out.complete = false;
                break;
            }
            if (kept)
                bases.append(local);
            if (++instances == rule.count)
                break;
        }
        icalrecur_iterator_free(it);
    }
    for (icalproperty *p = icalcomponent_get_first_property(m_component, ICAL_RDATE_PROPERTY); p;
         p = icalcomponent_get_next_property(m_component, ICAL_RDATE_PROPERTY)) {
        const icaldatetimeperiodtype r = icalproperty_get_rdate(p);
        const icaltimetype t = icaltime_is_null_time(r.time) ? r.period.start : r.time;
        bases.append(localTime(zoned(t, p, m_calendar).time));
    }
    bases.removeIf(gone);
    for (const Override &o : m_overrides) {
        icalproperty *start = icalcomponent_get_first_property(o.component, ICAL_DTSTART_PROPERTY);
        if (start && !o.ownEvent && icalcomponent_get_status(o.component) != ICAL_STATUS_CANCELLED)
            bases.append(localTime(zoned(icalproperty_get_dtstart(start), start, m_calendar).time));
    }
    QList<QDateTime> &minutes = out.minutes;
    for (const QDateTime &b : bases) {
        m_hadSeconds |= b.time().second() != 0;
        minutes.append(alertMinute(b));
    }
    std::sort(minutes.begin(), minutes.end());
    minutes.erase(std::unique(minutes.begin(), minutes.end()), minutes.end());
    while (!minutes.isEmpty() && minutes.last() > out.reach) {
        minutes.removeLast();
        out.complete = false;
    }
    if (minutes.size() > cap) {
        minutes.resize(cap);
        out.complete = false;
    }
    return out;
}

QDateTime EventReading::lastExtra() const
{
    QDateTime last;
    const auto consider = [&](icaltimetype t, icalproperty *p) {
        last = std::max(last, localTime(zoned(t, p, m_calendar).time));
    };
    for (icalproperty *p = icalcomponent_get_first_property(m_component, ICAL_EXDATE_PROPERTY); p;
         p = icalcomponent_get_next_property(m_component, ICAL_EXDATE_PROPERTY))
        consider(icalproperty_get_exdate(p), p);
    for (icalproperty *p = icalcomponent_get_first_property(m_component, ICAL_RDATE_PROPERTY); p;
         p = icalcomponent_get_next_property(m_component, ICAL_RDATE_PROPERTY)) {
        const icaldatetimeperiodtype r = icalproperty_get_rdate(p);
        consider(icaltime_is_null_time(r.time) ? r.period.start : r.time, p);
    }
    for (const Override &o : m_overrides) {
        icalproperty *id =
            icalcomponent_get_first_property(o.component, ICAL_RECURRENCEID_PROPERTY);
        consider(icalproperty_get_recurrenceid(id), id);
        icalproperty *start = icalcomponent_get_first_property(o.component, ICAL_DTSTART_PROPERTY);
        if (start && !o.ownEvent)
            consider(icalproperty_get_dtstart(start), start);
    }
    return last;
}

void EventReading::addAlert(const ImportedAlert &alert)
{
    if (m_plan.alerts.isEmpty())
        m_plan.firstTime = alert.start;
    m_plan.alerts.append(alert);
}

// A repeat Chimewell cannot hold as it is: finite, it comes in as its occurrences.
void EventReading::becomeOneTimeAlerts(const QString &why, bool finite)
{
    if (!finite) {
        refuse(why +
               QStringLiteral(", and it has no end, so it cannot come in as one-time alerts"));
        return;
    }
    const Expansion e = expand(lastMinute, maxOneTimeAlerts + 1);
    if (!e.unusable.isEmpty() ||
        (!e.complete && e.minutes.size() <= maxOneTimeAlerts && e.reach < lastMinute)) {
        refuse(notExpanded(e));
        return;
    }
    if (!e.complete || e.minutes.size() > maxOneTimeAlerts) {
        refuse(why + QStringLiteral(", and its occurrences are more than %1, too many to come in "
                                    "as one-time alerts")
                         .arg(maxOneTimeAlerts));
        return;
    }
    const QList<QDateTime> &minutes = e.minutes;
    for (const QDateTime &m : minutes)
        addAlert({false, m, timeText(m), {}, {}, 0, 0, m_ignore});
    if (minutes.isEmpty())
        skip(QStringLiteral("its exceptions leave no occurrence"));
    else if (minutes.size() > 1)
        m_plan.changes
            << QStringLiteral("became %1 one-time alerts, since %2").arg(minutes.size()).arg(why);
}

bool EventReading::readRepeat()
{
    QList<icalrecurrencetype> rules;
    for (icalproperty *p = icalcomponent_get_first_property(m_component, ICAL_RRULE_PROPERTY); p;
         p = icalcomponent_get_next_property(m_component, ICAL_RRULE_PROPERTY)) {
        const icalrecurrencetype rule = icalproperty_get_rrule(p);
        if (!neverFalls(rule))
            rules.append(rule);
        else
            m_plan.changes << QStringLiteral("its repeat (%1) never falls: none of its months "
                                             "has its days, so it adds no occurrence")
                                  .arg(ruleText(rule));
    }
    const bool hasExtras = icalcomponent_get_first_property(m_component, ICAL_RDATE_PROPERTY) ||
                           icalcomponent_get_first_property(m_component, ICAL_EXDATE_PROPERTY) ||
                           !m_overrides.isEmpty();
    const QDateTime first = alertMinute(localTime(m_start));
    if (first > lastMinute)
        return refuse(QStringLiteral("its alert falls on %1, after %2, the store's last minute")
                          .arg(momentText(first), momentText(lastMinute)));
    if (rules.isEmpty() && !hasExtras) {
        m_hadSeconds |= localTime(m_start).time().second() != 0;
        addAlert({false, first, timeText(first), {}, {}, 0, 0, m_ignore});
        return true;
    }
    const bool finite = std::all_of(rules.cbegin(), rules.cend(), [](const icalrecurrencetype &r) {
        return r.count > 0 || !icaltime_is_null_time(r.until);
    });
    if (rules.size() != 1) {
        becomeOneTimeAlerts(rules.isEmpty()
                                ? QStringLiteral("it falls on extra dates (RDATE) without a "
                                                 "repeat rule")
                                : QStringLiteral("it has %1 repeat rules where Chimewell's "
                                                 "repeat follows one")
                                      .arg(rules.size()),
                            finite);
        return true;
    }
    const icalrecurrencetype &rule = rules.first();
    const QString repeat = QStringLiteral("its repeat (%1)").arg(ruleText(rule));
    auto unit = unitOf(rule.freq);
    qint64 count = std::max<short>(rule.interval, 1);
    // A span of the next unit up is the same repeat: 120 minutes are 2 hours.
    static const int perNext[] = {60, 24, 7, 0, 12, 0};
    while (unit && count > 99 && perNext[*unit - 1] != 0 && count % perNext[*unit - 1] == 0) {
        count /= perNext[*unit - 1];
        unit = *unit + 1;
    }
    if (!unit) {
        becomeOneTimeAlerts(repeat + QStringLiteral(" repeats by a unit Chimewell does not have"),
                            finite);
        return true;
    }
    if (count > 99) {
        becomeOneTimeAlerts(repeat + QStringLiteral(" repeats every %1; Chimewell repeats at "
                                                    "most every 99 of a unit")
                                         .arg(unitWords(*unit, count)),
                            finite);
        return true;
    }

    // The end: UNTIL's minute, COUNT's last occurrence by Chimewell's own steps (kept only
    // when those steps agree with libical's), or none.
    QDateTime end = noEnd;
    bool hasEnd = !icaltime_is_null_time(rule.until) || rule.count > 0;
    if (!icaltime_is_null_time(rule.until)) {
        icaltimetype until = rule.until;
        if (!until.is_date && !icaltime_is_utc(until) && m_start.zone)
            until = icaltime_set_timezone(&until, m_start.zone);
        end = alertMinute(localTime(until));
        if (until.is_date)
            end = end.addDays(1).addSecs(-60); // the whole last day
    } else if (rule.count > 0) {
        // Beyond the store's last day a COUNT's steps are not walked (nor overflow).
        static const qint64 perTenThousandYears[] = {qint64(10000) * 366 * 1440,
                                                     qint64(10000) * 366 * 24,
                                                     10000 * 366,
                                                     10000 * 53,
                                                     10000 * 12,
                                                     10000};
        const qint64 steps = count * (qint64(rule.count) - 1);
        end = steps > perTenThousandYears[*unit - 1]
                  ? lastMinute.addSecs(60)
                  : CalendarMath::addUnits(first, IntervalUnit(*unit), steps);
    }
    if (hasEnd && end > lastMinute) {
        // Past the store's last day, an end is as none.
        hasEnd = false;
        end = noEnd;
        m_plan.changes << QStringLiteral("its repeat runs past %1, the store's last minute, so "
                                         "it ends as a repeat without end does, at %2")
                              .arg(momentText(lastMinute), momentText(noEnd));
    }
    if (!hasEnd && first > noEnd)
        return refuse(QStringLiteral("it repeats without end from %1, after %2, where "
                                     "Chimewell's repeats without end stop")
                          .arg(momentText(first), momentText(noEnd)));
    if (end < first) {
        // The start is an occurrence whatever the rule says.
        if (hasExtras)
            becomeOneTimeAlerts(repeat + QStringLiteral(" ends before its start"), true);
        else
            addAlert({false, first, timeText(first), {}, {}, 0, 0, m_ignore});
        return true;
    }
    const RecurrenceRule ours{first, end, *unit, count};

    const bool zonedTime = !m_start.is_date && (m_start.zone || icaltime_is_utc(m_start));
    const bool byParts = ruleText(rule).contains(QLatin1String(";BY"));
    const bool plain = !byParts && !zonedTime && !hasExtras;
    QDateTime horizon = end;
    int cap = plainComparison;
    if (!plain) {
        cap = widestComparison;
        // Exceptions and extra dates count wherever they lie, years after the start too.
        horizon = std::min(end, std::max(byParts || hasExtras ? first.addYears(4).addDays(1)
                                                              : first.addYears(1).addDays(1),
                                         lastExtra().addDays(1)));
    }
    const Expansion e = expand(horizon, cap);
    if (!e.unusable.isEmpty())
        return refuse(e.unusable);
    const QList<QDateTime> &theirs = e.minutes;
    const QList<QDateTime> mine = ourOccurrences(ours, e.reach, cap);
    QString differs;
    if (theirs != mine) {
        qsizetype i = 0;
        while (i < theirs.size() && i < mine.size() && theirs.at(i) == mine.at(i))
            ++i;
        differs = i < theirs.size() && i < mine.size()
                      ? QStringLiteral("%1 falls on %2 where Chimewell's every %3 would fall on %4")
                            .arg(repeat, momentText(theirs.at(i)), unitWords(*unit, count),
                                 momentText(mine.at(i)))
                  : i < theirs.size()
                      ? QStringLiteral("%1 falls on %2, which Chimewell's every %3 does not")
                            .arg(repeat, momentText(theirs.at(i)), unitWords(*unit, count))
                      : QStringLiteral("%1 leaves out %2, where Chimewell's every %3 falls")
                            .arg(repeat, momentText(mine.at(i)), unitWords(*unit, count));
    } else if (!plain && !e.complete && theirs.size() == cap && horizon > theirs.last()) {
        differs = repeat + QStringLiteral(" has too many occurrences to check against "
                                          "Chimewell's repeat");
    } else if (e.reach < horizon && theirs.size() < cap) {
        return refuse(notExpanded(e));
    }
    if (!differs.isEmpty()) {
        becomeOneTimeAlerts(differs, finite);
        return true;
    }
    if (first == end) {
        addAlert({false, first, timeText(first), {}, {}, 0, 0, m_ignore});
        return true;
    }
    QString endText = timeText(end);
    // The end time as the store that wrote the file kept it ("09:00:00 AM").
    const QString storedEnd = IcalText::xValue(m_component, "X-CHIMEWELL-END-TIME");
    if (const auto t = DateText::readTime(storedEnd); t && sameMinute(*t, end.time()))
        endText = storedEnd;
    addAlert({true, first, timeText(first), end, endText, *unit, int(count), m_ignore});
    return true;
}

void EventReading::read()
{
    m_todo = icalcomponent_isa(m_component) == ICAL_VTODO_COMPONENT;
    if (!readTexts() || !readStart() || !readAlarm() || !readRepeat())
        return;
    if (m_plan.alerts.size() == 1) {
        // The time as the store that wrote the file kept it, seconds and all: the alert
        // falls in its minute, and its text keeps what was typed.
        const QString stored = IcalText::xValue(m_component, "X-CHIMEWELL-TIME");
        ImportedAlert &alert = m_plan.alerts.first();
        if (const auto t = DateText::readTime(stored); t && sameMinute(*t, alert.start.time())) {
            alert.startTimeText = stored;
            m_hadSeconds = false;
        }
    }
    if (m_hadSeconds)
        m_plan.changes << QStringLiteral("the seconds of its time were dropped");
}

bool sameTexts(icalcomponent *a, icalcomponent *b)
{
    return IcalText::text(a, ICAL_SUMMARY_PROPERTY) == IcalText::text(b, ICAL_SUMMARY_PROPERTY) &&
           IcalText::text(a, ICAL_DESCRIPTION_PROPERTY) ==
               IcalText::text(b, ICAL_DESCRIPTION_PROPERTY);
}

// The events and to-dos among the components of a calendar (or of none, for loose ones
// in a file), in their order, with the occurrences that override a repeat's
// (RECURRENCE-ID) gathered under their event by UID. An edited occurrence with a title or
// text of its own follows its event as an event of its own.
void readItems(const QList<icalcomponent *> &components, icalcomponent *calendar,
               CalendarReading &reading)
{
    QList<icalcomponent *> items;
    QHash<QString, QList<icalcomponent *>> overrides;
    QHash<QString, icalcomponent *> masters;
    for (icalcomponent *c : components) {
        const icalcomponent_kind kind = icalcomponent_isa(c);
        if (kind != ICAL_VEVENT_COMPONENT && kind != ICAL_VTODO_COMPONENT)
            continue;
        const QString uid = QString::fromUtf8(icalcomponent_get_uid(c));
        if (icalcomponent_get_first_property(c, ICAL_RECURRENCEID_PROPERTY) && !uid.isEmpty())
            overrides[uid].append(c);
        else {
            if (!uid.isEmpty())
                masters.insert(uid, c);
            items.append(c);
        }
    }
    // An override whose event is not in the file stands alone.
    for (auto it = overrides.begin(); it != overrides.end(); ++it)
        if (!masters.contains(it.key()))
            items.append(it.value());
    const auto readOne = [&](icalcomponent *c, const QList<Override> &edited) {
        EventPlan plan;
        plan.number = int(reading.events.size()) + 1;
        plan.uid = QString::fromUtf8(icalcomponent_get_uid(c));
        EventReading(c, calendar, edited, plan).read();
        reading.events.append(plan);
    };
    for (icalcomponent *c : items) {
        const QString uid = QString::fromUtf8(icalcomponent_get_uid(c));
        QList<Override> edited;
        if (!icalcomponent_get_first_property(c, ICAL_RECURRENCEID_PROPERTY))
            for (icalcomponent *o : overrides.value(uid))
                edited.append({o, !sameTexts(c, o)});
        readOne(c, edited);
        for (const Override &o : edited)
            if (o.ownEvent && icalcomponent_get_status(o.component) != ICAL_STATUS_CANCELLED)
                readOne(o.component, {});
    }
}

QList<icalcomponent *> childrenOf(icalcomponent *parent, icalcomponent_kind kind)
{
    QList<icalcomponent *> children;
    for (icalcomponent *c = icalcomponent_get_first_component(parent, kind); c;
         c = icalcomponent_get_next_component(parent, kind))
        children.append(c);
    return children;
}

} // namespace

CalendarReading read(const QByteArray &bytes)
{
    CalendarReading reading;
    reading.error = CalendarTextCheck::problem(bytes);
    if (!reading.error.isEmpty())
        return reading;
    icalerror_clear_errno();
    IcalComponentPtr root(icalparser_parse_string(bytes.constData()));
    if (!root) {
        reading.error = icalerrno != ICAL_NO_ERROR
                            ? QString::fromUtf8(icalerror_strerror(icalerrno))
                            : QStringLiteral("it holds no iCalendar data (no BEGIN:VCALENDAR)");
        return reading;
    }
    // Loose events and to-dos, without a calendar around them, are read as other readers
    // read them: as a calendar's, with the zones libical knows by name.
    const icalcomponent_kind kind = icalcomponent_isa(root.get());
    if (kind == ICAL_VCALENDAR_COMPONENT) {
        readItems(childrenOf(root.get(), ICAL_ANY_COMPONENT), root.get(), reading);
    } else if (kind == ICAL_VEVENT_COMPONENT || kind == ICAL_VTODO_COMPONENT) {
        readItems({root.get()}, nullptr, reading);
    } else if (kind == ICAL_XROOT_COMPONENT) {
        const QList<icalcomponent *> parts = childrenOf(root.get(), ICAL_ANY_COMPONENT);
        readItems(parts, nullptr, reading);
        for (icalcomponent *c : parts)
            if (icalcomponent_isa(c) == ICAL_VCALENDAR_COMPONENT)
                readItems(childrenOf(c, ICAL_ANY_COMPONENT), c, reading);
    } else {
        reading.error = QStringLiteral("it holds no calendar (VCALENDAR), only a %1")
                            .arg(QString::fromUtf8(icalcomponent_kind_to_string(kind)));
    }
    return reading;
}

} // namespace CalendarReader
