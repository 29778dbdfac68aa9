/*
 * Builds the alert editor's pictures on top of the editor backdrop from WindowPictures. Set and
 * Cancel are cut out of that backdrop at the place each button covers and then painted with a
 * button face, so the picture blends with the window around it. Both arrows share one drawing,
 * flipped for the down arrow; the label backdrop and the calendar picture stand alone.
 */
#include "EditorPictures.h"

#include "Palette.h"
#include "Shapes.h"
#include "WindowPictures.h"

#include <QPainterPath>

using Shapes::px;

namespace {

// 735 by 465 twips are 49 by 31 pixels.
const QSize buttonSize(px(735), px(465));

QImage buttonOnBackground(int leftTwips, const Shapes::ButtonLook &look, const QString &caption)
{
    // Every button sits at y 3690 twips (246 pixels). Set starts at 6435 twips (429 pixels) and
    // Cancel at 5490 (366).
    const QRect place(QPoint(px(leftTwips), px(3690)), buttonSize);
    QImage image = EditorPictures::background().copy(place);
    QPainter painter(&image);
    Shapes::prepare(painter);
    // The 2.5 inset keeps the two pixels drawButton wants for a lit face's glow, plus half a pixel
    // that puts the outline on pixel centres.
    Shapes::drawButton(painter, QRectF(image.rect()).adjusted(2.5, 2.5, -2.5, -2.5), look, caption);
    return image;
}

// An arrow's triangle in the middle of its 19 by 16 picture, pointing up or down.
QImage arrow(bool up)
{
    QImage image = Shapes::blank({px(285), px(240)});
    QPainter painter(&image);
    Shapes::prepare(painter);
    if (!up) {
        // Moving down by the height and scaling y by -1 maps y to 16 - y, so the tip at 3.5 lands
        // at 12.5. The gradient is set in these flipped coordinates too.
        painter.translate(0, image.height());
        painter.scale(1, -1);
    }
    QPainterPath triangle;
    triangle.moveTo(9.5, 3.5);
    triangle.lineTo(15.5, 11.5);
    triangle.lineTo(3.5, 11.5);
    triangle.closeSubpath();
    painter.setPen(Shapes::outline(Palette::brown));
    QLinearGradient fill(0, 3.5, 0, 11.5); // light towards the tip, whichever way it points
    fill.setColorAt(0.0, Palette::goldLight);
    fill.setColorAt(1.0, Palette::goldDark);
    painter.setBrush(fill);
    painter.drawPath(triangle);
    return image;
}

} // namespace

namespace EditorPictures {

QImage background()
{
    return WindowPictures::backdrop(WindowPictures::editorSize());
}

QImage setButton(bool lit)
{
    return buttonOnBackground(6435, Shapes::goldButton(lit), QStringLiteral("Set"));
}

QImage cancelButton(bool lit)
{
    return buttonOnBackground(5490, Shapes::paleButton(lit), QStringLiteral("Cancel"));
}

QImage arrowUp()
{
    return arrow(true);
}

QImage arrowDown()
{
    return arrow(false);
}

QImage labelBackdrop()
{
    // Even across, so it stretches to any label width without a seam.
    QImage image = Shapes::blank({48, px(330)});
    QPainter painter(&image);
    const QRectF area(image.rect());
    painter.fillRect(area, Shapes::vertical(area, Palette::paper, QColor(0xea, 0xef, 0xf7)));
    // QRectF(image.rect()).bottom() is the full height, 22, so this one-pixel line fills the last
    // row, 21.
    painter.fillRect(QRectF(0, area.bottom() - 1, area.width(), 1), QColor(0xdf, 0xe5, 0xf0));
    return image;
}

QImage calendar()
{
    QImage image = Shapes::blank({px(330), px(330)});
    QPainter painter(&image);
    Shapes::prepare(painter);
    // The 18 by 16 sheet starts 4 pixels down, leaving room for the rings that stand 2.5 pixels
    // above its top.
    Shapes::drawCalendarSheet(painter, QRect(2, 4, 18, 16));
    return image;
}

} // namespace EditorPictures
