/*
 * Paints the editor's and manager's window backgrounds, the about window's face and its OK button
 * into QImages, each starting from Shapes::blank and a painter set up by Shapes::prepare. The
 * backdrop lays an ivory-to-grey-blue vertical wash, a gold rim along the top and a faint clock
 * watermark, and backdropMatte gives the midpoint of that same colour pair. The about face stacks
 * a glow, chime arcs and the program icon around one bell centre. It then places the name, rule
 * and blurb relative to the version label's rectangle.
 */
#include "WindowPictures.h"

#include "Palette.h"
#include "ProgramIcon.h"
#include "Shapes.h"

#include <QPainterPath>
#include <QRadialGradient>

using Shapes::px;

namespace {

const QColor washTop(0xfa, 0xf7, 0xef);    // warm ivory under the title bar
const QColor washBottom(0xe7, 0xeb, 0xf2); // cool grey-blue at the foot

// Blends each channel linearly from washTop at 0 to washBottom at 1 and rounds; at 0.5 red is 250
// + (231 - 250) * 0.5 = 240.5, which qRound makes 241, and green and blue also come to 241.
QColor washAt(qreal fraction)
{
    const auto mix = [fraction](int top, int bottom) {
        return qRound(top + (bottom - top) * fraction);
    };
    return QColor(mix(washTop.red(), washBottom.red()), mix(washTop.green(), washBottom.green()),
                  mix(washTop.blue(), washBottom.blue()));
}

// A faint clock face, partly off the picture, in a corner away from the text boxes.
void drawClockWatermark(QPainter &painter, QPointF centre, qreal radius)
{
    QColor ink = Palette::navy;
    // Alpha 16 of 255 keeps the whole face faint under the window's controls.
    ink.setAlpha(16);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(ink, radius * 0.06));
    painter.drawEllipse(centre, radius, radius);
    painter.setPen(Shapes::outline(ink, radius * 0.05));
    for (int hour = 0; hour < 12; ++hour) {
        // Save and restore give each tick a fresh transform, so the 30-degree turns do not pile up
        // across the loop.
        painter.save();
        painter.translate(centre);
        painter.rotate(hour * 30.0);
        // Ticks run inward from 0.82 of the radius; hours 0, 3, 6 and 9 reach to 0.68, the rest
        // only to 0.76.
        painter.drawLine(QPointF(0, -radius * 0.82),
                         QPointF(0, -radius * (hour % 3 ? 0.76 : 0.68)));
        painter.restore();
    }
    painter.setPen(Shapes::outline(ink, radius * 0.07));
    // One hand points straight up at 0.6 of the radius, the other down and right toward (0.4, 0.2)
    // of it.
    painter.drawLine(centre, centre + QPointF(0, -radius * 0.6));
    painter.drawLine(centre, centre + QPointF(radius * 0.4, radius * 0.2));
}

// Arcs that ring out from the bell on both sides.
void drawChimeArcs(QPainter &painter, QPointF centre, qreal radius)
{
    // Each ring is 14 px further out, fainter and thinner; for the about face's radius 86 that
    // gives radii 86, 100 and 114, alpha 170, 120 and 70, and pens 4, 3.2 and 2.4.
    for (int ring = 0; ring < 3; ++ring) {
        QColor ink = Palette::goldDark;
        ink.setAlpha(170 - ring * 50);
        painter.setPen(Shapes::outline(ink, 4.0 - ring * 0.8));
        const qreal r = radius + ring * 14;
        const QRectF box(centre - QPointF(r, r), QSizeF(2 * r, 2 * r));
        // drawArc takes sixteenths of a degree counter-clockwise from three o'clock, so this spans
        // 22 to 60 degrees and the next 120 to 158, mirror images about the vertical.
        painter.drawArc(box, 16 * 22, 16 * 38);  // upper right
        painter.drawArc(box, 16 * 120, 16 * 38); // upper left
    }
}

} // namespace

namespace WindowPictures {

QSize editorSize()
{
    return {px(8295), px(4230)};
}

QSize managerSize()
{
    return {px(8205), px(4215)};
}

QImage backdrop(QSize size)
{
    QImage image = Shapes::blank(size);
    QPainter painter(&image);
    Shapes::prepare(painter);
    const QRectF area(QPointF(0, 0), size);
    painter.fillRect(area, Shapes::vertical(area, washTop, washBottom));

    // The bell's rim along the top edge.
    QLinearGradient rim(0, 0, size.width(), 0);
    rim.setColorAt(0.0, Palette::goldLight);
    rim.setColorAt(1.0, Palette::goldDark);
    // A 3 px strip whose gradient runs the full width, light gold at the left to dark gold at the
    // right.
    painter.fillRect(QRectF(0, 0, size.width(), 3), rim);

    // The centre sits at 93% of the height with a radius of 42% of it, so the lower part of the
    // circle runs off the bottom edge.
    drawClockWatermark(painter, QPointF(size.width() * 0.08, size.height() * 0.93),
                       size.height() * 0.42);
    return image;
}

QColor backdropMatte()
{
    // The midpoint of the wash pair, which main.cpp passes as the matte for every picture saved as
    // GIF.
    return washAt(0.5);
}

QImage about()
{
    const QSize size(px(6075), px(6210));
    QImage image = Shapes::blank(size);
    QPainter painter(&image);
    Shapes::prepare(painter);
    const QRectF area(QPointF(0, 0), size);
    painter.fillRect(area,
                     Shapes::vertical(area, QColor(0xfd, 0xfa, 0xf1), QColor(0xf2, 0xec, 0xdc)));

    // A warm glow behind the bell.
    const QPointF bellCentre(size.width() / 2.0, 112);
    // Pale yellow at the bell centre fades to fully transparent 120 px out; filling the whole area
    // with it leaves only that circle visible.
    QRadialGradient glow(bellCentre, 120);
    glow.setColorAt(0.0, QColor(0xff, 0xec, 0xa8, 200));
    glow.setColorAt(1.0, QColor(0xff, 0xec, 0xa8, 0));
    painter.fillRect(area, glow);

    drawChimeArcs(painter, bellCentre, 86);
    const int bell = 150;
    // Offsetting by half of 150 centres the icon on bellCentre, the same point the glow and the
    // arcs use.
    painter.drawPixmap(QPointF(bellCentre.x() - bell / 2.0, bellCentre.y() - bell / 2.0),
                       ProgramIcon::pixmap(bell));

    // The name sits on the version label's line and ends short of it.
    const QRect version(px(4500), px(3240), px(1230), px(330));
    QFont name(QStringLiteral("DejaVu Serif"));
    name.setPixelSize(40);
    name.setBold(true);
    painter.setFont(name);
    painter.setPen(Palette::navy);
    // Starts 24 px in and stops 12 px before the version rectangle; its bottom lands two pixels
    // below the version rectangle's bottom, so bottom-aligned text shares that line.
    const QRect nameBox(24, version.top() - 18, version.left() - 12 - 24, version.height() + 20);
    painter.drawText(nameBox, Qt::AlignRight | Qt::AlignBottom, QStringLiteral("Chimewell"));

    QLinearGradient rule(40, 0, size.width() - 40, 0);
    // Transparent at both ends and goldDark in the middle, so the 2 px rule fades out toward its
    // 40 px margins.
    rule.setColorAt(0.0, QColor(0xd9, 0x94, 0x1e, 0));
    rule.setColorAt(0.5, Palette::goldDark);
    rule.setColorAt(1.0, QColor(0xd9, 0x94, 0x1e, 0));
    painter.fillRect(QRectF(40, version.bottom() + 14, size.width() - 80, 2), rule);

    QFont words(QStringLiteral("DejaVu Sans"));
    words.setPixelSize(13);
    painter.setFont(words);
    painter.setPen(Palette::brown);
    painter.drawText(QRect(20, version.bottom() + 26, size.width() - 40, 44), Qt::AlignHCenter,
                     QStringLiteral("Your month on one page, and every alert\n"
                                    "rung once, in its own minute."));

    // A quiet band at the foot for the OK button.
    const QRectF foot(0, size.height() - 78, size.width(), 78);
    painter.fillRect(foot, QColor(0xec, 0xe4, 0xcf));
    painter.fillRect(QRectF(0, foot.top(), size.width(), 1), QColor(0xd8, 0xcb, 0xa8));
    return image;
}

QImage aboutOk()
{
    QImage image = Shapes::blank({80, 28});
    QPainter painter(&image);
    Shapes::prepare(painter);
    // 2.5 + 75 + 2.5 = 80 and 2.5 + 23 + 2.5 = 28, so the button sits centred with 2.5 px all
    // round.
    Shapes::drawButton(painter, QRectF(2.5, 2.5, 75, 23), Shapes::goldButton(false),
                       QStringLiteral("OK"), 12);
    return image;
}

} // namespace WindowPictures
