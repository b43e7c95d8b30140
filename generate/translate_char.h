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

// The DOS text of each Windows-1252 byte: its character by the Unicode rules, as from UTF-8
// (the classic table's rows agree, but that Ç, É and Ü keep the accents code page 437 has);
// '?' (noDosLetter) for the undefined bytes.
const std::array<DosText, 256>& Cp1252DosTable();

}  // namespace lumifold
