#pragma once

#include <QPalette>

// The palette the program's windows are drawn with: the style's own, with a selection whose
// fill stands far enough from its text to be read (white on the style's light blue does
// not).
QPalette readablePalette(QPalette palette);
