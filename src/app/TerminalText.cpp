/*
 * Makes text printable on one terminal line: a backslash is doubled, and newline, return and tab
 * are written as \n, \r and \t. Other control characters and line or paragraph separators become
 * hex escapes.
 */
#include "TerminalText.h"

QString escapedForTerminal(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '\\': out += QLatin1String("\\\\"); continue;
        case '\n': out += QLatin1String("\\n"); continue;
        case '\r': out += QLatin1String("\\r"); continue;
        case '\t': out += QLatin1String("\\t"); continue;
        default: break;
        }
        const auto category = c.category();
        if (category == QChar::Other_Control || category == QChar::Separator_Line ||
            category == QChar::Separator_Paragraph) {
            const bool small = c.unicode() < 0x80;
            out += (small ? QLatin1String("\\x") : QLatin1String("\\u")) +
                   QString::number(c.unicode(), 16).rightJustified(small ? 2 : 4, QLatin1Char('0'));
        } else {
            out += c;
        }
    }
    return out;
}
