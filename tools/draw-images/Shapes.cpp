/*
 * Painting helpers that the picture files share: transparent images, a painter setup, pens,
 * gradients, Palette-based button looks, and whole drawings (a button, a calendar sheet, a note
 * card, a close tile) painted through the caller's painter in its current coordinates. The drawing
 * functions leave their last pen, brush and font on the painter; only drawCalendarSheet saves and
 * restores, around its clip, so callers set their own pen and brush before drawing more.
 * matteForGif is a last step on a finished picture, turning partial transparency into the
 * keep-or-drop pixels GIF can hold.
 */
#include "Shapes.h"

#include "Palette.h"

#include <QPainterPath>

namespace Shapes {

QImage blank(QSize size)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    // A newly made QImage's pixels are uninitialised, so it is cleared to transparent before
    // anything is drawn on it.
    image.fill(Qt::transparent);
    return image;
}

void prepare(QPainter &painter)
{
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
}

QPen outline(const QColor &colour, qreal width)
{
    return QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

QLinearGradient vertical(const QRectF &area, const QColor &top, const QColor &bottom)
{
    // Both ends share the same x, so the colour changes only with height; above and below the area
    // the end colours carry on.
    QLinearGradient fill(area.topLeft(), area.bottomLeft());
    fill.setColorAt(0.0, top);
    fill.setColorAt(1.0, bottom);
    return fill;
}

QLinearGradient gold(const QRectF &area)
{
    // Unlike vertical, this runs corner to corner, so the gold changes along the diagonal.
    QLinearGradient fill(area.topLeft(), area.bottomRight());
    fill.setColorAt(0.0, Palette::goldLight);
    fill.setColorAt(1.0, Palette::goldDark);
    return fill;
}

QFont captionFont(int pixelSize)
{
    QFont font(QStringLiteral("DejaVu Sans Condensed")); // "Cancel" must fit a 49-pixel button
    font.setPixelSize(pixelSize);
    font.setBold(true);
    // Full hinting fits the glyphs to the pixel grid, which keeps small bold captions crisp.
    font.setHintingPreference(QFont::PreferFullHinting);
    return font;
}

ButtonLook goldButton(bool lit)
{
    if (lit)
        return {QColor(0xff, 0xf6, 0xc8), QColor(0xf6, 0xc0, 0x48), Palette::brown,
                QColor(0xff, 0xc8, 0x2a)};
    // The default QColor is invalid, which tells drawButton to draw no glow.
    return {Palette::goldLight, QColor(0xe2, 0xa2, 0x32), Palette::brown, {}};
}

ButtonLook paleButton(bool lit)
{
    if (lit)
        return {Palette::paper, QColor(0xe6, 0xee, 0xfb), Palette::navy, QColor(0x5b, 0x8c, 0xe0)};
    return {QColor(0xfa, 0xfb, 0xfd), Palette::paperShade, Palette::navy, {}};
}

void drawButton(QPainter &painter, const QRectF &face, const ButtonLook &look,
                const QString &caption, int pixelSize)
{
    // A quarter of the height, at most 6: the editor's buttons have 26-pixel faces, so 6.5 is
    // capped to 6.
    const qreal radius = qMin(face.height() / 4.0, 6.0);
    if (look.glow.isValid()) {
        painter.setBrush(Qt::NoBrush);
        // A 4-pixel pen at alpha 90 and then a 2-pixel pen at alpha 200 are centred on the face's
        // edge with the radius grown by half the spread, so half of each stroke, 2 and 1 pixels,
        // lies outside the face.
        for (const auto &[spread, alpha] : {std::pair{2.0, 90}, std::pair{1.0, 200}}) {
            QColor glow = look.glow;
            glow.setAlpha(alpha);
            painter.setPen(QPen(glow, 2.0 * spread));
            painter.drawRoundedRect(face, radius + spread / 2, radius + spread / 2);
        }
    }
    // The face is filled after the glow, so the inner halves of the glow strokes are covered.
    painter.setPen(outline(look.edge));
    painter.setBrush(vertical(face, look.top, look.bottom));
    painter.drawRoundedRect(face, radius, radius);

    // A bright line under the top edge gives the face a little depth.
    painter.setPen(QPen(QColor(255, 255, 255, 170), 1.0));
    // The highlight starts and ends a radius in from the sides, so it stays clear of the rounded
    // corners.
    painter.drawLine(QPointF(face.left() + radius, face.top() + 1),
                     QPointF(face.right() - radius, face.top() + 1));

    // Without a caption the painter's font and pen are left as they were.
    if (caption.isEmpty())
        return;
    painter.setFont(captionFont(pixelSize));
    painter.setPen(Palette::navy);
    // The line box leaves more room under the capitals than above; lower it to centre them.
    painter.drawText(face.translated(0, 0.5), Qt::AlignCenter, caption);
}

void drawCalendarSheet(QPainter &painter, const QRect &sheet)
{
    const QRectF edge = QRectF(sheet).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath page;
    page.addRoundedRect(edge, 1.5, 1.5);

    painter.setPen(Qt::NoPen);
    painter.setBrush(vertical(edge, Palette::paper, Palette::paperShade));
    painter.drawPath(page);

    // The header is 30% of the height, rounded: a 16-pixel sheet gets 5 and a 14-pixel one 4.
    const int header = qRound(sheet.height() * 0.3);
    // The header is clipped to the rounded page so its square corners don't stick out; save and
    // restore keep the clip from reaching the rest of the drawing.
    painter.save();
    painter.setClipPath(page);
    painter.fillRect(QRect(sheet.left(), sheet.top(), sheet.width(), header), Palette::navy);
    painter.restore();

    painter.setPen(outline(Palette::navy));
    painter.setBrush(Qt::NoBrush);
    // The outline goes on after the header so the header does not hide it.
    painter.drawPath(page);

    // The days: cells of 2 pixels a pixel apart, as many as fit up to 5 by 3; the last row's
    // last but one is today, in gold.
    const QRect inside(sheet.left() + 1, sheet.top() + header, sheet.width() - 2,
                       sheet.height() - header - 1);
    const int cell = 2;
    const int pitch = cell + 1;
    // An 18 by 16 sheet has a 16 by 10 inside, giving min(5, 15 / 3) = 5 columns and min(3, 9 / 3)
    // = 3 rows; a 15 by 14 sheet gets 4 columns and 2 rows.
    const int columns = qMin(5, (inside.width() - 1) / pitch);
    const int rows = qMin(3, (inside.height() - 1) / pitch);
    const int left = inside.left() + (inside.width() - (columns * pitch - 1)) / 2;
    // The grid is centred in what is left; the +1 puts an odd spare pixel above the grid rather
    // than below it.
    const int top = inside.top() + (inside.height() - (rows * pitch - 1) + 1) / 2;
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            const QRect day(left + column * pitch, top + row * pitch, cell, cell);
            // With a single column no cell matches column -1, so no day turns gold; with no room
            // for a column or row nothing is drawn.
            const bool today = row == rows - 1 && column == columns - 2;
            painter.fillRect(day, today ? Palette::goldDark : Palette::rule);
        }
    }

    // Two rings that hold the sheet, over its top edge.
    for (const qreal x : {sheet.left() + sheet.width() * 0.3, sheet.left() + sheet.width() * 0.7}) {
        // Each ring is centred on a whole pixel and straddles the top edge by 2.5 each way: an
        // 18-wide sheet at x 1 gets rings at x 6 and 14.
        const QRectF ring(qRound(x) - 1.5, sheet.top() - 2.5, 3.0, 5.0);
        painter.setPen(outline(Palette::brown, 0.8));
        painter.setBrush(Palette::goldLight);
        painter.drawRoundedRect(ring, 1.0, 1.0);
    }
}

void drawNoteCard(QPainter &painter, const QRect &card, int fold, int lines)
{
    const QRectF edge = QRectF(card).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath sheet;
    sheet.moveTo(edge.topLeft());
    // The outline cuts the top right corner on a diagonal, fold pixels each way.
    sheet.lineTo(edge.right() - fold, edge.top());
    sheet.lineTo(edge.right(), edge.top() + fold);
    sheet.lineTo(edge.bottomRight());
    sheet.lineTo(edge.bottomLeft());
    sheet.closeSubpath();
    painter.setPen(outline(Palette::navy));
    painter.setBrush(vertical(edge, Palette::paper, Palette::paperShade));
    painter.drawPath(sheet);

    QPainterPath corner;
    corner.moveTo(edge.right() - fold, edge.top());
    corner.lineTo(edge.right() - fold, edge.top() + fold);
    corner.lineTo(edge.right(), edge.top() + fold);
    corner.closeSubpath();
    painter.setBrush(Palette::paperShade);
    // The fold is drawn with the same navy pen, filled a shade darker than the sheet.
    painter.drawPath(corner);

    painter.setPen(QPen(Palette::rule, 1.0));
    // The height below the fold, less 2, is split into lines + 1 gaps; a 26-pixel card with fold 6
    // and 4 lines has gaps of (25 - 6 - 2) / 5 = 3.4.
    const qreal spacing = (edge.height() - fold - 2) / (lines + 1);
    for (int line = 1; line <= lines; ++line) {
        // Each line is rounded to a whole pixel and moved half a pixel so it fills one row: the
        // first of those four lines is qRound(2.5 + 6 + 3.4) + 0.5 = 12.5.
        const qreal y = qRound(edge.top() + fold + line * spacing) + 0.5;
        // The last line stops at the card's centre; the others stop 3 pixels in from the right
        // edge.
        const qreal right = line == lines ? edge.center().x() : edge.right() - 3;
        painter.drawLine(QPointF(edge.left() + 3, y), QPointF(right, y));
    }
}

void drawCloseTile(QPainter &painter, const QRect &tile)
{
    const QRectF edge = QRectF(tile).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(outline(QColor(0x16, 0x26, 0x4a)));
    painter.setBrush(vertical(edge, QColor(0x44, 0x62, 0xa3), Palette::navy));
    painter.drawRoundedRect(edge, 2.5, 2.5);

    // The cross runs between pixel centres, so both strokes come out alike.
    const qreal inset = qRound(tile.width() * 0.3) + 0.5;
    const QRectF cross = QRectF(tile).adjusted(inset, inset, -inset, -inset);
    painter.setPen(outline(Qt::white, 1.7));
    painter.drawLine(cross.topLeft(), cross.bottomRight());
    painter.drawLine(cross.topRight(), cross.bottomLeft());
}

QImage matteForGif(const QImage &image, const QColor &behind)
{
    // Non-premultiplied pixels hold the true colour, which the blend below needs.
    QImage out = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < out.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x) {
            const QRgb pixel = line[x];
            const int alpha = qAlpha(pixel);
            // Pixels more than half transparent become fully clear.
            if (alpha < 128) {
                line[x] = qRgba(0, 0, 0, 0);
                continue;
            }
            const auto mix = [alpha](int front, int back) {
                // The colour is laid over behind by its alpha, the +127 rounding the division:
                // front 255 over 0 at alpha 128 gives (32640 + 127) / 255 = 128.
                return (front * alpha + back * (255 - alpha) + 127) / 255;
            };
            // qRgb sets alpha to 255, so every kept pixel comes out opaque.
            line[x] = qRgb(mix(qRed(pixel), behind.red()), mix(qGreen(pixel), behind.green()),
                           mix(qBlue(pixel), behind.blue()));
        }
    }
    return out;
}

} // namespace Shapes
