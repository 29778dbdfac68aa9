/*
 * Trims an over-long input to its first characters and always accepts it, keeping the cursor
 * within the shorter text.
 */
#include "CharacterLimit.h"

#include "store/UserText.h"

QValidator::State CharacterLimit::validate(QString &input, int &pos) const
{
    if (UserText::characterCount(input) > m_limit) {
        input = UserText::firstCharacters(input, m_limit);
        pos = std::min(pos, int(input.size()));
    }
    return Acceptable;
}
