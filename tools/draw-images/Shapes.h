#pragma once

#include <QColor>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QRectF>
#include <QString>

// Painting pieces that several pictures share.
namespace Shapes {

// Window sizes and places are given in twips; pictures are drawn in pixels.
constexpr int px(int twips)
{
    return twips / 15;
}

// A transparent picture of the given size.
QImage blank(QSize size);
// Antialiased shapes and text, as every picture wants them.
void prepare(QPainter &painter);

QPen outline(const QColor &colour, qreal width = 1.0);
QLinearGradient vertical(const QRectF &area, const QColor &top, const QColor &bottom);
// The bell's gold, light at the top left and deep at the bottom right.
QLinearGradient gold(const QRectF &area);
QFont captionFont(int pixelSize);

// A rounded push-button face with a centred caption; a lit face gets a glow around it, so
// the face keeps two pixels free on every side for the glow.
struct ButtonLook {
    QColor top;
    QColor bottom;
    QColor edge;
    QColor glow; // invalid: not lit
};
ButtonLook goldButton(bool lit);
ButtonLook paleButton(bool lit);
void drawButton(QPainter &painter, const QRectF &face, const ButtonLook &look,
                const QString &caption = {}, int pixelSize = 11);

// A wall-calendar sheet: navy header, two gold rings, a grid of days, one of them gold.
void drawCalendarSheet(QPainter &painter, const QRect &sheet);
// A sheet of note paper with a folded corner and lines of text.
void drawNoteCard(QPainter &painter, const QRect &card, int fold, int lines);
// A navy tile with a white cross, the close button of small windows.
void drawCloseTile(QPainter &painter, const QRect &tile);

// GIF keeps a pixel or drops it: edge pixels are laid on the colour the picture will sit
// on, and what is more than half transparent is dropped.
QImage matteForGif(const QImage &image, const QColor &behind);

} // namespace Shapes
