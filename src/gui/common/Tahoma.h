#pragma once

#include <QFont>

// The windows' typeface at a size in points. Where Tahoma is missing, DejaVu Sans
// Condensed stands in (its letters are about as wide, so the captions fit the places the
// windows give them), else any sans serif.
QFont tahoma(double pointSize, bool bold = false);
