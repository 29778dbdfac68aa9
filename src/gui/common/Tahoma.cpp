#include "Tahoma.h"

#include <QStringList>

QFont tahoma(double pointSize, bool bold)
{
    QFont font;
    font.setFamilies(
        QStringList{QStringLiteral("Tahoma"), QStringLiteral("DejaVu Sans Condensed")});
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(pointSize);
    font.setBold(bold);
    return font;
}
