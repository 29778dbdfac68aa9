#pragma once

#include <QString>

// `vdirsyncer sync PAIR`: the program that carries the calendar folder to and from the
// server, run as a process of its own with an argument list (never through a shell),
// bounded in time, and with only the end of what it prints kept.
class Vdirsyncer
{
public:
    // A first sync of a large calendar takes minutes; a server that does not answer is
    // given up on after this.
    static constexpr int defaultTimeoutMs = 300000;

    explicit Vdirsyncer(QString pair, int timeoutMs = defaultTimeoutMs)
        : m_pair(std::move(pair)), m_timeoutMs(timeoutMs)
    {
    }

    const QString &pair() const { return m_pair; }
    // Runs it once. Empty text when it synced; else one line that says why not, in
    // vdirsyncer's own words where it gave any.
    QString sync() const;

private:
    QString m_pair;
    int m_timeoutMs;
};
