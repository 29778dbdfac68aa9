/*
 * Paints the toolbar's 24-pixel pictures from the Shapes helpers and Palette colours, each call a
 * fresh transparent image. The calendar sheet is shared by Home and Scroll, the note card comes
 * from Shapes, and Previous and Next are one arrow drawing, mirrored for Next. The logo is the
 * program icon at toolbar size.
 */
#include "ToolbarPictures.h"

#include "Palette.h"
#include "ProgramIcon.h"
#include "Shapes.h"

#include <QPainterPath>

namespace {

constexpr int side = 24;

// A gold coin with a navy plus: "add".
void drawPlusBadge(QPainter &painter, QPointF centre, qreal radius)
{
    painter.setPen(Shapes::outline(Palette::brown));
    // The gradient's box is the coin's bounding square, so the gold runs across the coin's
    // diagonal.
    painter.setBrush(
        Shapes::gold(QRectF(centre - QPointF(radius, radius), QSizeF(2 * radius, 2 * radius))));
    painter.drawEllipse(centre, radius, radius);
    painter.setPen(Shapes::outline(Palette::navy, 2.0));
    // Each arm reaches half the radius from the centre: 2.75 pixels for the 5.5 coin of New Alert.
    const qreal arm = radius * 0.5;
    painter.drawLine(centre - QPointF(arm, 0), centre + QPointF(arm, 0));
    painter.drawLine(centre - QPointF(0, arm), centre + QPointF(0, arm));
}

// A block arrow pointing left; the right-pointing one is its mirror.
QImage arrow(bool right)
{
    QImage image = Shapes::blank({side, side});
    QPainter painter(&image);
    Shapes::prepare(painter);
    if (right) {
        // Moving right by 24 and scaling x by -1 maps x to 24 - x, so the tip at 3.5 lands at
        // 20.5.
        painter.translate(side, 0);
        painter.scale(-1, 1);
    }
    QPainterPath shape;
    // The tip is at (3.5, 12); the head runs back to x 12.5 and the 7-pixel shaft (8.5 to 15.5)
    // runs on to x 20.5.
    shape.moveTo(3.5, 12);
    shape.lineTo(12.5, 3.5);
    shape.lineTo(12.5, 8.5);
    shape.lineTo(20.5, 8.5);
    shape.lineTo(20.5, 15.5);
    shape.lineTo(12.5, 15.5);
    shape.lineTo(12.5, 20.5);
    shape.closeSubpath();
    painter.setPen(Shapes::outline(Palette::brown, 1.2));
    painter.setBrush(Shapes::gold(QRectF(3, 3, 18, 18)));
    painter.drawPath(shape);
    return image;
}

} // namespace

namespace ToolbarPictures {

QImage newAlert()
{
    QImage image = Shapes::blank({side, side});
    QPainter painter(&image);
    Shapes::prepare(painter);
    Shapes::drawNoteCard(painter, QRect(3, 1, 15, 19), 5, 3);
    // The coin goes on last, over the card's lower right corner.
    drawPlusBadge(painter, QPointF(17, 17), 5.5);
    return image;
}

QImage manager()
{
    QImage image = Shapes::blank({side, side});
    QPainter painter(&image);
    Shapes::prepare(painter);
    const QRectF board(2.5, 2.5, 19, 19);
    painter.setPen(Shapes::outline(Palette::navy));
    painter.setBrush(Shapes::vertical(board, Palette::paper, Palette::paperShade));
    painter.drawRoundedRect(board, 2, 2);
    for (int row = 0; row < 4; ++row) {
        // Four rows 4 pixels apart, at 6.5, 10.5, 14.5 and 18.5, each a gold dot and a line; odd
        // rows end shorter, at 15 rather than 18.5.
        const qreal y = 6.5 + row * 4;
        painter.setPen(Shapes::outline(Palette::brown, 0.8));
        painter.setBrush(Palette::goldLight);
        painter.drawEllipse(QPointF(6.5, y), 1.6, 1.6);
        painter.setPen(Shapes::outline(Palette::navy, 1.4));
        painter.drawLine(QPointF(10, y), QPointF(row % 2 ? 15 : 18.5, y));
    }
    return image;
}

QImage home()
{
    QImage image = Shapes::blank({side, side});
    QPainter painter(&image);
    Shapes::prepare(painter);
    Shapes::drawCalendarSheet(painter, QRect(1, 3, 18, 16));
    // The icon's clock face in the corner: back to now.
    const QPointF centre(17, 17);
    painter.setPen(Shapes::outline(Palette::navy, 1.3));
    painter.setBrush(Palette::paper);
    // The face covers the sheet's lower right corner; one hand points straight up and the other
    // down and to the right.
    painter.drawEllipse(centre, 5.5, 5.5);
    painter.setPen(Shapes::outline(Palette::navy, 1.4));
    painter.drawLine(centre, centre + QPointF(0, -3.5));
    painter.drawLine(centre, centre + QPointF(2.5, 1));
    return image;
}

QImage scroll()
{
    QImage image = Shapes::blank({side, side});
    QPainter painter(&image);
    Shapes::prepare(painter);
    // Pages stacked behind the month: one step at a time, a month or a year.
    for (const int back : {2, 1}) {
        // The farthest page goes first so nearer ones overlap it: the page two steps back sits at
        // (8.5, 1.5) and the one a step back at (5.5, 3.5), with the sheet drawn last at the
        // front.
        const QRectF page(2.5 + 3 * back, 5.5 - 2 * back, 15, 15);
        painter.setPen(Shapes::outline(Palette::navy));
        painter.setBrush(back == 2 ? Palette::paperShade : QColor(0xee, 0xf2, 0xf8));
        painter.drawRoundedRect(page, 1.5, 1.5);
    }
    Shapes::drawCalendarSheet(painter, QRect(2, 8, 15, 14));
    return image;
}

QImage previous()
{
    return arrow(false);
}

QImage next()
{
    return arrow(true);
}

QImage print()
{
    QImage image = Shapes::blank({side, side});
    QPainter painter(&image);
    Shapes::prepare(painter);
    // The sheet waiting in the printer.
    painter.setPen(Shapes::outline(Palette::navy));
    painter.setBrush(Palette::paper);
    // The waiting sheet is drawn first so the printer's body, from y 8.5, covers its lower part.
    painter.drawRect(QRectF(6.5, 2.5, 11, 8));

    const QRectF body(1.5, 8.5, 21, 9);
    painter.setBrush(Shapes::vertical(body, QColor(0xf2, 0xf4, 0xf8), QColor(0xa9, 0xb5, 0xcb)));
    painter.drawRoundedRect(body, 2, 2);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Palette::goldDark);
    // With no pen the dot is only a fill.
    painter.drawEllipse(QPointF(18.5, 11.5), 1.3, 1.3);

    // The printed sheet coming out, with two lines on it.
    painter.setPen(Shapes::outline(Palette::navy));
    painter.setBrush(Palette::paper);
    // The sheet coming out is drawn after the body and reaches over its lower edge, from y 14.5 to
    // 21.5.
    painter.drawRect(QRectF(5.5, 14.5, 13, 7));
    painter.setPen(QPen(Palette::rule, 1.0));
    painter.drawLine(QPointF(8, 17.5), QPointF(16, 17.5));
    painter.drawLine(QPointF(8, 19.5), QPointF(13, 19.5));
    return image;
}

QImage logo()
{
    return ProgramIcon::pixmap(side).toImage();
}

} // namespace ToolbarPictures
