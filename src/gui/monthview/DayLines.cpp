/*
 * A string-list model of one day's lines that also answers for rows named in its snoozed list: the
 * row's note as tooltip and accessible description, and a clock as decoration; every other role
 * goes to QStringListModel.
 */
#include "DayLines.h"

#include <QIcon>
#include <QPainter>
#include <QPixmap>

namespace {

// A small clock before a snoozed line: the "(snoozed)" at its end is cut off in a narrow
// cell, the clock is not.
const QIcon &snoozeMark()
{
    // Drawn once, on the first call, and shared by every list after that.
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

void DayLines::setLines(const QStringList &lines, const QList<SnoozedLine> &snoozed)
{
    // Stored before setStringList resets the model, so anything reading the model on that reset
    // pairs the new texts with the new snoozed rows.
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
    if (role == Qt::DecorationRole)
        return snoozedLine(index.row()) ? QVariant(snoozeMark()) : QVariant();
    return QStringListModel::data(index, role);
}
