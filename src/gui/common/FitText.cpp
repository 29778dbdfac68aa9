/*
 * Shrinks a font by half points until its text fits the width, using the same caption measure for
 * every step.
 */
#include "FitText.h"

#include <QFontMetrics>

namespace {

constexpr qreal smallestPointSize = 6;

} // namespace

QFont fontToFit(const QFont &font, const QString &text, int width)
{
    QFont fitted = font;
    // Stops at 6 points even when the text is still too wide, so a long text may overflow.
    while (textWidth(fitted, text) > width && fitted.pointSizeF() > smallestPointSize)
        fitted.setPointSizeF(fitted.pointSizeF() - 0.5);
    return fitted;
}

int textWidth(const QFont &font, const QString &text)
{
    // With mnemonics shown, the ampersand of "&Save" is not counted in the width.
    return QFontMetrics(font).size(Qt::TextShowMnemonic, text).width();
}
