#pragma once

#include "calendar/MonthModel.h"

#include <QAbstractListModel>

// A day's lines as its list reads them, one row at a time: their texts, and on a snoozed
// alert's line the minute it was put off to, as its tooltip and its accessible description.
class DayLinesModel final : public QAbstractListModel
{
    Q_OBJECT
public:
    using QAbstractListModel::QAbstractListModel;

    void setLines(const DayLines &lines, const QList<SnoozedLine> &snoozed);
    // The snoozed alert shown on the row; null for a line of the day's own alerts.
    const SnoozedLine *snoozedLine(int row) const;

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;

private:
    DayLines m_lines;
    QList<SnoozedLine> m_snoozed;
};
