#pragma once

#include <QValidator>

// Keeps a line edit's text to at most `limit` characters as a reader counts them (an emoji,
// a flag or an accented letter is one, whatever its code units): typing past the limit
// adds nothing, and a longer paste keeps its first characters.
class CharacterLimit : public QValidator
{
    Q_OBJECT
public:
    CharacterLimit(int limit, QObject *parent) : QValidator(parent), m_limit(limit) {}

    State validate(QString &input, int &pos) const override;

private:
    const int m_limit;
};
