/*
 * Draws the pictures of the alert frame, the pop-up and the manager from the shared Shapes helpers
 * and Palette colours, each call painting a fresh transparent image of its own size. Both close
 * pictures go through one helper that centres a close tile in the picture. Delete and Modify are
 * drawn on 32-pixel squares in pixel coordinates, where the half-pixel positions put one-pixel
 * strokes on pixel centres so they stay sharp. No state is shared between the functions.
 */
#include "AlertPictures.h"

#include "Palette.h"
#include "Shapes.h"

#include <QPainterPath>

using Shapes::px;

namespace {

constexpr int side = 32;

QImage closePicture(QSize size)
{
    QImage image = Shapes::blank(size);
    QPainter painter(&image);
    Shapes::prepare(painter);
    // The tile is the smaller side less 2, sitting a pixel below the top. For the 19 by 16 frame
    // picture it is 14 wide at x (19 - 14) / 2 = 2; for the 16 by 16 pop-up picture it sits at x
    // 1.
    const int tile = qMin(size.width(), size.height()) - 2;
    Shapes::drawCloseTile(painter, QRect((size.width() - tile) / 2, 1, tile, tile));
    return image;
}

} // namespace

namespace AlertPictures {

QImage frameClose()
{
    // 285 by 240 twips come out as 19 by 16 pixels.
    return closePicture({px(285), px(240)});
}

QImage popupClose()
{
    return closePicture({px(240), px(240)});
}

QImage deleteAlert()
{
    QImage image = Shapes::blank({side, side});
    QPainter painter(&image);
    Shapes::prepare(painter);

    // A bin: tapered body with ribs, a lid with a handle.
    QPainterPath body;
    // The body narrows from 17 pixels at the top (7.5 to 24.5) to 13 at the bottom (9.5 to 22.5).
    body.moveTo(7.5, 10.5);
    body.lineTo(24.5, 10.5);
    body.lineTo(22.5, 28.5);
    body.lineTo(9.5, 28.5);
    body.closeSubpath();
    painter.setPen(Shapes::outline(Palette::navy, 1.4));
    painter.setBrush(
        Shapes::vertical(QRectF(7, 10, 18, 19), Palette::paper, QColor(0xb9, 0xc6, 0xdd)));
    painter.drawPath(body);
    painter.setPen(Shapes::outline(QColor(0x6d, 0x80, 0xa8), 1.2));
    // Each rib leans with the taper: its end moves out by a tenth of its distance from 16, so the
    // outer ribs end 0.35 further out and the middle one stays upright.
    for (const qreal x : {12.5, 16.0, 19.5})
        painter.drawLine(QPointF(x, 13.5), QPointF(x + (x - 16.0) * 0.1, 25.5));

    painter.setPen(Shapes::outline(Palette::navy, 1.4));
    painter.setBrush(Palette::paperShade);
    // The handle goes first so the lid, which starts at y 6.5, covers the handle's lower pixel.
    painter.drawRoundedRect(QRectF(12.5, 3.5, 7, 4), 1.5, 1.5);
    painter.setBrush(Shapes::vertical(QRectF(5, 6, 22, 4), Palette::paper, Palette::paperShade));
    painter.drawRoundedRect(QRectF(5.5, 6.5, 21, 4), 1.5, 1.5);
    return image;
}

QImage modifyAlert()
{
    QImage image = Shapes::blank({side, side});
    QPainter painter(&image);
    Shapes::prepare(painter);
    // The card leaves the right and lower part of the square free for the pencil.
    Shapes::drawNoteCard(painter, QRect(3, 2, 20, 26), 6, 4);

    // A gold pencil across the note, its point at the bottom left.
    painter.translate(19, 17);
    // After moving the origin to (19, 17), a turn of -45 degrees sends the local x axis up and to
    // the right, so negative x, where the point is drawn, lies towards the bottom left.
    painter.rotate(-45);
    // Half the pencil's thickness; the body runs along x from -11 to 9.
    const qreal half = 3.0;
    QPainterPath pencil;
    pencil.moveTo(-11, -half);
    pencil.lineTo(9, -half);
    pencil.lineTo(9, half);
    pencil.lineTo(-11, half);
    pencil.closeSubpath();
    painter.setPen(Shapes::outline(Palette::brown, 1.2));
    painter.setBrush(Shapes::gold(QRectF(-11, -half, 20, 2 * half)));
    painter.drawPath(pencil);

    QPainterPath wood;
    wood.moveTo(-11, -half);
    wood.lineTo(-17, 0);
    wood.lineTo(-11, half);
    wood.closeSubpath();
    painter.setBrush(QColor(0xf6, 0xdf, 0xb0));
    painter.drawPath(wood);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Palette::navy);
    // The lead's base at -14.6 is 2.4 from the tip, and the wood cone there is 3 * 2.4 / 6 = 1.2
    // high on each side, so the lead's sides lie on the wood's sides.
    QPainterPath lead;
    lead.moveTo(-14.6, -1.2);
    lead.lineTo(-17, 0);
    lead.lineTo(-14.6, 1.2);
    lead.closeSubpath();
    painter.drawPath(lead);

    painter.setPen(Shapes::outline(Palette::navy, 1.2));
    painter.setBrush(QColor(0x44, 0x62, 0xa3));
    // The rounded end piece from x 9 to 13 is drawn last so it covers the body's end.
    painter.drawRoundedRect(QRectF(9, -half, 4, 2 * half), 1.2, 1.2);
    return image;
}

QImage clearExpired()
{
    // 1140 by 285 twips make a 76 by 19 pixel face.
    QImage image = Shapes::blank({px(1140), px(285)});
    QPainter painter(&image);
    Shapes::prepare(painter);
    // The half-pixel inset puts the one-pixel outline on the centres of the border pixels.
    const QRectF face = QRectF(image.rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(Shapes::outline(QColor(0xb0, 0x7c, 0x2a)));
    painter.setBrush(Shapes::vertical(face, QColor(0xff, 0xfb, 0xee), QColor(0xf4, 0xdc, 0xa0)));
    painter.drawRoundedRect(face, 4, 4);
    // The translucent highlight stops 4 pixels short of each end, which keeps it inside the
    // corners of radius 4.
    painter.setPen(QPen(QColor(255, 255, 255, 190), 1.0));
    painter.drawLine(QPointF(4, 1.5), QPointF(face.right() - 4, 1.5));
    return image;
}

} // namespace AlertPictures
