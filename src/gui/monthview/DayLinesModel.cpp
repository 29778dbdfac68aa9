/*
 * A flat list model over a day's lines. setLines swaps texts and snoozed rows inside one reset,
 * and rowCount is the number of texts. data gives the text for display and edit, a snoozed row's
 * note as its tooltip and accessible description, and a clock as its decoration.
 */
#include "DayLinesModel.h"

#include <QIcon>
#include <QPainter>
#include <QPixmap>

namespace {

// A small clock before a snoozed line: the "(snoozed)" at its end is cut off in a narrow
// cell, the clock is not.
const QIcon &snoozeMark()
{
    // Built once, on the first call; every snoozed row shares this one icon.
    static const QIcon mark = [] {
        QPixmap clock(22, 22);
        clock.fill(Qt::transparent);
        QPainter p(&clock);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(QColor(0, 0, 160), 2.5));
        p.setBrush(Qt::white);
        p.drawEllipse(QRectF(1.5, 1.5, 19, 19));
        p.drawLine(QPointF(11, 11), QPointF(11, 5));
        p.drawLine(QPointF(11, 11), QPointF(15.5, 13.5));
        return QIcon(clock);
    }();
    return mark;
}

} // namespace

void DayLinesModel::setLines(const DayLines &lines, const QList<SnoozedLine> &snoozed)
{
    beginResetModel();
    m_lines = lines;
    m_snoozed = snoozed;
    endResetModel();
}

const SnoozedLine *DayLinesModel::snoozedLine(int row) const
{
    // A linear search in which the first entry for the row wins; the pointer holds only until the
    // next setLines replaces the list.
    for (const SnoozedLine &line : m_snoozed)
        if (line.row == row)
            return &line;
    return nullptr;
}

int DayLinesModel::rowCount(const QModelIndex &parent) const
{
    // A valid parent has no rows: the lines form a flat list.
    return parent.isValid() ? 0 : int(m_lines.count());
}

QVariant DayLinesModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole: return m_lines.at(index.row());
    case Qt::ToolTipRole:
    case Qt::AccessibleDescriptionRole: {
        const SnoozedLine *line = snoozedLine(index.row());
        return line ? QVariant(line->note) : QVariant();
    }
    case Qt::DecorationRole: return snoozedLine(index.row()) ? QVariant(snoozeMark()) : QVariant();
    default: return {};
    }
}
