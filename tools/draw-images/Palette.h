#pragma once

#include <QColor>

// The program icon's colours, shared by every picture so they read as one family.
namespace Palette {

inline const QColor goldLight{0xff, 0xe0, 0x7a};
inline const QColor goldDark{0xd9, 0x94, 0x1e};
inline const QColor brown{0x6b, 0x40, 0x0a}; // outline of everything gold
inline const QColor navy{0x24, 0x3b, 0x6b};  // outline and ink of everything else

inline const QColor paper{0xff, 0xff, 0xff};
inline const QColor paperShade{0xdc, 0xe4, 0xf1}; // the cool lower end of paper and faces
inline const QColor rule{0x9a, 0xa9, 0xc4};       // text lines on paper

} // namespace Palette
