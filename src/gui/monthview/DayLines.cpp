#include "DayLines.h"

void DayLines::setLines(const QStringList &lines, const QList<SnoozedLine> &snoozed)
{
    m_snoozed = snoozed;
    setStringList(lines);
}

const SnoozedLine *DayLines::snoozedLine(int row) const
{
    for (const SnoozedLine &line : m_snoozed)
        if (line.row == row)
            return &line;
    return nullptr;
}

QVariant DayLines::data(const QModelIndex &index, int role) const
{
    if (role == Qt::ToolTipRole || role == Qt::AccessibleDescriptionRole) {
        const SnoozedLine *line = snoozedLine(index.row());
        return line ? QVariant(line->note) : QVariant();
    }
    return QStringListModel::data(index, role);
}
