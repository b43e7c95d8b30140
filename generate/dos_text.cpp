// SPDX-License-Identifier: MIT
#include "generate/dos_text.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "generate/translate_char.h"
#include "generate/transliteration.h"

namespace lumifold {
namespace {

// Letters past this many are transliterated as a word of their own, so that a language
// written without spaces is not held back a paragraph at a time.
constexpr std::size_t kLongestWord = 64;

constexpr char32_t kIterationMark = 0x3005;

}  // namespace

DosTextReader::DosTextReader(ByteSource &source, Encoding encoding, const TextLanguage &language,
                             LongLines longLines)
    : reader_(source, encoding),
      wrapper_(longLines == LongLines::Wrapped ? std::make_unique<LineWrapper>() : nullptr),
      unicode_(language),
      cp1252_(Cp1252DosTable()) {}

DosBlock DosTextReader::ReadBlock() {
  if (!wrapper_) return ReadTranslated();
  for (;;) {
    const DosBlock block = ReadTranslated();
    if (block.text.empty()) return wrapper_->Finish();
    const DosBlock wrapped = wrapper_->Wrap(block);
    if (!wrapped.text.empty()) return wrapped;
  }
}

DosBlock DosTextReader::ReadTranslated() {
  marks_.clear();
  size_ = 0;
  // A character gives at most a few DOS bytes; the room is checked before each one.
  text_.resize(std::max(text_.size(), kDosBlockSize + DosText::kCapacity));
  // A stretch of the source that gives no DOS text (byte-order marks, a letter that waits for
  // its accents) is no block: go on.
  while (size_ == 0) {
    if (rest_.empty()) {
      std::string_view block = reader_.ReadBlock();
      if (block.empty()) {
        FinishWaiting();  // the end of the source: nothing more can join it
        break;
      }
      if (std::exchange(afterCr_, false) && block.front() == '\n') block.remove_prefix(1);
      rest_ = block;
      continue;
    }
    Translate();
  }
  return {std::string_view(text_.data(), size_), marks_};
}

bool DosTextReader::Composes(const unsigned char *p, const unsigned char *end) {
  if (p == end) return true;  // the next block may begin with an accent
  char32_t code;
  return *p >= 0x80 && Utf8Sequence(p, end, code) && unicode_(code).composes;
}

// Translate's steps are inline, for this file alone: one call of each per run of text would
// cost more than their work on a short word.
void DosTextReader::Translate() {
  Reading reading{reinterpret_cast<const unsigned char *>(rest_.data()),
                  reinterpret_cast<const unsigned char *>(rest_.data()) + rest_.size()};
  while (reading.p != reading.end && size_ < kDosBlockSize) {
    if (*reading.p >= 0x80) {
      TranslateCharacters(reading);
    } else if (Waiting()) {
      FinishWaitingFor(reading);
    } else [[likely]] {
      CopyAscii(reading);
    }
  }
  // The last letter waits for an accent that may come next, here or in the next block.
  if (reading.last != kNothingPut && text_[reading.last] != '\n' && Composes(reading.p, reading.end))
    TakeBack(reading);
  rest_.remove_prefix(static_cast<std::size_t>(reinterpret_cast<const char *>(reading.p) - rest_.data()));
}

inline void DosTextReader::CopyAscii(Reading &reading) {
  afterSyllable_ = false;
  const unsigned char *p = reading.p;
  char *out = text_.data() + size_;
  const unsigned char *const stop =
      p + std::min(reading.end - p, static_cast<std::ptrdiff_t>(kDosBlockSize - size_));
  for (;;) {
    // Eight bytes at a time while they hold neither a CR nor a byte above 0x7F.
    while (stop - p >= 8) {
      std::uint64_t eight;
      std::memcpy(&eight, p, 8);
      const std::uint64_t cr = eight ^ 0x0D0D0D0D0D0D0D0Dull;
      if (((eight | ((cr - 0x0101010101010101ull) & ~cr)) & 0x8080808080808080ull) != 0) break;
      std::memcpy(out, p, 8);
      p += 8;
      out += 8;
    }
    if (p >= stop || *p >= 0x80) break;
    auto byte = *p++;
    if (byte == '\r') {
      // A CR ends a line: an LF right after it, here or at the start of the next block,
      // belongs to the same line end.
      byte = '\n';
      if (p == reading.end)
        afterCr_ = true;
      else if (*p == '\n')
        ++p;
    }
    *out++ = static_cast<char>(byte);
  }
  reading.p = p;
  size_ = static_cast<std::size_t>(out - text_.data());
  reading.last = size_ - 1;
  reading.lastCode = static_cast<unsigned char>(out[-1]);
}

inline void DosTextReader::TranslateCharacters(Reading &reading) {
  while (reading.p != reading.end && *reading.p >= 0x80 && size_ < kDosBlockSize) {
    const Character c = NextCharacter(reading.p, reading.end, true);
    if (!c.unicode) {  // a Windows-1252 byte among UTF-8: what waits goes first
      if (Waiting()) {
        FinishWaitingFor(reading);
        continue;
      }
      reading.p += c.length;
      afterSyllable_ = false;
      reading.last = kNothingPut;
      PutText(cp1252_[c.code]);
      continue;
    }
    reading.p += c.length;
    const DosText &dos = unicode_(c.code);
    if (dos.composes) {
      // An accent: it joins the letter before it, which is taken back if it was put already
      // (a line end takes none).
      if (composing_.empty() && reading.last != kNothingPut && text_[reading.last] != '\n') TakeBack(reading);
      composing_ += c.code;
      reading.last = kNothingPut;
      continue;
    }
    if (!composing_.empty()) {
      FinishComposition();
      reading.last = kNothingPut;
    }
    // Most letters stand for themselves wherever they are: put at once.
    if (dos.role == CharacterRole::Plain && word_.empty()) [[likely]] {
      afterSyllable_ = false;
      reading.last = size_;
      reading.lastCode = c.code;
      PutText(dos);
      continue;
    }
    composing_.assign(1, c.code);
    reading.last = kNothingPut;
  }
}

inline void DosTextReader::FinishWaitingFor(Reading &reading) {
  FinishWaiting();
  reading.last = kNothingPut;
}

inline void DosTextReader::TakeBack(Reading &reading) {
  size_ = reading.last;
  if (!marks_.empty() && marks_.back() == size_) marks_.pop_back();
  composing_.assign(1, reading.lastCode);
}

inline void DosTextReader::PutText(const DosText &dos) {
  if (dos.noDosLetter) marks_.push_back(static_cast<std::uint32_t>(size_));
  std::memcpy(text_.data() + size_, dos.bytes, DosText::kCapacity);
  size_ += dos.length;
}

void DosTextReader::FinishComposition() {
  if (composing_.size() == 1) {
    const char32_t code = composing_[0];
    composing_.clear();
    Put(code);
    return;
  }
  const std::u32string composed = ComposeCanonically(composing_);
  composing_.clear();
  for (const char32_t code : composed) Put(code);
}

void DosTextReader::Put(char32_t code) {
  const DosText &dos = unicode_(code);
  switch (dos.role) {
    case CharacterRole::Plain:
      if (dos.length == 0) return;  // invisible: it does not even end a word
      FinishWord();
      afterSyllable_ = false;
      Append(dos.Text(), dos.noDosLetter);
      return;
    case CharacterRole::Syllable:
      FinishWord();
      if (afterSyllable_) Append(" ");
      // The iteration mark 々 says the character before it again.
      if (code == kIterationMark && afterSyllable_) {
        Append(lastSyllable_);
        return;
      }
      Append(dos.Text(), dos.noDosLetter);
      lastSyllable_.assign(dos.Text());
      afterSyllable_ = true;
      return;
    case CharacterRole::Mark:
      if (!word_.empty()) word_ += code;
      return;
    case CharacterRole::Transliterated:
    case CharacterRole::ScriptLetter:
      if (word_.size() >= kLongestWord) FinishWord();
      // A word is of one script: Japanese kana after Cyrillic capitals are no capitals.
      if (const int script = WordScript(code)) {
        if (wordScript_ != 0 && script != wordScript_) FinishWord();
        wordScript_ = script;
      }
      word_ += code;
      wordTransliterated_ = wordTransliterated_ || dos.role == CharacterRole::Transliterated;
      return;
  }
}

void DosTextReader::FinishWord() {
  if (word_.empty()) return;
  afterSyllable_ = false;
  if (wordTransliterated_) {
    const DosWord &word = unicode_.Word(word_);
    for (const std::uint32_t mark : word.noDosLetter)
      marks_.push_back(static_cast<std::uint32_t>(size_ + mark));
    Append(word.text);
  } else {
    // Letters that code page 437 has (Greek α, π, Σ), in a word that needs no more.
    for (const char32_t code : word_) {
      const DosText &dos = unicode_(code);
      Append(dos.Text(), dos.noDosLetter);
    }
  }
  word_.clear();
  wordTransliterated_ = false;
  wordScript_ = 0;
}

void DosTextReader::Append(std::string_view text, bool noDosLetter) {
  if (size_ + text.size() > text_.size()) text_.resize(std::max(2 * text_.size(), size_ + text.size()));
  if (noDosLetter) marks_.push_back(static_cast<std::uint32_t>(size_));
  std::memcpy(text_.data() + size_, text.data(), text.size());
  size_ += text.size();
}

}  // namespace lumifold
