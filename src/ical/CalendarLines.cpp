/*
 * Splits calendar text into logical lines without changing a byte. For each line it records the
 * name, parameters and value read from an unfolded copy. It builds a flat list of components by
 * matching BEGIN and END lines against a stack of open indices. Components sit in the order of
 * their BEGIN lines and refer to their parent and to their BEGIN and END line indices, while each
 * line refers to its innermost open component. innerComponents and objectsByUid rebuild output by
 * joining raw lines, so folds and line ends come out as they went in.
 */
#include "CalendarLines.h"

namespace {

// Joins the physical lines of one logical line. It drops each line end, LF or CRLF, and the one
// blank that opens each continuation line, so "SUMMARY:Lon\r\n g\r\n" becomes "SUMMARY:Long".
QByteArray unfoldedOf(const QByteArray &raw)
{
    QByteArray out;
    out.reserve(raw.size());
    qsizetype at = 0;
    while (at < raw.size()) {
        qsizetype end = raw.indexOf('\n', at);
        if (end < 0)
            end = raw.size();
        qsizetype stop = end;
        if (stop > at && raw.at(stop - 1) == '\r')
            --stop;
        const qsizetype from = at == 0 ? at : at + 1; // a fold's leading blank is not text
        if (stop > from)
            out.append(raw.constData() + from, stop - from);
        at = end + 1;
    }
    return out;
}

} // namespace

CalendarLines::CalendarLines(const QByteArray &text)
{
    QList<int> open;
    qsizetype at = 0;
    while (at < text.size()) {
        // A logical line: its first physical line and every one that starts with a blank.
        qsizetype end = at;
        // Looks at the byte after each newline; a space or tab there continues the line, so each
        // fold stays with its line. A last line without a newline ends where the text ends.
        do {
            const qsizetype newline = text.indexOf('\n', end);
            end = newline < 0 ? text.size() : newline + 1;
        } while (end < text.size() && (text.at(end) == ' ' || text.at(end) == '\t'));
        Line line;
        line.raw = text.mid(at, end - at);
        at = end;
        const QByteArray unfolded = unfoldedOf(line.raw);
        qsizetype nameEnd = 0;
        while (nameEnd < unfolded.size() && unfolded.at(nameEnd) != ';' &&
               unfolded.at(nameEnd) != ':')
            ++nameEnd;
        // The name runs to the first ; or :. A line without any colon has empty params and value,
        // but its name is still read.
        line.name = unfolded.left(nameEnd).trimmed().toUpper();
        const qsizetype colon = unfolded.indexOf(':');
        line.params = colon < 0 ? QByteArray() : unfolded.mid(nameEnd, colon - nameEnd);
        line.value = colon < 0 ? QByteArray() : unfolded.mid(colon + 1);
        const int index = int(m_lines.size());
        // A BEGIN opens a component whose end is first set to its own line. The BEGIN line belongs
        // to the parent, and so does the matching END line below.
        if (line.name == "BEGIN") {
            Component c;
            c.kind = line.value.trimmed().toUpper();
            c.parent = open.isEmpty() ? -1 : open.last();
            c.begin = index;
            c.end = index;
            line.component = c.parent;
            open.append(int(m_components.size()));
            m_components.append(c);
        } else if (line.name == "END" && !open.isEmpty()) {
            m_components[open.last()].end = index;
            line.component = m_components.at(open.last()).parent;
            open.removeLast();
        } else {
            line.component = open.isEmpty() ? -1 : open.last();
        }
        m_lines.append(line);
    }
    // Components still open when the text ends are closed at the last line, so the begin-to-end
    // range of each component points at real lines.
    for (const int unclosed : open)
        m_components[unclosed].end = int(m_lines.size()) - 1;
}

int CalendarLines::mainItem() const
{
    for (int c = 0; c < m_components.size(); ++c) {
        const Component &item = m_components.at(c);
        // Components are in BEGIN order, so this finds the first event or to-do in the text, at
        // any depth, that is not a moved occurrence.
        if ((item.kind == "VEVENT" || item.kind == "VTODO") && lineOf(c, "RECURRENCE-ID") < 0)
            return c;
    }
    return -1;
}

QList<int> CalendarLines::children(int component, const QByteArray &kind) const
{
    QList<int> out;
    for (int c = 0; c < m_components.size(); ++c)
        if (m_components.at(c).parent == component && m_components.at(c).kind == kind)
            out.append(c);
    return out;
}

int CalendarLines::lineOf(int component, const QByteArray &name) const
{
    const Component &c = m_components.at(component);
    // Only lines owned by this very component count, so a property of a nested VALARM is never
    // taken for the event's own.
    for (int i = c.begin + 1; i < c.end; ++i)
        if (m_lines.at(i).component == component && m_lines.at(i).name == name)
            return i;
    return -1;
}

QByteArray CalendarLines::innerComponents(QSet<QByteArray> *zones) const
{
    QByteArray out;
    for (int c = 0; c < m_components.size(); ++c) {
        const Component &inner = m_components.at(c);
        const int parent = inner.parent;
        // Only components directly under a top-level VCALENDAR are copied; nested ones go out
        // inside their parent's lines.
        if (parent < 0 || m_components.at(parent).kind != "VCALENDAR" ||
            m_components.at(parent).parent >= 0)
            continue;
        if (inner.kind == "VTIMEZONE") {
            const int tzid = lineOf(c, "TZID");
            // A time zone without a TZID is keyed by empty bytes, so across all calls only the
            // first such zone is written.
            const QByteArray name = tzid < 0 ? QByteArray() : m_lines.at(tzid).value.trimmed();
            if (zones->contains(name))
                continue;
            zones->insert(name);
        }
        for (int i = inner.begin; i <= inner.end; ++i)
            out += m_lines.at(i).raw;
        // A last line without a line end gets CRLF, so the next component starts on a line of its
        // own.
        if (!out.endsWith('\n'))
            out += "\r\n";
    }
    return out;
}

QHash<QByteArray, QByteArray> CalendarLines::objectsByUid() const
{
    QHash<QByteArray, QByteArray> out;
    for (int cal = 0; cal < m_components.size(); ++cal) {
        const Component &calendar = m_components.at(cal);
        if (calendar.kind != "VCALENDAR")
            continue;
        // The object's head is the BEGIN:VCALENDAR line plus the calendar's direct properties,
        // without METHOD; the calendar's END line is appended last.
        QByteArray head = m_lines.at(calendar.begin).raw;
        for (int i = calendar.begin + 1; i < calendar.end; ++i)
            if (m_lines.at(i).component == cal && m_lines.at(i).name != "BEGIN" &&
                m_lines.at(i).name != "END" && m_lines.at(i).name != "METHOD")
                head += m_lines.at(i).raw; // a stored calendar object has no METHOD
        QHash<QByteArray, QByteArray> zones;
        QList<QByteArray> zoneOrder; // as the file has them
        QList<QByteArray> order;
        QHash<QByteArray, QByteArray> items;
        QHash<QByteArray, QSet<QByteArray>> named; // the zones each UID's items name
        QSet<QByteArray> whole; // the UIDs whose event is here, not only moved occurrences
        // The calendar's components follow it, up to its end.
        for (int c = cal + 1; c < m_components.size() && m_components.at(c).begin < calendar.end;
             ++c) {
            const Component &inner = m_components.at(c);
            if (inner.parent != cal)
                continue;
            QByteArray bytes;
            for (int i = inner.begin; i <= inner.end; ++i)
                bytes += m_lines.at(i).raw;
            if (inner.kind == "VTIMEZONE") {
                const int tzid = lineOf(c, "TZID");
                if (tzid >= 0) {
                    zoneOrder.append(m_lines.at(tzid).value.trimmed());
                    zones.insert(zoneOrder.last(), bytes);
                }
                continue;
            }
            const int at = lineOf(c, "UID");
            if (at < 0)
                continue;
            const QByteArray uid = m_lines.at(at).value.trimmed();
            if (!items.contains(uid))
                order.append(uid);
            if (lineOf(c, "RECURRENCE-ID") < 0)
                whole.insert(uid);
            // Items that share a UID are joined in file order, so an event and its moved
            // occurrences make up one object.
            items[uid] += bytes;
            for (int i = inner.begin; i <= inner.end; ++i) {
                const QByteArray params = m_lines.at(i).params;
                // Each TZID parameter is read up to the next ; or, when quoted, to the closing
                // quote, and then the quotes are removed: ;TZID="Europe/Paris";X=1 gives
                // Europe/Paris.
                const qsizetype tzid = params.toUpper().indexOf(";TZID=");
                if (tzid < 0)
                    continue;
                QByteArray name = params.mid(tzid + 6);
                const qsizetype end =
                    name.startsWith('"') ? name.indexOf('"', 1) + 1 : name.indexOf(';');
                named[uid].insert(name.left(end < 0 ? name.size() : end).replace('"', ""));
            }
        }
        for (const QByteArray &uid : std::as_const(order)) {
            // A UID that appears only in moved occurrences gets no object. Only the zones its
            // items name are added, in file order, ahead of the items.
            if (!whole.contains(uid))
                continue;
            QByteArray object = head;
            const QSet<QByteArray> used = named.value(uid);
            for (const QByteArray &zone : std::as_const(zoneOrder))
                if (used.contains(zone))
                    object += zones.value(zone);
            out.insert(uid, object + items.value(uid) + m_lines.at(calendar.end).raw);
        }
    }
    return out;
}
