#pragma once

#include "calendar/MonthModel.h"

#include <QStringListModel>

// A day's lines for its list: their texts, and on a snoozed alert's line the minute it was
// put off to, as its tooltip and its accessible description.
class DayLines : public QStringListModel
{
    Q_OBJECT
public:
    using QStringListModel::QStringListModel;

    void setLines(const QStringList &lines, const QList<SnoozedLine> &snoozed);
    // The snoozed alert shown on the row; null for a line of the day's own alerts.
    const SnoozedLine *snoozedLine(int row) const;

    QVariant data(const QModelIndex &index, int role) const override;

private:
    QList<SnoozedLine> m_snoozed;
};
