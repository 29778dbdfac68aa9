#pragma once

#include "MonthGridLayout.h"
#include "calendar/MonthModel.h"

#include <QWidget>
#include <array>
#include <optional>

class DayList;
class QLabel;

// The month's 42 day cells under the day names, six rows of seven from Sunday: each a date
// label above the list of the day's alerts, painted from the month model. It reports a
// press and a release on a cell with the cell's index. It takes the window's layout as
// stretched to the window's size.
//
// The cells and the day names are made when the grid is first shown or a cell is first
// asked for: a window that stays in the tray never pays for them.
class DayGrid : public QWidget
{
    Q_OBJECT
public:
    // Takes its place in the window below the toolbar.
    explicit DayGrid(QWidget *parent);

    // Lays the cells out for a window of this size, and takes the size they fill.
    void fitWindow(QSize window);
    const MonthGridLayout::Stretch &stretch() const { return m_stretch; }

    // Shows the month: at once while the grid is on the screen, else when it is next shown
    // (a hidden grid keeps only the month it has yet to show).
    void paint(const MonthModel &model);

    DayList *lstDay(int i)
    {
        build();
        return m_lstDay[size_t(i)];
    }
    QLabel *lblDate(int i)
    {
        build();
        return m_lblDate[size_t(i)];
    }

signals:
    void dayPressed(int index, Qt::MouseButton button);
    void dayReleased(int index, Qt::MouseButton button);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void paintNow(const MonthModel &model);
    // Makes the day names and the cells, once.
    void build();
    void buildHeader();
    void buildCells();
    // Places the day names and the cells as the stretch has them.
    void layOut();
    // A label's caption in its font, or a smaller one where it would not fit.
    void fitCaption(int i);
    // A place of the window's layout, in twips, as pixels within the grid.
    QRect place(const QRect &windowTwips) const;
    QColor colour(const CellColour &c) const;

    MonthGridLayout::Stretch m_stretch;
    bool m_built = false;
    std::array<QLabel *, 7> m_dayNames{};
    std::array<double, MonthModel::cellCount> m_captionPoints{}; // before fitting
    std::array<QLabel *, MonthModel::cellCount> m_lblDate{};
    std::array<DayList *, MonthModel::cellCount> m_lstDay{};
    std::optional<MonthModel> m_unshown; // painted while hidden: shown at the next showing
};
