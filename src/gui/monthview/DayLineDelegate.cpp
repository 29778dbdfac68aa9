#include "DayLineDelegate.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QHelpEvent>
#include <QPainter>
#include <QToolTip>

void DayLineDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                            const QModelIndex &index) const
{
    // The style's own outline is a faint tint of the selection's colour, hardly seen on a
    // day's fill: the text's colour instead, and inside it on a selected line the selected
    // text's colour.
    QStyleOptionViewItem line = option;
    line.state &= ~QStyle::State_HasFocus;
    QStyledItemDelegate::paint(painter, line, index);
    if (!(option.state & QStyle::State_HasFocus))
        return;
    const QPalette::ColorGroup group =
        option.state & QStyle::State_Enabled ? QPalette::Normal : QPalette::Disabled;
    const QRect outline = option.rect.adjusted(0, 0, -1, -1);
    painter->save();
    painter->setBrush(Qt::NoBrush);
    painter->setPen(option.palette.color(group, QPalette::Text));
    painter->drawRect(outline);
    if (option.state & QStyle::State_Selected) {
        painter->setPen(option.palette.color(group, QPalette::HighlightedText));
        painter->drawRect(outline.adjusted(1, 1, -1, -1));
    }
    painter->restore();
}

QSize DayLineDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    // A snoozed line's clock takes no more height than the text, so a cell whose first line
    // is snoozed holds as many lines as any other.
    QStyleOptionViewItem text = option;
    initStyleOption(&text, index);
    const QSize whole = QStyledItemDelegate::sizeHint(option, index);
    text.features &= ~QStyleOptionViewItem::HasDecoration;
    text.icon = QIcon();
    const QWidget *view = option.widget;
    QStyle *style = view ? view->style() : QApplication::style();
    return {whole.width(),
            style->sizeFromContents(QStyle::CT_ItemViewItem, &text, QSize(), view).height()};
}

bool DayLineDelegate::isCut(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QStyleOptionViewItem line = option;
    initStyleOption(&line, index);
    const QWidget *view = option.widget;
    QStyle *style = view ? view->style() : QApplication::style();
    const QRect room = style->subElementRect(QStyle::SE_ItemViewItemText, &line, view);
    // The style keeps a margin on each side of the text inside that room.
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1;
    return line.fontMetrics.horizontalAdvance(line.text) > room.width() - 2 * margin;
}

bool DayLineDelegate::helpEvent(QHelpEvent *event, QAbstractItemView *view,
                                const QStyleOptionViewItem &option, const QModelIndex &index)
{
    if (event->type() != QEvent::ToolTip || !index.isValid() || !isCut(option, index))
        return QStyledItemDelegate::helpEvent(event, view, option, index);
    // The whole line, and under it what the line's own tooltip says (a snooze's minute).
    QString tip = index.data(Qt::DisplayRole).toString();
    const QString own = index.data(Qt::ToolTipRole).toString();
    if (!own.isEmpty())
        tip += QLatin1Char('\n') + own;
    QToolTip::showText(event->globalPos(), tip, view->viewport(), option.rect);
    return true;
}
