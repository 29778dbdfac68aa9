/*
 * Writes compact JSON piece by piece into a pending buffer. The buffer goes to the QTextStream
 * once it reaches flushSize, or when the outermost value closes. Each value and each opening
 * bracket first calls separate, which puts a comma between siblings unless a name was just
 * written. open and close track the depth and whether the container is still empty. Callers must
 * pair each begin with its end and give name before each value inside an object.
 */
#include "JsonStream.h"

#include <algorithm>

namespace {

QChar hexDigit(int value)
{
    // The mask keeps the low four bits, so any value picks one of the sixteen digits.
    return QLatin1Char("0123456789abcdef"[value & 0xf]);
}

void appendEscape(QString &text, char16_t unit)
{
    text += QLatin1String("\\u");
    for (int shift = 12; shift >= 0; shift -= 4)
        text += hexDigit(unit >> shift);
}

} // namespace

void JsonStream::appendQuoted(QString &out, QStringView text)
{
    const auto plainUnit = [](char16_t unit) {
        return unit >= 0x20 && unit != u'"' && unit != u'\\' && !QChar::isSurrogate(unit);
    };
    // When no unit needs an escape, a single resize and copy write the whole string.
    if (std::all_of(text.begin(), text.end(), [&](QChar c) { return plainUnit(c.unicode()); })) {
        // Titles and dates seldom need an escape: copied in one piece.
        const qsizetype at = out.size();
        out.resize(at + text.size() + 2);
        QChar *const to = out.data() + at;
        to[0] = QLatin1Char('"');
        std::copy(text.begin(), text.end(), to + 1);
        to[text.size() + 1] = QLatin1Char('"');
        return;
    }
    out.reserve(out.size() + text.size() + 2);
    out += QLatin1Char('"');
    // Runs of characters that need no escape go in whole.
    qsizetype plain = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t unit = text[i].unicode();
        if (plainUnit(unit))
            continue;
        // A high surrogate followed by a low one is a valid pair and stays in the plain run; ++i
        // skips the low half as well.
        if (QChar::isHighSurrogate(unit) && i + 1 < text.size() &&
            QChar::isLowSurrogate(text[i + 1].unicode())) {
            ++i;
            continue;
        }
        // The plain run before this unit goes out whole, and the run restarts after it. For a,
        // newline, b: at i=1 "a" goes out, then \n, plain becomes 2, and "b" is added after the
        // loop.
        out += text.sliced(plain, i - plain);
        plain = i + 1;
        switch (unit) {
        case u'"': out += QLatin1String("\\\""); break;
        case u'\\': out += QLatin1String("\\\\"); break;
        case u'\b': out += QLatin1String("\\b"); break;
        case u'\f': out += QLatin1String("\\f"); break;
        case u'\n': out += QLatin1String("\\n"); break;
        case u'\r': out += QLatin1String("\\r"); break;
        case u'\t': out += QLatin1String("\\t"); break;
        default:
            // A control character, or half a surrogate pair, which has no UTF-8 form: it
            // stays readable as an escape.
            appendEscape(out, unit);
        }
    }
    out += text.sliced(plain);
    out += QLatin1Char('"');
}

void JsonStream::flush()
{
    m_out << m_pending;
    m_pending.resize(0); // keeps the block for the next rows
}

void JsonStream::written()
{
    // Whole rows go to the stream in blocks, and the document as soon as it is complete.
    if (m_depth == 0 || m_pending.size() >= flushSize)
        flush();
}

void JsonStream::separate()
{
    // A value right after its name takes no comma; otherwise each item after the first in its
    // container does.
    if (m_named)
        m_named = false;
    else if (!m_first)
        m_pending += QLatin1Char(',');
    m_first = false;
}

JsonStream &JsonStream::open(char bracket)
{
    separate();
    m_pending += QLatin1Char(bracket);
    // A new container starts empty, so its first item gets no comma.
    m_first = true;
    ++m_depth;
    return *this;
}

JsonStream &JsonStream::close(char bracket)
{
    m_pending += QLatin1Char(bracket);
    // The closed container is itself an item of its parent, so its next sibling needs a comma.
    m_first = false;
    --m_depth;
    // When this closes the outermost value, the depth is 0 and the whole document is flushed.
    written();
    return *this;
}

JsonStream &JsonStream::name(const QString &name)
{
    separate();
    appendQuoted(m_pending, name);
    m_pending += QLatin1Char(':');
    m_named = true;
    return *this;
}

JsonStream &JsonStream::value(const QString &text)
{
    separate();
    appendQuoted(m_pending, text);
    written();
    return *this;
}

JsonStream &JsonStream::value(bool flag)
{
    separate();
    m_pending += flag ? QLatin1String("true") : QLatin1String("false");
    written();
    return *this;
}

JsonStream &JsonStream::value(int number)
{
    separate();
    m_pending += QString::number(number);
    written();
    return *this;
}

JsonStream &JsonStream::null()
{
    separate();
    m_pending += QLatin1String("null");
    written();
    return *this;
}

JsonStream &JsonStream::value(const QStringList &texts)
{
    // Each element goes through value, so it gets the same quoting and commas as any other string.
    beginArray();
    for (const QString &text : texts)
        value(text);
    return endArray();
}
