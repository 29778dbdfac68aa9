#pragma once

#include "Announcement.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QTimer>

// Announcements in turn, so that none hides another: each is on the screen for at least
// the minimum time before the next takes its place, and the last stays for as long as its
// balloon lasts. One that the user has done with (opened, closed) makes way at once; one
// the user is at (the pointer over it, its menu open) is held, and the next waits until it
// is let go, however long its time.
class AnnouncementQueue : public QObject
{
    Q_OBJECT

public:
    struct Entry {
        quint64 number = 0; // in the order of adding, from 1
        Announcement announcement;
    };

    // Long enough to read a whole balloon (255 characters, some 45 words, at an ordinary
    // reading pace of 250 words a minute), and short enough that six alerts sharing a
    // minute (say 03:00 on the night the clocks go forward) are all shown within it.
    static constexpr int defaultMinimumShowMs = 10000;

    explicit AnnouncementQueue(QObject *parent = nullptr);

    void setMinimumShowMs(int ms) { m_hold.setInterval(ms); }

    // Shows it at once when nothing is being shown, else after those before it.
    void add(const Announcement &announcement);
    // Announcement `number` left the screen before its minimum time was up: the next one
    // may come now. Any other number changes nothing.
    void release(quint64 number);
    // The one shown is held (true) or let go (false); let go after its time, the next
    // comes at once.
    void setHeld(bool held);

    qsizetype waiting() const { return m_waiting.size(); }

signals:
    // Show this one now, in place of the one before.
    void due(const AnnouncementQueue::Entry &entry);

private:
    void showNext();

    QList<Entry> m_waiting;
    QTimer m_hold; // runs while the one shown has its minimum time
    quint64 m_lastNumber = 0;
    quint64 m_shown = 0;
    bool m_held = false;
    bool m_nextWaits = false; // the one shown had its time while it was held
};
