// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>

namespace lumifold {

// A word of Russian letters (а to я, ё, and their capitals) as DOS text by BGN/PCGN, or in a
// Ukrainian text, or a word holding є, ї or ґ, a word of Ukrainian letters by BGN/PCGN 2019:
// the text TranslateWord gives for it, without calling the transliterator. Most Cyrillic
// words are such words, and a text of them would otherwise spend its time in ICU.
//
// Puts the text into `dos` and says true, or says false (leaving `dos` as it was) for a word
// that holds any other character: a combining accent, a letter of another language.
bool CyrillicWordToDos(std::u32string_view word, bool ukrainianText, std::string& dos);

}  // namespace lumifold
