#pragma once

#include <QPoint>
#include <QRect>

// Window layouts are measured in twips, 15 to the pixel.
constexpr int px(int twips)
{
    return (twips + 7) / 15;
}

inline QRect px(const QRect &twips)
{
    return QRect(px(twips.x()), px(twips.y()), px(twips.width()), px(twips.height()));
}

inline QPoint px(QPoint twips)
{
    return QPoint(px(twips.x()), px(twips.y()));
}
