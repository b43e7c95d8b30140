// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>

namespace lumifold {

// The languages a text is written in, where its script alone does not tell: decided once for
// the whole text (see SurveyText), since a single word rarely shows its language.
struct TextLanguage {
  bool ukrainian = false;  // Cyrillic with і, ї, є or ґ somewhere in the text
  bool japanese = false;   // kana somewhere in the text: its Chinese characters are kanji
  friend bool operator==(const TextLanguage&, const TextLanguage&) = default;
};

// `text`, a word of one script, in Latin letters as the readers of its script know them:
// Cyrillic as Russian by BGN/PCGN, or in a Ukrainian text as Ukrainian by BGN/PCGN (2019, the
// national system: Mykolaiv, not Mykolayiv), Greek by UNGEGN, Kazakh, Armenian and Amharic by
// BGN, Japanese kana in Hepburn (ウィ is wi), other scripts as ICU's Any-Latin writes them;
// accents then dropped as ICU's Latin-ASCII does. What no transliterator knows comes back
// unchanged. (Chinese characters have their table: see pinyin.h.)
std::u32string TransliterateToLatin(std::u32string_view text, const TextLanguage& language = {});

// The script whose words `code` belongs to, as a number; 0 for characters that go with a word
// of any script (punctuation, marks).
int WordScript(char32_t code);

// Canonical composition (Unicode's NFC) of a short piece of text.
std::u32string ComposeCanonically(std::u32string_view text);

// Whether a character always begins a new piece under NFC: nothing before it can compose
// with it.
bool StartsComposition(char32_t code);

}  // namespace lumifold
