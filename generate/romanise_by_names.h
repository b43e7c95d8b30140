// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace lumifold {

// A word of a script that ICU has no transliterator for, in Latin letters: Cherokee and the
// Canadian syllabics (Inuktitut, Cree) syllable by syllable as their readers write them in
// Latin; Tibetan in Wylie's letters; Lao, Khmer, Sinhala and Shan letter by letter, a
// consonant with its vowel sign, the vowel it carries where it has none, a final consonant
// without one. The sounds come from the characters' Unicode names, which spell them. None for
// a word of any other script.
std::optional<std::u32string> RomaniseByNames(std::u32string_view word);

// Letters that ICU's transliterators leave as they are, in scripts that they otherwise know
// (Uyghur and Kurdish ە, Sindhi ڪ, Abkhaz ҵ): their Latin, or an empty view.
std::u32string_view ExtraLetter(char32_t code);

}  // namespace lumifold
