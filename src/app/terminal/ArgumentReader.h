#pragma once

#include <QSet>
#include <QString>
#include <QStringList>
#include <optional>

// Walks a command line: options, their values and plain words, with the same rules for the
// program and every command. An option's value is the next argument, or follows '='
// ("--data-dir=DIR"). Refuses an option given twice, and a value that is itself an option,
// so that "--data-dir --json" never makes a folder named "--json". The first refusal stops
// the walk and stays in error().
class ArgumentReader
{
public:
    enum class EmptyValue { Refused, Allowed };

    explicit ArgumentReader(const QStringList &arguments) : m_arguments(arguments) {}

    // Moves to the next argument; false at the end or after a refusal.
    bool next();
    // The argument as given.
    const QString &current() const { return m_arguments.at(m_index); }
    // The argument without the "=value" of an option written so.
    const QString &name() const { return m_name; }
    bool isOption() const { return looksLikeOption(m_name); }

    // The current option's value; `what` says what it must be ("a folder"). Empty text
    // after a refusal.
    QString value(const QString &what, EmptyValue empty = EmptyValue::Refused);
    // Takes the current option as one without a value; false after a refusal.
    bool flag();
    // Takes the current argument as the one plain word a command has: an option, or a
    // second word, is refused as unexpected.
    void takeWord(std::optional<QString> &word);
    // Refuses the current argument as an unknown option or an unexpected word.
    void refuseUnexpected();

    void refuse(const QString &message);
    const QString &error() const { return m_error; }

private:
    static bool looksLikeOption(const QString &text)
    {
        return text.size() > 1 && text.startsWith(QLatin1Char('-'));
    }
    bool firstUse();

    QStringList m_arguments;
    qsizetype m_index = -1;
    QString m_name;
    std::optional<QString> m_attachedValue; // the "=value" part
    QSet<QString> m_used;
    QString m_error;
};
