// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "generate/unicode_text.h"

namespace lumifold {

// The classic table: turns one code-page-1252 character into what a DOS screen (code page
// 437) must be given to show the same letter. Builds no longer use it: Windows-1252 is read
// as Unicode and takes the Unicode rules (Cp1252DosTable). A string that is no key of the table, the
// empty string and any longer string included, comes back unchanged.
std::string TranslateChar(std::string_view input);

// The character that a byte from 0x80 to 0xFF stands for in Windows-1252; 0 for the five
// bytes it leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D).
char32_t Cp1252Character(unsigned char byte);

// The DOS text of each Windows-1252 byte: its character by the Unicode rules, as from UTF-8
// (the classic table's rows agree, but that Ç, É and Ü keep the accents code page 437 has);
// '?' (noDosLetter) for the undefined bytes.
const std::array<DosText, 256>& Cp1252DosTable();

}  // namespace lumifold
