#pragma once

#include <QImage>

// The calendar window's toolbar pictures, 24 by 24 on a transparent ground.
namespace ToolbarPictures {

QImage newAlert();
QImage manager();
QImage home();
QImage scroll();
QImage previous();
QImage next();
QImage print();
QImage logo();

} // namespace ToolbarPictures
