#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QSet>

// A calendar object's text as its content lines, each with its bytes exactly as written
// (folds and line ends included), so that a change rewrites only the lines it owns and
// every other line goes out byte for byte as it came in.
class CalendarLines
{
public:
    struct Line {
        QByteArray raw;     // as in the text: every physical line, folds and line ends
        QByteArray name;    // the property's name in capitals, or BEGIN / END
        QByteArray params;  // between the name and the first colon, unfolded
        QByteArray value;   // after the first colon, unfolded
        int component = -1; // the component it belongs to; -1 outside every one
    };
    struct Component {
        QByteArray kind; // VCALENDAR, VEVENT, VALARM... in capitals
        int parent = -1;
        int begin = 0; // its BEGIN line
        int end = 0;   // its END line (the last line when it is not closed)
    };

    explicit CalendarLines(const QByteArray &text);

    const QList<Line> &lines() const { return m_lines; }
    const QList<Component> &components() const { return m_components; }

    // The event or to-do a calendar object is about: the first one without a
    // RECURRENCE-ID; -1 when there is none.
    int mainItem() const;
    // The direct sub-components of `component` of that kind, in order.
    QList<int> children(int component, const QByteArray &kind) const;
    // The first direct line of `component` named `name`; -1 when there is none.
    int lineOf(int component, const QByteArray &name) const;

    // The components inside the calendar object (time zones, events, to-dos...) as they
    // are written, for a file that holds many; a time zone whose TZID is in *zones already
    // is left out, and each one written is added to it.
    QByteArray innerComponents(QSet<QByteArray> *zones) const;

    // The items of each UID (an event and its moved occurrences) as a calendar object of
    // their own, with the calendar's properties and the time zones they name, every line
    // as written. Moved occurrences whose event is not in the text have none.
    QHash<QByteArray, QByteArray> objectsByUid() const;

private:
    QList<Line> m_lines;
    QList<Component> m_components;
};
