/*
 * Lays out one day's alert lines, ordered by minute. Each Source is either a one-time alert at one
 * minute or a recurring alert whose minutes come from its run or, after de-duplication, from a
 * sorted list. The constructor drops repeated title-and-minute pairs and removed occurrences. It
 * then keeps the sources sorted by rank for display, while m_byOrder indexes them by their order
 * field. text(row) scans forward only as far as the row asks and caches per-minute line counts;
 * texts() and visit walk the day directly.
 */
#include "DayOccurrences.h"

#include "DateText.h"

#include <QHash>
#include <QStringBuilder>
#include <QTime>
#include <algorithm>
#include <bitset>

namespace {

constexpr int lastMinute = 1439;

QTime timeOf(int minute)
{
    return QTime(minute / 60, minute % 60);
}

} // namespace

bool DayOccurrences::Source::hits(int minute) const
{
    // A listed source holds its surviving minutes sorted, so a binary search answers.
    return listed ? std::binary_search(minutes.begin(), minutes.end(), minute)
                  : run.contains(minute);
}

int DayOccurrences::Source::nextFrom(int minute) const
{
    if (!listed)
        return run.nextFrom(minute);
    const auto at = std::lower_bound(minutes.begin(), minutes.end(), minute);
    // INT_MAX stands for "no further minute", and the callers stop on it.
    return at == minutes.end() ? INT_MAX : *at;
}

DayOccurrences::DayOccurrences(QDate day, std::vector<Source> sources,
                               const std::vector<Removed> &removed)
    : m_day(day), m_sources(std::move(sources))
{
    // Sorting by order first makes "first added" mean lowest order when titles meet below.
    std::sort(m_sources.begin(), m_sources.end(),
              [](const Source &a, const Source &b) { return a.order < b.order; });

    // Occurrences of one title can meet on a minute (the same key): the first added keeps
    // it. Titles held once, with nothing removed, need no look.
    QHash<QString, int> titles;
    // Each source adds 1 to its title's count and each removal adds 2, so a count below 2 means
    // one source and nothing removed.
    for (const Source &s : m_sources)
        ++titles[s.title];
    for (const Removed &r : removed)
        titles[r.title] += 2;
    // Bits are shifted by one so that minute -1 also has a bit; lastMinute+2 covers -1..1439.
    QHash<QString, std::bitset<lastMinute + 2>> taken;
    for (const Removed &r : removed)
        taken[r.title].set(size_t(r.minute + 1));
    for (Source &s : m_sources) {
        if (titles.value(s.title) < 2)
            continue;
        auto &title = taken[s.title];
        // A one-time source only claims its minute and is always kept.
        if (!s.recurring) {
            title.set(size_t(s.run.first + 1));
            continue;
        }
        // A recurring source keeps only the minutes not yet claimed. If two "Tea" runs both hit
        // 08:00, the later in order loses 08:00.
        for (int m = s.run.nextFrom(-1); m <= lastMinute; m = s.run.nextFrom(m + 1))
            if (!title.test(size_t(m + 1)))
                s.minutes.push_back(m);
        // From here on this source answers from its list; if the list is empty, the erase below
        // drops the source.
        s.listed = true;
        for (int m : s.minutes)
            title.set(size_t(m + 1));
    }
    std::erase_if(m_sources, [](const Source &s) { return s.count() == 0; });

    m_byOrder.resize(m_sources.size());
    for (size_t i = 0; i < m_sources.size(); ++i) {
        m_byOrder[i] = int(i);
        m_count += m_sources[i].count();
    }
    // The display uses rank order. m_byOrder is re-sorted afterwards because its indices must
    // point at the post-rank positions.
    std::sort(m_sources.begin(), m_sources.end(),
              [](const Source &a, const Source &b) { return a.rank < b.rank; });
    std::sort(m_byOrder.begin(), m_byOrder.end(), [&](int a, int b) {
        return m_sources[size_t(a)].order < m_sources[size_t(b)].order;
    });
}

void DayOccurrences::scanTo(qsizetype row) const
{
    // Scans until the last cached minute's lines reach past row. For example, with before 0 and
    // count 2 cached, row 2 needs another minute.
    while (m_scannedTo < lastMinute &&
           (m_minutes.empty() || m_minutes.back().before + m_minutes.back().count <= row)) {
        int next = INT_MAX;
        for (const Source &s : m_sources)
            next = std::min(next, s.nextFrom(m_scannedTo + 1));
        if (next == INT_MAX) {
            m_scannedTo = lastMinute;
            break;
        }
        qsizetype lines = 0;
        for (const Source &s : m_sources)
            lines += s.hits(next) ? 1 : 0;
        const qsizetype before =
            m_minutes.empty() ? 0 : m_minutes.back().before + m_minutes.back().count;
        m_minutes.push_back({next, before, lines});
        m_scannedTo = next;
    }
}

QString DayOccurrences::text(qsizetype row) const
{
    if (row < 0 || row >= m_count)
        return {};
    scanTo(row);
    // upper_bound on before, minus one, gives the minute holding the row. With minutes at before 0
    // (2 lines) and before 2 (1 line), row 2 falls in the second minute.
    const auto at = std::upper_bound(m_minutes.begin(), m_minutes.end(), row,
                                     [](qsizetype r, const Minute &m) { return r < m.before; }) -
                    1;
    qsizetype k = row - at->before;
    // Within a minute, lines follow rank order, counted down by k.
    for (const Source &s : m_sources) {
        if (s.hits(at->minute) && k-- == 0)
            return textOf(s, at->minute);
    }
    return {};
}

QString DayOccurrences::textOf(const Source &source, int minute) const
{
    // A recurring line is rebuilt from the minute, such as "20:05 Tea"; a one-time line uses its
    // stored text.
    return source.recurring ? DateText::hourMinute(timeOf(minute)) % QLatin1Char(' ') % source.title
                            : source.text;
}

QStringList DayOccurrences::texts() const
{
    QStringList out;
    out.reserve(m_count);
    // Each pass emits the lines at minute in rank order, then jumps to the smallest next minute of
    // any source. INT_MAX ends the walk.
    for (int minute = -1; minute <= lastMinute;) {
        int next = INT_MAX;
        for (const Source &s : m_sources) {
            if (s.hits(minute))
                out.append(textOf(s, minute));
            next = std::min(next, s.nextFrom(minute + 1));
        }
        minute = next;
    }
    return out;
}

const DayOccurrences::Source *DayOccurrences::bySourceOrder(int order) const
{
    const auto at = std::lower_bound(m_byOrder.begin(), m_byOrder.end(), order,
                                     [&](int i, int o) { return m_sources[size_t(i)].order < o; });
    // Returns nullptr when no source has this order.
    return at != m_byOrder.end() && m_sources[size_t(*at)].order == order ? &m_sources[size_t(*at)]
                                                                          : nullptr;
}

std::vector<int> DayOccurrences::minutesOf(int order) const
{
    const Source *s = bySourceOrder(order);
    std::vector<int> out;
    // A one-time source, or an order with no source, gives an empty list.
    if (s && s->recurring)
        for (int m = s->nextFrom(0); m <= lastMinute; m = s->nextFrom(m + 1))
            out.push_back(m);
    return out;
}

void DayOccurrences::visit(
    int fromMinute, int toMinute,
    const std::function<void(const QString &, const std::shared_ptr<clsAlert> &)> &visitor) const
{
    // Grouped by source in order-field order, not by minute. For each source, every minute in
    // fromMinute..toMinute is visited.
    for (int i : m_byOrder) {
        const Source &s = m_sources[size_t(i)];
        for (int m = s.nextFrom(fromMinute); m <= toMinute; m = s.nextFrom(m + 1)) {
            if (s.recurring)
                visitor(occurrenceKey(m_day, m, s.title), s.recurring->occurrence(m_day, m));
            else
                visitor(s.key, s.alert);
        }
    }
}

QString DayOccurrences::occurrenceKey(QDate day, int minute, const QString &title)
{
    // For example, "1/5/2005 08:05 PM Tea", the same shape loadCurrentAlert gives Key for a time
    // in "HH:NN AMPM" form.
    return DateText::dateText(day) % QLatin1Char(' ') % DateText::hourMinuteAmPm(timeOf(minute)) %
           QLatin1Char(' ') % title;
}
