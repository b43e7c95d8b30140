// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

class QString;

namespace lumifold {

// Code page 1252 as the window layer reads it. The five bytes that the code page
// leaves undefined stand for U+0081, U+008D, U+008F, U+0090 and U+009D, as on Windows,
// and control bytes for the control characters of the same number.
char16_t Cp1252ToUnicode(unsigned char byte);
// For each UTF-16 unit, its code-page-1252 byte, or -1 when the code page has no such
// character.
const std::array<std::int16_t, 0x10000>& Cp1252ByteTable();
inline int UnicodeToCp1252(char16_t c) { return Cp1252ByteTable()[c]; }
// The same for code page 437, the DOS character set (control bytes as control characters).
const std::array<std::int16_t, 0x10000>& Cp437ByteTable();

// A byte of a UTF-8 text that starts no valid sequence is kept in the text area as a lone low
// surrogate of its own (U+DC80 to U+DCFF), so that it is written back as it was; it shows as
// its Windows-1252 character.
inline char16_t StrayByteUnit(unsigned char byte) { return static_cast<char16_t>(0xDC00 + byte); }
inline bool IsStrayByteUnit(char16_t c) { return c >= 0xDC80 && c <= 0xDCFF; }
inline char16_t StrayByteShown(char16_t c) { return Cp1252ToUnicode(static_cast<unsigned char>(c - 0xDC00)); }

// Captions and other short texts of the program.
QString FromCp1252(std::string_view bytes);

}  // namespace lumifold
