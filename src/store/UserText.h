#pragma once

#include <QString>

#include <optional>

// Text as people type and read it: blanks around it are not part of it, and a character is
// what a reader counts as one (an emoji, a flag, a letter with its accent), however many
// code units it takes.
namespace UserText {

// The text without the blanks (spaces, tabs, line breaks and the other spacing
// characters) at either end.
QString trimmed(const QString &text);
// Every character trimmed() takes away, for SQL's trim(text, characters), so that a stored
// text is compared trimmed as a typed one is. Fixed: stores index titles trimmed of these.
const QString &blanks();

// The text of bytes that are UTF-8; none when they are not: other bytes cannot be held as
// typed (a replacement character would stand in for them), so they are refused.
std::optional<QString> fromUtf8(QByteArrayView bytes);

// How many characters a reader counts.
int characterCount(const QString &text);
// The first `count` characters as a reader counts them: never half of a surrogate pair, an
// accent without its letter or half of a flag.
QString firstCharacters(const QString &text, int count);

} // namespace UserText
