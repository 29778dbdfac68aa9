/*
 * Walks the text grapheme by grapheme, counting non-blank graphemes since the last space or
 * existing U+200B, and inserts a U+200B before the one that would push the run past run.
 */
#include "WrappableText.h"

#include <QTextBoundaryFinder>

QString wrappableText(const QString &text, int run)
{
    constexpr QChar breakOpportunity(0x200B);
    QString out;
    out.reserve(text.size() + text.size() / run);
    QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, text);
    int sinceBlank = 0;
    for (qsizetype from = 0; from < text.size();) {
        const qsizetype to = characters.toNextBoundary();
        const QStringView character = QStringView(text).mid(from, to - from);
        if (character.front().isSpace() || character.front() == breakOpportunity) {
            sinceBlank = 0;
        } else if (++sinceBlank > run) {
            out += breakOpportunity;
            sinceBlank = 1;
        }
        out += character;
        from = to;
    }
    return out;
}
