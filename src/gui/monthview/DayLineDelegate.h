#pragma once

#include <QStyledItemDelegate>

// How a day list draws its lines: each as high as its text, the line the keys are on in an
// outline that stands out on any day's fill and on the selection, and a line cut short by
// its cell's width shows the whole line as its tooltip.
class DayLineDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    bool helpEvent(QHelpEvent *event, QAbstractItemView *view, const QStyleOptionViewItem &option,
                   const QModelIndex &index) override;

    // Whether the line's text is wider than the room its cell gives it.
    bool isCut(const QStyleOptionViewItem &option, const QModelIndex &index) const;
};
