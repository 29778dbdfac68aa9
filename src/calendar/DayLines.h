#pragma once

#include "store/DayOccurrences.h"

#include <QList>
#include <QStringList>
#include <memory>
#include <utility>

// The lines of a day cell, "HH:NN Title": a day's occurrences, whose texts are made as
// they are read, or lines given as they stand.
class DayLines
{
public:
    DayLines() = default;
    DayLines(QStringList lines) : m_lines(std::move(lines)) {}
    explicit DayLines(std::shared_ptr<const DayOccurrences> day) : m_day(std::move(day)) {}

    qsizetype count() const { return m_day ? m_day->count() + m_inserted.size() : m_lines.size(); }
    bool isEmpty() const { return count() == 0; }
    // The line at a 0-based row; empty past the end.
    QString at(qsizetype row) const;
    // Every line: for tests and short lists.
    QStringList toList() const;
    // Puts a line in at a row, the lines from there on one row down: the few lines a day
    // shows beside its occurrences (a snoozed alert's).
    void insert(qsizetype row, const QString &line);

private:
    std::shared_ptr<const DayOccurrences> m_day;
    QStringList m_lines;
    QList<std::pair<qsizetype, QString>> m_inserted; // among m_day's lines, by row
};
