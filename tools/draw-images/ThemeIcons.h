#pragma once

class QDir;
class QTextStream;

// The program's icon for the desktop's icon theme, under folder as an installed theme lays
// it out: hicolor/SIZExSIZE/apps/chimewell.png at each size the desktops ask for, and
// hicolor/scalable/apps/chimewell.svg. Returns false, having said why on err, on failure.
bool writeThemeIcons(const QDir &folder, QTextStream &err);
