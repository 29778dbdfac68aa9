/*
 * Draws the program's picture with painter paths on a 64-unit grid and offers it three ways:
 * painted into any painter, as a pixmap of a given side, or as a QIcon. pixmap() prepares a
 * transparent antialiased image and hands it to paint(), which scales the grid to the side and
 * draws the bell first and the clock face after it, so the face lies on top. The icon's engine
 * calls ProgramIcon::pixmap for each side it has not drawn yet, keeps the result in a map keyed by
 * side, and serves that side from the map afterwards.
 */
#include "ProgramIcon.h"

#include <QIconEngine>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <map>

namespace {

// Drawn on a 64 by 64 grid and scaled to the size asked for.
constexpr qreal grid = 64.0;

// The bell's outline: the flared body as one closed curve from the left lip over the crown to the
// right lip, plus a rounded rim across the bottom; simplified() merges the two into one outline,
// so the stroke draws no line where the rim crosses the body.
QPainterPath bellBody()
{
    QPainterPath body;
    body.setFillRule(Qt::WindingFill); // the rim overlaps the body and must merge with it
    body.moveTo(8, 50);
    body.cubicTo(13, 45, 14, 38, 14, 29);
    body.cubicTo(14, 16, 22, 9, 32, 9);
    body.cubicTo(42, 9, 50, 16, 50, 29);
    body.cubicTo(50, 38, 51, 45, 56, 50);
    body.closeSubpath();
    body.addRoundedRect(QRectF(6, 47, 52, 7), 3.5, 3.5);
    return body.simplified();
}

// The clapper and the ring are drawn before the body, so the body's fill covers their inner parts:
// the clapper (y 52 to 62) shows only below the rim, and the ring (y 3 to 11) only above the crown
// at y 9.
void drawBell(QPainter &painter)
{
    const QColor outline(0x6b, 0x40, 0x0a);
    painter.setPen(QPen(outline, 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));

    painter.setBrush(QColor(0xc8, 0x8a, 0x1a));
    painter.drawEllipse(QPointF(32, 57), 5, 5); // the clapper
    painter.drawEllipse(QPointF(32, 7), 4, 4);  // the ring on top

    QLinearGradient gold(QPointF(10, 10), QPointF(54, 54));
    gold.setColorAt(0.0, QColor(0xff, 0xe0, 0x7a));
    gold.setColorAt(1.0, QColor(0xd9, 0x94, 0x1e));
    painter.setBrush(gold);
    painter.drawPath(bellBody());
}

void drawClockFace(QPainter &painter)
{
    // The face, 12 units in radius round (32, 31), spans x 20 to 44 and so stays inside the body,
    // which is 14 to 50 wide at that height.
    const QPointF centre(32, 31);
    painter.setPen(QPen(QColor(0x24, 0x3b, 0x6b), 2.0));
    painter.setBrush(Qt::white);
    painter.drawEllipse(centre, 12, 12);

    painter.setPen(QPen(QColor(0x24, 0x3b, 0x6b), 2.5, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(centre, QPointF(32, 23)); // minute hand on the hour
    painter.drawLine(centre, QPointF(38, 34)); // hour hand past four
}

// Draws each size the first time it is asked for, and only that size: the tray wants one,
// a window a few, and only when it is first shown.
class ProgramIconEngine final : public QIconEngine
{
public:
    QPixmap pixmap(const QSize &size, QIcon::Mode, QIcon::State) override
    {
        // A request that is not square gets the square picture of its shorter side: 48 by 32 gives
        // 32.
        const int side = std::min(size.width(), size.height());
        if (side <= 0)
            return {};
        // operator[] inserts an empty pixmap for a side not seen before, which isNull() marks as
        // not drawn yet; the reference lets the drawn picture go straight into the map.
        QPixmap &drawn = m_drawn[side];
        if (drawn.isNull())
            drawn = ProgramIcon::pixmap(side);
        return drawn;
    }
    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override
    {
        // Pixels are asked for at the device's ratio and the pixmap is then marked with it: a 32
        // by 32 rect on a ratio-2 screen draws a 64-pixel picture that covers 32 logical pixels,
        // centred in the rect.
        const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
        QPixmap picture = pixmap(rect.size() * ratio, mode, state);
        picture.setDevicePixelRatio(ratio);
        QRect target(QPoint(), picture.deviceIndependentSize().toSize());
        target.moveCenter(rect.center());
        painter->drawPixmap(target, picture);
    }
    QSize actualSize(const QSize &size, QIcon::Mode, QIcon::State) override
    {
        const int side = std::min(size.width(), size.height());
        return {side, side};
    }
    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override
    {
        QList<QSize> sizes;
        for (const int side : ProgramIcon::sizes)
            sizes.append(QSize(side, side));
        return sizes;
    }
    QString key() const override { return QStringLiteral("ChimewellProgramIcon"); }
    // The clone starts with a copy of the map, so it keeps every side drawn so far.
    QIconEngine *clone() const override { return new ProgramIconEngine(*this); }

private:
    std::map<int, QPixmap> m_drawn;
};

} // namespace

QIcon ProgramIcon::icon()
{
    return QIcon(new ProgramIconEngine);
}

QPixmap ProgramIcon::pixmap(int side)
{
    // Premultiplied ARGB filled with transparent keeps everything outside the bell see-through;
    // painter.end() finishes the drawing before the image becomes a pixmap.
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    paint(painter, side);
    painter.end();
    return QPixmap::fromImage(image);
}

void ProgramIcon::paint(QPainter &painter, qreal side)
{
    // save() and restore() keep the scale out of the caller's painter; side 16 scales the grid by
    // 0.25, side 128 by 2.
    painter.save();
    painter.scale(side / grid, side / grid);
    drawBell(painter);
    drawClockFace(painter);
    painter.restore();
}
