/*
 * Text helpers that trim by a fixed blank list and count characters by grapheme boundaries rather
 * than code units.
 */
#include "UserText.h"

#include <QStringDecoder>
#include <QTextBoundaryFinder>

namespace UserText {

const QString &blanks()
{
    // The control characters that break or space a line, and Unicode's spaces: a fixed
    // list, because stores keep their title indexes on it (StoreVersions).
    static const QString all = QStringLiteral(
        "\t\n\v\f\r \u0085\u00a0\u1680\u2000\u2001\u2002\u2003\u2004\u2005\u2006\u2007"
        "\u2008\u2009\u200a\u2028\u2029\u202f\u205f\u3000");
    return all;
}

QString trimmed(const QString &text)
{
    const QString &blank = blanks();
    qsizetype begin = 0;
    qsizetype end = text.size();
    // Text made only of blanks, such as "\t \n", runs begin up to end and yields empty text.
    while (begin < end && blank.contains(text.at(begin)))
        ++begin;
    while (end > begin && blank.contains(text.at(end - 1)))
        --end;
    return text.mid(begin, end - begin);
}

std::optional<QString> fromUtf8(QByteArrayView bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8(bytes);
    // The stateless decoder's error flag marks invalid UTF-8 in the bytes.
    if (utf8.hasError())
        return std::nullopt;
    return text;
}

int characterCount(const QString &text)
{
    QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, text);
    int count = 0;
    // Counts boundaries after the start: empty text gives 0, and a letter followed by a combining
    // accent gives 1.
    while (characters.toNextBoundary() >= 0)
        ++count;
    return count;
}

QString firstCharacters(const QString &text, int count)
{
    QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, text);
    for (int i = 0; i < count; ++i) {
        // Text with fewer than count characters comes back whole; a count of 0 gives empty text.
        if (characters.toNextBoundary() < 0)
            return text;
    }
    return text.left(characters.position());
}

} // namespace UserText
