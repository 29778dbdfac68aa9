/*
 * Replaces the selection fill in each colour group with what nearestStandingOut gives for it
 * against that group's selected-text colour at textContrast; every other role stays as passed in.
 */
#include "ReadablePalette.h"

#include "Contrast.h"

QPalette readablePalette(QPalette palette)
{
    for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        const QColor text = palette.color(group, QPalette::HighlightedText);
        palette.setColor(group, QPalette::Highlight,
                         nearestStandingOut(palette.color(group, QPalette::Highlight), text,
                                            textContrast));
    }
    return palette;
}
