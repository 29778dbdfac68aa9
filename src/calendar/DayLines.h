#pragma once

#include "store/DayOccurrences.h"

#include <QStringList>
#include <memory>

// The lines of a day cell, "HH:NN Title": a day's occurrences, whose texts are made as
// they are read, or lines given as they stand.
class DayLines
{
public:
    DayLines() = default;
    DayLines(QStringList lines) : m_lines(std::move(lines)) {}
    explicit DayLines(std::shared_ptr<const DayOccurrences> day) : m_day(std::move(day)) {}

    qsizetype count() const { return m_day ? m_day->count() : m_lines.size(); }
    bool isEmpty() const { return count() == 0; }
    // The line at a 0-based row; empty past the end.
    QString at(qsizetype row) const { return m_day ? m_day->text(row) : m_lines.value(row); }
    // Every line: for tests and short lists.
    QStringList toList() const;

private:
    std::shared_ptr<const DayOccurrences> m_day;
    QStringList m_lines;
};
