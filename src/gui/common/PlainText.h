#pragma once

#include <QString>

// A tooltip that shows text exactly as typed: Qt takes a tooltip that looks like markup
// ("<b>Fair</b>") for markup, and such a text is given to it escaped.
QString plainToolTip(const QString &text);
