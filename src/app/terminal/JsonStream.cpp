#include "JsonStream.h"

namespace {

QChar hexDigit(int value)
{
    return QLatin1Char("0123456789abcdef"[value & 0xf]);
}

void appendEscape(QString &text, char16_t unit)
{
    text += QLatin1String("\\u");
    for (int shift = 12; shift >= 0; shift -= 4)
        text += hexDigit(unit >> shift);
}

} // namespace

QString JsonStream::quoted(const QString &text)
{
    QString result;
    result.reserve(text.size() + 2);
    result += QLatin1Char('"');
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t unit = text.at(i).unicode();
        switch (unit) {
        case u'"': result += QLatin1String("\\\""); continue;
        case u'\\': result += QLatin1String("\\\\"); continue;
        case u'\b': result += QLatin1String("\\b"); continue;
        case u'\f': result += QLatin1String("\\f"); continue;
        case u'\n': result += QLatin1String("\\n"); continue;
        case u'\r': result += QLatin1String("\\r"); continue;
        case u'\t': result += QLatin1String("\\t"); continue;
        default: break;
        }
        if (unit < 0x20) {
            appendEscape(result, unit);
        } else if (QChar::isHighSurrogate(unit) && i + 1 < text.size() &&
                   QChar::isLowSurrogate(text.at(i + 1).unicode())) {
            result += text.at(i);
            result += text.at(++i);
        } else if (QChar::isSurrogate(unit)) {
            // Half a pair has no UTF-8 form: it stays readable as an escape.
            appendEscape(result, unit);
        } else {
            result += QChar(unit);
        }
    }
    result += QLatin1Char('"');
    return result;
}

void JsonStream::separate()
{
    if (m_named)
        m_named = false;
    else if (!m_first)
        m_out << ',';
    m_first = false;
}

JsonStream &JsonStream::open(char bracket)
{
    separate();
    m_out << bracket;
    m_first = true;
    return *this;
}

JsonStream &JsonStream::close(char bracket)
{
    m_out << bracket;
    m_first = false;
    return *this;
}

JsonStream &JsonStream::name(const QString &name)
{
    separate();
    m_out << quoted(name) << ':';
    m_named = true;
    return *this;
}

JsonStream &JsonStream::value(const QString &text)
{
    separate();
    m_out << quoted(text);
    return *this;
}

JsonStream &JsonStream::value(bool flag)
{
    separate();
    m_out << (flag ? "true" : "false");
    return *this;
}

JsonStream &JsonStream::value(int number)
{
    separate();
    m_out << number;
    return *this;
}

JsonStream &JsonStream::null()
{
    separate();
    m_out << "null";
    return *this;
}

JsonStream &JsonStream::value(const QStringList &texts)
{
    beginArray();
    for (const QString &text : texts)
        value(text);
    return endArray();
}
