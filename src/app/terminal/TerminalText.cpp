#include "TerminalText.h"

namespace {

// The marks, embeddings, overrides and isolates of the bidirectional text rules: raw, they
// can make a line read as another (a title shown backwards, a path turned round).
bool turnsTheDirection(QChar c)
{
    const char16_t u = c.unicode();
    return u == 0x061C || u == 0x200E || u == 0x200F || (u >= 0x202A && u <= 0x202E) ||
           (u >= 0x2066 && u <= 0x2069);
}

} // namespace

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
            category == QChar::Separator_Paragraph || turnsTheDirection(c)) {
            const bool small = c.unicode() < 0x80;
            out += (small ? QLatin1String("\\x") : QLatin1String("\\u")) +
                   QString::number(c.unicode(), 16).rightJustified(small ? 2 : 4, QLatin1Char('0'));
        } else {
            out += c;
        }
    }
    return out;
}
