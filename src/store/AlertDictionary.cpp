/*
 * Keeps one-time alerts in three containers kept in step (a hash by key, the key list and the item
 * list, both in the order of adding) and each recurring alert once, as a repeat whose occurrences
 * are made from a key of date, time and title when asked for. Removing an occurrence of a repeat
 * files its key in m_removed instead of changing the repeat. Every change calls changed(), which
 * drops the caches: the title ranks, the index of one-time alerts by day and the days already
 * built. day() builds and caches one day's occurrences, and count(), keys() and items() walk every
 * day of the repeats' spans through it.
 */
#include "AlertDictionary.h"

#include "DateText.h"

#include <algorithm>
#include <numeric>

namespace {

// Days from first to last, both included: 1 to 3 March gives 3. An invalid date gives 0, and last
// before first gives a count below 1, so the loops over it run no times.
qsizetype daysIn(QDate first, QDate last)
{
    return first.isValid() && last.isValid() ? last.toJulianDay() - first.toJulianDay() + 1 : 0;
}

} // namespace

// Only the caches go; the alerts themselves stay.
void AlertDictionary::changed()
{
    m_ranks.clear();
    m_itemsByDay.clear();
    m_itemsByDayMade = false;
    m_days.clear();
}

bool AlertDictionary::add(const QString &key, Item item)
{
    // contains() goes through item(), so a key that names an occurrence of a repeat, not removed,
    // also counts as present.
    if (m_items.contains(key) || contains(key))
        return false;
    m_items.insert(key, item);
    m_keys.append(key);
    // m_keys and m_ordered keep one index for each item; remove() and day() rely on that.
    m_ordered.append(std::move(item));
    changed();
    return true;
}

void AlertDictionary::addRecurring(Recurring recurring)
{
    // A null repeat is ignored.
    if (!recurring)
        return;
    // The index is taken before push_back, so it is the repeat's position in m_recurring.
    m_recurringByTitle[recurring->title()].push_back(int(m_recurring.size()));
    m_recurring.push_back(std::move(recurring));
    changed();
}

std::optional<AlertDictionary::OccurrenceKey> AlertDictionary::readKey(const QString &key)
{
    // "12/13/2026 09:30 AM Title"
    const qsizetype dateEnd = key.indexOf(QLatin1Char(' '));
    // The time text is always 8 characters, such as "09:30 AM".
    constexpr qsizetype timeLength = 8;
    // For "12/13/2026 09:30 AM Title", dateEnd is 10, the time fills 11 to 18, the blank is at 19
    // and the title starts at 20; the title may be empty.
    if (dateEnd < 0 || key.size() < dateEnd + timeLength + 2 ||
        key.at(dateEnd + timeLength + 1) != QLatin1Char(' '))
        return std::nullopt;
    const QStringList parts = key.left(dateEnd).split(QLatin1Char('/'));
    if (parts.size() != 3)
        return std::nullopt;
    // The parts are month/day/year, so QDate takes parts 2, 0 and 1.
    const QDate day(parts[2].toInt(), parts[0].toInt(), parts[1].toInt());
    const auto time = DateText::readTime(key.mid(dateEnd + 1, timeLength));
    if (!day.isValid() || !time)
        return std::nullopt;
    // Minute of the day: 09:30 AM gives 570.
    OccurrenceKey read{day, time->hour() * 60 + time->minute(), key.mid(dateEnd + timeLength + 2)};
    // Only the key an occurrence is filed under reads back as one.
    if (DayOccurrences::occurrenceKey(read.day, read.minute, read.title) != key)
        return std::nullopt;
    return read;
}

int AlertDictionary::recurringHolding(const OccurrenceKey &key) const
{
    // Only repeats with the same title are tried; the first whose minutes that day hold the minute
    // wins.
    const auto titled = m_recurringByTitle.constFind(key.title);
    if (titled == m_recurringByTitle.cend())
        return -1;
    for (int i : *titled)
        if (m_recurring[size_t(i)]->minutesOn(key.day).contains(key.minute))
            return i;
    return -1;
}

AlertDictionary::Item AlertDictionary::item(const QString &key) const
{
    if (const auto found = m_items.constFind(key); found != m_items.cend())
        return *found;
    // With no repeats, or a key removed, no parsing is needed.
    if (m_recurring.empty() || m_removed.contains(key))
        return nullptr;
    const auto read = readKey(key);
    if (!read)
        return nullptr;
    const int holder = recurringHolding(*read);
    // A new occurrence is made on every call.
    return holder < 0 ? nullptr : m_recurring[size_t(holder)]->occurrence(read->day, read->minute);
}

bool AlertDictionary::remove(const QString &key)
{
    bool removed = false;
    if (m_items.remove(key)) {
        const qsizetype at = m_keys.indexOf(key);
        m_keys.removeAt(at);
        m_ordered.removeAt(at);
        removed = true;
    }
    // An occurrence of a recurring alert under the same key was never filed: it stays out.
    if (!m_recurring.empty() && !m_removed.contains(key)) {
        const auto read = readKey(key);
        if (read && recurringHolding(*read) >= 0) {
            m_removed.insert(key, *read);
            removed = true;
        }
    }
    if (removed)
        changed();
    return removed;
}

void AlertDictionary::removeAlert(bool multiAlert, int recNo)
{
    QStringList keys;
    // Keys are gathered first because each removal shifts the indices after it.
    for (qsizetype i = 0; i < m_ordered.size(); ++i)
        if (m_ordered[i]->MultiAlert == multiAlert && m_ordered[i]->RecNo == recNo)
            keys.append(m_keys[i]);
    for (const QString &key : keys) {
        m_items.remove(key);
        const qsizetype at = m_keys.indexOf(key);
        m_keys.removeAt(at);
        m_ordered.removeAt(at);
    }
    if (multiAlert) {
        // Erasing shifts positions, so the title index is rebuilt from scratch.
        std::erase_if(m_recurring, [&](const Recurring &r) { return r->recNo() == recNo; });
        m_recurringByTitle.clear();
        for (size_t i = 0; i < m_recurring.size(); ++i)
            m_recurringByTitle[m_recurring[i]->title()].push_back(int(i));
    }
    changed();
}

void AlertDictionary::clear()
{
    m_items.clear();
    m_keys.clear();
    m_ordered.clear();
    m_recurring.clear();
    m_recurringByTitle.clear();
    m_removed.clear();
    changed();
}

// The order of a day's lines among alerts of the same minute: by title without regard to
// letter case, then in the order of adding. Made once for every day asked for.
const std::vector<int> &AlertDictionary::ranks() const
{
    const size_t total = size_t(m_ordered.size()) + m_recurring.size();
    // changed() empties the cache, so its size matches only after it is rebuilt for the current
    // total.
    if (m_ranks.size() == total)
        return m_ranks;
    // An order index below m_ordered.size() is a one-time alert; the rest are repeats, offset by
    // that size.
    const auto title = [&](size_t order) -> const QString & {
        return order < size_t(m_ordered.size()) ? m_ordered[qsizetype(order)]->AlertTitle
                                                : m_recurring[order - m_ordered.size()]->title();
    };
    std::vector<size_t> byTitle(total);
    std::iota(byTitle.begin(), byTitle.end(), 0);
    // The stable sort keeps the order of adding among titles equal without regard to case.
    std::stable_sort(byTitle.begin(), byTitle.end(), [&](size_t a, size_t b) {
        return title(a).compare(title(b), Qt::CaseInsensitive) < 0;
    });
    m_ranks.assign(total, 0);
    // Each order's rank is its place in the sorted list: titles "b", "A", "a" sort to 1, 2, 0,
    // giving ranks 2, 0, 1.
    for (size_t r = 0; r < total; ++r)
        m_ranks[byTitle[r]] = int(r);
    return m_ranks;
}

std::shared_ptr<const DayOccurrences> AlertDictionary::day(QDate date) const
{
    const qint64 julian = date.toJulianDay();
    if (const auto made = m_days.constFind(julian); made != m_days.cend())
        return *made;
    if (!m_itemsByDayMade) {
        // Built once per change for every day, not only the one asked for.
        for (qsizetype i = 0; i < m_ordered.size(); ++i)
            m_itemsByDay[m_ordered[i]->AlertDate.toJulianDay()].push_back(int(i));
        m_itemsByDayMade = true;
    }
    const std::vector<int> &rank = ranks();
    std::vector<DayOccurrences::Source> sources;
    for (int i : m_itemsByDay.value(julian)) {
        const Item &alert = m_ordered[i];
        DayOccurrences::Source s;
        s.order = i;
        s.rank = rank[size_t(i)];
        s.title = alert->AlertTitle;
        s.key = m_keys[i];
        s.alert = alert;
        // A time that cannot be read lists first, its line starting with a blank.
        const auto time = DateText::readTime(alert->AlertTime);
        // The minute of the day, or -1 for an unreadable time.
        s.run = {time ? time->msecsSinceStartOfDay() / 60000 : -1, 1, 1};
        s.text = time ? DateText::hourMinute(*time) + QLatin1Char(' ') + alert->AlertTitle
                      : QLatin1Char(' ') + alert->AlertTitle;
        sources.push_back(std::move(s));
    }
    for (size_t i = 0; i < m_recurring.size(); ++i) {
        const MinuteRun run = m_recurring[i]->minutesOn(date);
        if (run.count == 0)
            continue;
        DayOccurrences::Source s;
        // Order indices of repeats follow the one-time alerts, matching ranks().
        s.order = int(m_ordered.size() + qsizetype(i));
        s.rank = rank[size_t(s.order)];
        s.title = m_recurring[i]->title();
        s.recurring = m_recurring[i];
        s.run = run;
        sources.push_back(std::move(s));
    }
    std::vector<DayOccurrences::Removed> removed;
    // Removed occurrences of this date go to DayOccurrences with the day's sources.
    for (const OccurrenceKey &key : m_removed)
        if (key.day == date)
            removed.push_back({key.minute, key.title});
    auto day = std::make_shared<const DayOccurrences>(date, std::move(sources), removed);
    m_days.insert(julian, day);
    return day;
}

qsizetype AlertDictionary::count() const
{
    if (m_recurring.empty())
        return m_items.size();
    // The span runs from the earliest first day to the latest last day of all repeats.
    QDate first = m_recurring.front()->firstDay();
    QDate last = m_recurring.front()->lastDay();
    for (const Recurring &r : m_recurring) {
        first = std::min(first, r->firstDay());
        last = std::max(last, r->lastDay());
    }
    // Every day's lines, less the alerts added one by one, counted once apart.
    qsizetype total = m_items.size();
    for (qsizetype d = 0; d < daysIn(first, last); ++d) {
        const QDate date = first.addDays(d);
        total += day(date)->count();
        // The day's count includes its one-time alerts, already counted in m_items; day() has made
        // the index by now. One-time alerts outside the span are counted in m_items alone.
        if (m_itemsByDayMade)
            total -= qsizetype(m_itemsByDay.value(date.toJulianDay()).size());
    }
    return total;
}

QStringList AlertDictionary::keys() const
{
    // One-time keys first, then each repeat's occurrences day by day, minute by minute.
    QStringList out = m_keys;
    for (size_t i = 0; i < m_recurring.size(); ++i) {
        const RecurringOccurrences &r = *m_recurring[i];
        for (qsizetype d = 0; d < daysIn(r.firstDay(), r.lastDay()); ++d) {
            const QDate date = r.firstDay().addDays(d);
            for (int m : day(date)->minutesOf(int(m_ordered.size() + qsizetype(i))))
                out.append(DayOccurrences::occurrenceKey(date, m, r.title()));
        }
    }
    return out;
}

QList<AlertDictionary::Item> AlertDictionary::items() const
{
    // The same walk as keys(), so the two lists line up index by index.
    QList<Item> out = m_ordered;
    for (size_t i = 0; i < m_recurring.size(); ++i) {
        const RecurringOccurrences &r = *m_recurring[i];
        for (qsizetype d = 0; d < daysIn(r.firstDay(), r.lastDay()); ++d) {
            const QDate date = r.firstDay().addDays(d);
            for (int m : day(date)->minutesOf(int(m_ordered.size() + qsizetype(i))))
                out.append(r.occurrence(date, m));
        }
    }
    return out;
}
