#pragma once

#include <QFont>
#include <QString>

// The font, made smaller by half points where it must be, in which the text takes at most
// `width` pixels across. The windows' places were drawn for a narrow typeface; where a
// wider one stands in, their texts stay whole.
QFont fontToFit(const QFont &font, const QString &text, int width);
// How wide the text is drawn in the font, as a control's caption.
int textWidth(const QFont &font, const QString &text);
