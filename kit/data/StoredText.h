#pragma once
// The database keeps its text in TIS-620: ASCII and Thai letters, nothing else. Word processors
// put in a few typographic characters (curly quotes, dashes, the ellipsis, bullets, no-break and
// zero-width spaces) that look like plain ones; the editors turn those into the plain ones as
// they are typed or pasted. Any other character TIS-620 cannot hold is refused before a row is
// written, with a message that names the field and the character.
#include <QString>

namespace kit::storedtext {

// The text with the typographic characters above turned into plain ones (“ ” → ", ‘ ’ → ',
// … → ..., – — → -, • → -, no-break space → space, zero-width space and BOM removed).
QString plainTypography(const QString& text);

// Whether the database can store the character (a code point).
bool storable(char32_t codePoint);

// The first character of text that cannot be stored, as its code point; 0 when all can.
char32_t firstUnstorable(const QString& text);

// The character for a message: itself in quotes and its code ("😀" (U+1F600)); an invisible
// character by its code only.
QString describe(char32_t codePoint);

// The message refusing the character in the named field (Thai).
QString refusal(const QString& fieldCaption, char32_t codePoint);

} // namespace kit::storedtext
