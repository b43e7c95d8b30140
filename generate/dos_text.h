// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "generate/line_wrap.h"
#include "generate/source_reader.h"
#include "generate/unicode_text.h"

namespace lumifold {

// A piece of a source's DOS text: the code-page-437 bytes a DOS screen is given
// to show it, every line end one '\n' (no CR is ever in it). `noDosLetter`
// holds the offsets in `text`, in order, of each '?' that stands for a
// character DOS has no letter for.
struct DosBlock {
  std::string_view text;
  std::span<const std::uint32_t> noDosLetter;
};

// Reads a source as DOS text, a block of at most about kDosBlockSize bytes at a
// time. This is everything the writers know of characters: they see DOS bytes
// only.
//
// Line ends: LF, CR LF, a lone CR, and in UTF-8 NEL, U+2028 and U+2029. A UTF-8
// letter followed by combining accents is composed first (e + U+0301 is é); an
// accent with nothing to compose with is dropped. Letters of a script that is
// transliterated go to the transliterator a word at a time. Since an accent may
// still follow in the next block, the last letter of a block (or its last word)
// waits for the next one.
class DosTextReader {
 public:
  // With `longLines` Wrapped, lines longer than a screen row are broken as LineWrapper says.
  DosTextReader(ByteSource &source, Encoding encoding, const TextLanguage &language = {},
                LongLines longLines = LongLines::Kept);
  DosTextReader(const DosTextReader &) = delete;
  DosTextReader &operator=(const DosTextReader &) = delete;

  // The next block; its text is empty at the end of the source. It stays valid
  // until the next call.
  DosBlock ReadBlock();

 private:
  // Where Translate stands in rest_, and the letter put last while an accent after it could
  // still join it: where its DOS text starts in text_ (kNothingPut when none may), and the
  // letter.
  struct Reading {
    const unsigned char *p;
    const unsigned char *end;
    std::size_t last = kNothingPut;
    char32_t lastCode = 0;
  };
  static constexpr std::size_t kNothingPut = static_cast<std::size_t>(-1);

  DosBlock ReadTranslated();
  // Translates rest_ into text_ until rest_ is used up or the block is full.
  void Translate();
  // The steps of Translate, each putting its DOS text at size_: a run of ASCII bytes, a run
  // of characters above them, what waits before an ASCII byte.
  void CopyAscii(Reading &reading);
  void TranslateCharacters(Reading &reading);
  void FinishWaitingFor(Reading &reading);
  // Takes the letter put last back into composing_, for the accent that follows it.
  void TakeBack(Reading &reading);
  // Puts one character's DOS text, noting its '?'.
  void PutText(const DosText &dos);
  bool Waiting() const { return !composing_.empty() || !word_.empty(); }
  // Whether the character at `p` may compose with the one before it (at `end`: it may).
  bool Composes(const unsigned char *p, const unsigned char *end);
  // Puts what waits (a letter and its accents, a word) into text_.
  void FinishWaiting() {
    FinishComposition();
    FinishWord();
  }
  void FinishComposition();
  void FinishWord();
  // One composed character, where its role puts it.
  void Put(char32_t code);
  void Append(std::string_view text, bool noDosLetter = false);

  SourceReader reader_;
  std::unique_ptr<LineWrapper> wrapper_;  // with long lines wrapped
  UnicodeTranslator unicode_;
  const std::array<DosText, 256> &cp1252_;
  std::string_view rest_;     // of the reader's last block, not yet translated
  bool afterCr_ = false;      // the last block ended with a CR: an LF that starts the next is its line end's
  std::u32string composing_;  // a character and the accents after it, not yet composed
  std::u32string word_;       // letters to transliterate together
  bool wordTransliterated_ = false;  // some letter of word_ has no other translation
  int wordScript_ = 0;               // of word_'s letters, once one has a script
  bool afterSyllable_ = false;       // the last DOS text put was a Chinese syllable
  std::string lastSyllable_;         // that syllable
  std::string text_;
  std::size_t size_ = 0;  // of text_ that is this block's: where the next DOS text goes
  std::vector<std::uint32_t> marks_;
};

inline constexpr std::size_t kDosBlockSize = 64 * 1024;

}  // namespace lumifold
