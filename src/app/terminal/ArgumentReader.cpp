/*
 * next steps through the arguments one at a time, and value, flag and takeWord decide how the
 * current one is used. Every refusal goes through refuse, which keeps only the first message, and
 * next stops once a message is held.
 */
#include "ArgumentReader.h"

bool ArgumentReader::next()
{
    if (!m_error.isEmpty() || m_index + 1 >= m_arguments.size())
        return false;
    const QString &argument = m_arguments.at(++m_index);
    const qsizetype equals = argument.indexOf(QLatin1Char('='));
    // Split only when '=' comes after the name: "--date=3/1/2027" splits, while "--=x" and "-h=1"
    // stay whole names.
    if (argument.startsWith(QLatin1String("--")) && equals > 2) {
        m_name = argument.left(equals);
        m_attachedValue = argument.mid(equals + 1);
    } else {
        m_name = argument;
        m_attachedValue.reset();
    }
    return true;
}

QString ArgumentReader::value(const QString &what, EmptyValue empty)
{
    if (!firstUse())
        return {};
    std::optional<QString> value = m_attachedValue;
    // With no '=' value, the next argument is consumed, so the caller's loop skips it; a lone "-"
    // counts as a value, not an option.
    if (!value && m_index + 1 < m_arguments.size()) {
        value = m_arguments.at(++m_index);
        if (looksLikeOption(*value)) {
            refuse(QStringLiteral("%1 needs %2, not the option %3").arg(m_name, what, *value));
            return {};
        }
    }
    // An empty value is refused unless allowed: with Allowed "--title=" passes, while "--date=" is
    // refused.
    if (!value || (value->isEmpty() && empty == EmptyValue::Refused)) {
        refuse(QStringLiteral("%1 needs %2").arg(m_name, what));
        return {};
    }
    return *value;
}

bool ArgumentReader::flag()
{
    if (!firstUse())
        return false;
    if (m_attachedValue)
        refuse(QStringLiteral("%1 takes no value").arg(m_name));
    return m_error.isEmpty();
}

void ArgumentReader::takeWord(std::optional<QString> &word)
{
    if (isOption() || word)
        refuseUnexpected();
    else
        word = current();
}

void ArgumentReader::refuseUnexpected()
{
    refuse(isOption() ? QStringLiteral("unknown option: %1").arg(m_name)
                      : QStringLiteral("unexpected argument: %1").arg(current()));
}

void ArgumentReader::refuse(const QString &message)
{
    if (m_error.isEmpty())
        m_error = message;
}

bool ArgumentReader::firstUse()
{
    // Keyed by name without the value, so "--title a --title=b" is refused as well.
    if (m_used.contains(m_name)) {
        refuse(QStringLiteral("%1 is given twice").arg(m_name));
        return false;
    }
    m_used.insert(m_name);
    return true;
}
