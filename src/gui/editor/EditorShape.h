#pragma once

#include <QPen>
#include <QWidget>

// A shape drawn on a window: a filled rectangle, its corners rounded or not, with a border
// that may be hidden. It takes no mouse events: they go to whatever lies under it.
class EditorShape : public QWidget
{
    Q_OBJECT
public:
    EditorShape(qreal cornerRadius, QWidget *parent);

    // A solid fill, or lines of `colour` in `pattern` over `background`.
    void setFill(const QColor &colour, Qt::BrushStyle pattern = Qt::SolidPattern,
                 const QColor &background = QColor());
    // Qt::NoPen draws none.
    void setBorder(const QPen &pen);

    QColor fillColour() const { return m_fill.color(); }
    Qt::BrushStyle fillPattern() const { return m_fill.style(); }
    const QPen &border() const { return m_border; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    qreal m_radius;
    QBrush m_fill;
    QColor m_background;
    QPen m_border{Qt::NoPen};
};
