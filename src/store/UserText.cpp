#include "UserText.h"

#include <QTextBoundaryFinder>

namespace UserText {

QString trimmed(const QString &text)
{
    return text.trimmed();
}

const QString &blanks()
{
    static const QString all = [] {
        QString found;
        for (char32_t c = 0; c <= 0xFFFF; ++c) {
            if (QChar::isSpace(c))
                found += QChar(c);
        }
        return found;
    }();
    return all;
}

int characterCount(const QString &text)
{
    QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, text);
    int count = 0;
    while (characters.toNextBoundary() >= 0)
        ++count;
    return count;
}

QString firstCharacters(const QString &text, int count)
{
    QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, text);
    for (int i = 0; i < count; ++i) {
        if (characters.toNextBoundary() < 0)
            return text;
    }
    return text.left(characters.position());
}

} // namespace UserText
