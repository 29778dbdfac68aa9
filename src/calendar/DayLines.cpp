#include "DayLines.h"

QStringList DayLines::toList() const
{
    return m_day ? m_day->texts() : m_lines;
}
