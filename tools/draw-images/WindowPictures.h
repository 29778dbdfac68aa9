#pragma once

#include <QColor>
#include <QImage>

// Whole-window pictures: the backgrounds of the editor and the manager, the about window.
namespace WindowPictures {

// The editor's and the manager's outer sizes.
QSize editorSize();
QSize managerSize();

// A light wash for a window behind its controls; quiet enough to read any control on it.
QImage backdrop(QSize size);
// The colour of the wash where the editor's small pictures sit, for their GIF edges.
QColor backdropMatte();

// The about window's face: the bell, the name, and a plain place for the version label.
QImage about();
// The about window's close button.
QImage aboutOk();

} // namespace WindowPictures
