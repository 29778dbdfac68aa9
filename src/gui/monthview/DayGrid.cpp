#include "DayGrid.h"

#include "DayList.h"
#include "MonthGridLayout.h"
#include "gui/common/Contrast.h"
#include "gui/common/FitText.h"
#include "gui/common/PlainText.h"
#include "gui/common/Tahoma.h"
#include "gui/common/Twips.h"

#include <QLabel>
#include <algorithm>
#include <utility>

DayGrid::DayGrid(QWidget *parent) : QWidget(parent)
{
    move(0, px(MonthGridLayout::headerTop));
    layOut();
}

void DayGrid::fitWindow(QSize window)
{
    const MonthGridLayout::Stretch stretch = MonthGridLayout::Stretch::of(window);
    if (stretch == m_stretch)
        return;
    m_stretch = stretch;
    layOut();
}

void DayGrid::layOut()
{
    // The last cell reaches furthest right and down.
    const QRect last = place(MonthGridLayout::listBox(MonthModel::cellCount - 1));
    resize(last.right() + 1, last.bottom() + 1);
    if (!m_built)
        return;
    for (int column = 0; column < 7; ++column)
        m_dayNames[size_t(column)]->setGeometry(place(MonthGridLayout::dayName(column)));
    for (int i = 0; i < MonthModel::cellCount; ++i) {
        QLabel *label = m_lblDate[size_t(i)];
        const QRect labelPlace = place(MonthGridLayout::dateLabel(i));
        const QRect listPlace = place(MonthGridLayout::listBox(i));
        label->setGeometry(labelPlace);
        // Its caption is centred in the part the list leaves uncovered: the lowered labels
        // of cells 4 and 11 would lose their descenders under it.
        const int covered = labelPlace.bottom() - listPlace.top() + 1;
        label->setContentsMargins(0, 0, 0, std::max(0, covered));
        fitCaption(i);
        m_lstDay[size_t(i)]->setGeometry(listPlace);
    }
}

void DayGrid::build()
{
    if (std::exchange(m_built, true))
        return;
    buildHeader();
    buildCells();
    layOut();
    // Made while the grid is on the screen (from its show event), they are shown with it.
    if (isVisible()) {
        for (QWidget *child : findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
            child->show();
    }
}

QRect DayGrid::place(const QRect &windowTwips) const
{
    // Placed as in the window, so that every cell lands on the same pixel.
    return m_stretch.px(windowTwips).translated(-pos());
}

void DayGrid::buildHeader()
{
    static const char *const names[] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                        "Thursday", "Friday", "Saturday"};
    static const QColor backgrounds[] = {{128, 128, 255}, {255, 128, 255}, {0, 192, 0},
                                         {192, 192, 255}, {0, 0, 255},     {0, 192, 192},
                                         {255, 192, 192}};
    for (int column = 0; column < 7; ++column) {
        auto *label = new QLabel(QString::fromLatin1(names[column]), this);
        m_dayNames[size_t(column)] = label;
        label->setAlignment(Qt::AlignCenter);
        label->setFont(tahoma(11.25, true));
        // On the light fills white could hardly be read: each name in the colour that
        // stands out on its fill.
        QPalette colours = label->palette();
        colours.setColor(QPalette::Window, backgrounds[column]);
        colours.setColor(QPalette::WindowText, readableTextOn(backgrounds[column]));
        label->setPalette(colours);
        label->setAutoFillBackground(true);
    }
}

void DayGrid::buildCells()
{
    for (int i = 0; i < MonthModel::cellCount; ++i) {
        auto *label = new QLabel(this);
        label->setTextFormat(Qt::PlainText); // a holiday's name as typed
        label->setAlignment(Qt::AlignCenter);
        label->setAutoFillBackground(true);
        m_lblDate[size_t(i)] = label;
    }
    // The lists lie over the labels, whose bottoms reach into the row above.
    for (int i = 0; i < MonthModel::cellCount; ++i) {
        auto *list = new DayList(this);
        list->setEnabled(false);
        list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        list->setAutoFillBackground(true);
        connect(list, &DayList::pressed, this,
                [this, i](Qt::MouseButton button) { emit dayPressed(i, button); });
        connect(list, &DayList::released, this,
                [this, i](Qt::MouseButton button) { emit dayReleased(i, button); });
        m_lstDay[size_t(i)] = list;
    }
}

void DayGrid::fitCaption(int i)
{
    QLabel *label = m_lblDate[size_t(i)];
    const double points = m_captionPoints[size_t(i)];
    if (points > 0)
        label->setFont(
            fontToFit(tahoma(points, true), label->text(), label->contentsRect().width()));
}

QColor DayGrid::colour(const CellColour &c) const
{
    switch (c.role) {
    case CellColour::WindowBackground: return palette().color(QPalette::Window);
    case CellColour::ButtonFace: return palette().color(QPalette::Button);
    case CellColour::WindowText: return palette().color(QPalette::WindowText);
    case CellColour::Rgb: break;
    }
    return QColor(c.red, c.green, c.blue);
}

void DayGrid::paint(const MonthModel &model)
{
    // The lists of a busy month hold tens of thousands of lines: a hidden grid builds none.
    if (!isVisible()) {
        m_unshown = model; // its texts are shared, not copied
        return;
    }
    m_unshown.reset();
    paintNow(model);
}

void DayGrid::showEvent(QShowEvent *event)
{
    build();
    if (m_unshown) {
        const MonthModel model = *std::exchange(m_unshown, std::nullopt);
        paintNow(model);
    }
    QWidget::showEvent(event);
}

void DayGrid::paintNow(const MonthModel &model)
{
    build();
    for (int i = 0; i < MonthModel::cellCount; ++i) {
        const DayCellModel &cell = model.cells[size_t(i)];
        QLabel *label = m_lblDate[size_t(i)];
        label->setText(cell.caption);
        label->setToolTip(plainToolTip(cell.hover));
        m_captionPoints[size_t(i)] = cell.fontPointSize;
        fitCaption(i);
        QPalette labelColours = label->palette();
        labelColours.setColor(QPalette::Window, colour(cell.labelBackground));
        labelColours.setColor(QPalette::WindowText, colour(cell.labelText));
        label->setPalette(labelColours);

        DayList *list = m_lstDay[size_t(i)];
        list->setLines(cell.lines, cell.snoozed);
        list->setEnabled(cell.enabled);
        // A screen reader (and a test) finds a day's list by its date; the cells outside
        // the month hold no day.
        list->setAccessibleName(cell.enabled ? cell.tag : QStringLiteral("no day"));
        QPalette listColours = list->palette();
        for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
            listColours.setColor(group, QPalette::Base, colour(cell.listBackground));
        list->setPalette(listColours);
    }
}
