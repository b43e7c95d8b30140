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

// The character a byte stands for in Windows-1252. The five bytes the code page leaves
// undefined stand for U+0081, U+008D, U+008F, U+0090 and U+009D, as on Windows.
char32_t DecodeCp1252(unsigned char byte);

}  // namespace lumifold
