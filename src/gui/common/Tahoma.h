#pragma once

#include <QFont>

// The windows' typeface at a size in points; any sans serif where Tahoma is missing.
QFont tahoma(double pointSize, bool bold = false);
