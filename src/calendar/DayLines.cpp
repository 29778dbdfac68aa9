/*
 * Serves a day cell's lines either from a plain list or from a day's occurrences with a few extra
 * lines slotted in. The inserted lines are kept sorted by their row in the combined list. The row
 * of an occurrence is found by subtracting the inserted lines that come before it.
 */
#include "DayLines.h"

#include <algorithm>

QString DayLines::at(qsizetype row) const
{
    if (!m_day)
        return m_lines.value(row);
    // Example: with lines inserted at rows 0 and 2, row 3 counts both and reads occurrence 1.
    qsizetype before = 0;
    for (const auto &[insertedRow, line] : m_inserted) {
        if (insertedRow == row)
            return line;
        if (insertedRow < row)
            ++before;
    }
    return m_day->text(row - before);
}

QStringList DayLines::toList() const
{
    if (!m_day)
        return m_lines;
    QStringList lines = m_day->texts();
    for (const auto &[row, line] : m_inserted)
        lines.insert(row, line);
    return lines;
}

void DayLines::insert(qsizetype row, const QString &line)
{
    if (!m_day) {
        m_lines.insert(row, line);
        return;
    }
    // Inserted lines at or after the new row move down first, so that every stored row stays a row
    // of the combined list.
    for (auto &inserted : m_inserted)
        if (inserted.first >= row)
            ++inserted.first;
    const auto place = std::find_if(m_inserted.begin(), m_inserted.end(),
                                    [&](const auto &inserted) { return inserted.first > row; });
    m_inserted.insert(place, {row, line});
}
