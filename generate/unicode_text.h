// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "generate/transliteration.h"

namespace lumifold {

// How a character goes along with its neighbours in a word.
enum class CharacterRole : std::uint8_t {
  Plain,           // its DOS text stands for it wherever it is
  Mark,            // a combining mark: it goes with a word that is transliterated, else it is dropped
  ScriptLetter,    // a letter of another script than Latin that code page 437 has (Greek α): in a
                   // word that is transliterated it is transliterated with the rest
  Transliterated,  // no rule but transliteration answers it
  Syllable,        // a Chinese character, given its syllable here: a space parts it from the next
};

// What one Unicode character becomes on a DOS screen by the character rules: code-page-437
// bytes, each one screen column, or "\n" for a line end.
struct DosText {
  static constexpr std::size_t kCapacity = 12;
  char bytes[kCapacity] = {};
  std::uint8_t length = 0;
  bool noDosLetter = false;  // the '?' of a character that DOS has no letter for
  CharacterRole role = CharacterRole::Plain;
  bool composes = false;  // it may compose with the character before it (a combining accent)
  std::string_view Text() const { return {bytes, length}; }
};

// The first of these rules that gives DOS bytes: a C1 control (U+0080 to U+009F) is read as
// the Windows-1252 character of its byte, '?' where that code page has none; code page 437's own byte; the
// list of look-alikes (typographic quotes and dashes, letters such as ł ø đ þ, box drawing, a few symbols);
// the compatibility decomposition (ﬁ → fi, ² → 2, full-width letters); the letter that the canonical
// decomposition starts with, with as many of its accents as code page 437 shows (ǖ → ü, ő → o). Line
// separators become "\n", invisible format characters nothing. A Chinese character is its pinyin syllable
// (kSyllable). A character that none of these answers is '?' (noDosLetter), with the role kTransliterated
// when a transliterator may know it (a letter of another script); a combining mark is nothing, with the role
// kMark.
DosText TranslateUnicode(char32_t code);

// A word that the character rules cannot answer, as DOS text: transliterated to Latin, then
// each character of the result by the character rules; '?' for what is still left.
struct DosWord {
  std::string text;
  std::vector<std::uint32_t> noDosLetter;  // offsets of the '?' in text
};
DosWord TranslateWord(std::u32string_view word, const TextLanguage& language = {});

// TranslateUnicode and TranslateWord with their answers kept, for one build: a text repeats
// its few letters and its words many times.
class UnicodeTranslator {
 public:
  explicit UnicodeTranslator(const TextLanguage& language = {}) : language_(language) {}
  // `code` is at most U+10FFFF.
  const DosText& operator()(char32_t code) {
    std::unique_ptr<Kept[]>& page = pages_[code >> 8];
    if (!page) page = std::make_unique<Kept[]>(256);
    Kept& k = page[code & 0xFF];
    if (!k.known) [[unlikely]] {
      k.text = TranslateUnicode(code);
      if (language_.japanese && k.text.role == CharacterRole::Syllable) k.text = AsKanji(k.text);
      k.known = true;
    }
    return k.text;
  }
  // TranslateWord's answer; valid until the next call.
  const DosWord& Word(const std::u32string& word);

 private:
  // A Chinese character in a Japanese text: a letter of a word that is read whole (MeCab),
  // or its syllable when no reading of kanji is installed.
  static DosText AsKanji(const DosText& syllable);

  static constexpr std::size_t kPages = 0x110000 >> 8;
  struct Kept {
    DosText text;
    bool known = false;
  };
  TextLanguage language_;
  std::array<std::unique_ptr<Kept[]>, kPages> pages_;
  std::unordered_map<std::u32string, DosWord> words_;
  DosWord table_;  // the last word answered by a table, not kept
};

}  // namespace lumifold
