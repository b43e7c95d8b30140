// SPDX-License-Identifier: MIT
#pragma once

#include <array>

namespace lumifold {

// Code page 437, the character set of a DOS screen: the Unicode character that each byte
// from 0x80 to 0xFF shows (the standard mapping, as in Unicode's CP437.TXT).
extern const std::array<char32_t, 128> kCp437High;

// The character a byte stands for in a DOS (code page 437) text: below 0x80 the byte itself,
// control bytes as the controls they are in a text.
inline char32_t DecodeCp437(unsigned char byte) { return byte < 0x80 ? byte : kCp437High[byte - 0x80]; }

// What the five bytes that Windows-1252 leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) are
// read as.
enum class Cp1252Undefined {
  AsOnWindows,  // U+0081, U+008D, U+008F, U+0090 and U+009D: kept, to be written back as they were
  None,         // 0: no character, for a reader that shows them as unknown
};

// The character a byte stands for in Windows-1252: the program's one table of the code page.
char32_t DecodeCp1252(unsigned char byte, Cp1252Undefined undefined = Cp1252Undefined::AsOnWindows);

}  // namespace lumifold
