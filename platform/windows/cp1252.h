#pragma once

#include <string>
#include <string_view>

class QString;

namespace lumifold {

// Code page 1252 as the window layer shows it. The five bytes that the code page
// leaves undefined stand for U+0081, U+008D, U+008F, U+0090 and U+009D, as on Windows.
char16_t Cp1252ToUnicode(unsigned char byte);
// The byte for a character, or -1 when the code page has no such character.
int UnicodeToCp1252(char16_t c);

// Captions and other short texts of the program.
QString FromCp1252(std::string_view bytes);
std::string ToCp1252(const QString& text);  // '?' for what the code page lacks

}  // namespace lumifold
