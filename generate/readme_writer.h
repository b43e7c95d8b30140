#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <span>
#include <string_view>

#include "generate/language_template.h"
#include "platform/files/text_file.h"
#include "generate/translate_char.h"

namespace lumifold {

inline constexpr std::int32_t PageLimit = 22;
inline constexpr std::int32_t ScreenWidth = 80;

// Adds to a build counter as 32-bit arithmetic does, wrapping: a source of gigabytes
// (a single run of a billion quotes) can carry a counter that far, and a signed
// overflow would be undefined.
inline std::int32_t Add32(std::int32_t counter, std::int32_t n) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(counter) + static_cast<std::uint32_t>(n));
}

// The editor text as a source of characters, read like an input file.
class MemoSource {
 public:
  explicit MemoSource(std::string_view text) : text_(text) {}
  // The rest of the text at once; empty at its end.
  std::string_view ReadBlock() {
    const std::string_view rest = text_.substr(pos_);
    pos_ = text_.size();
    return rest;
  }

 private:
  std::string_view text_;
  std::size_t pos_ = 0;
};

// What one byte of the source becomes in a program's string literal.
struct LiteralByte {
  enum Kind : std::uint8_t { kCopied, kQuote, kCarriageReturn, kLineFeed };
  Kind kind = kCopied;
  std::uint8_t length = 0;
  char text[14] = {};
  std::string_view Text() const { return {text, length}; }
};

// The 256 answers for one template: translation, quote escape and further escapes.
std::array<LiteralByte, 256> LiteralTable(const LanguageTemplate& t);

// For each byte that a template copies as one byte, that byte; -1 for the rest (line
// ends, the quote, escapes, and the '?' that the trigraph rule may escape).
std::array<std::int16_t, 256> PlainBytes(const std::array<LiteralByte, 256>& table, const LanguageTemplate& t);

// The DOS text file's answer for every byte: CR LF for a line feed, nothing for a
// carriage return, the translation for the rest.
const std::array<LiteralByte, 256>& DosTextTable();

void WriteLines(TextFile& out, std::span<const std::string_view> lines);

// The output of a build is gathered in runs of this size in the writer's own buffer, so
// that the loop over the source keeps its state in registers; the slack holds the most
// that one source byte can add (a line end with its pause).
inline constexpr std::size_t kRunSize = 4096;
inline constexpr std::size_t kRunSlack = 256;

// Puts `text` at `dst` and returns the end of what was put.
inline char* Put(char* dst, std::string_view text) {
  std::memcpy(dst, text.data(), text.size());
  return dst + text.size();
}

// Puts the template's pause lines at `dst` and returns the end of what was put. A
// numbered pause (Quick Basic) carries `LineNumber`, which then grows by 10.
char* PutPause(char* dst, const LanguageTemplate& t, std::int32_t& LineNumber);

// Throws std::length_error when what one source byte can put in a run with template
// `t` (at most a line end with its pause) would outgrow the run's slack.
void CheckRunSlack(const LanguageTemplate& t);

// Hands each byte of the source to `each(c, dst)`, which puts its output at dst and
// returns the new end. Each run reaches `out` when it fills and before the next block
// is read, so a failing read or write leaves the output file as a loop that wrote
// byte by byte would. Always inlined: the writer's counters then stay in registers
// instead of going through memory for every byte. `Out` is a TextFile or anything
// else with Write(std::string_view).
template <class Source, class Out, class Each>
[[gnu::always_inline]] inline void ForEachSourceByte(Source& source, Out& out, Each each) {
  std::array<char, kRunSize + kRunSlack> run;
  char* const full = run.data() + kRunSize;
  for (std::string_view block = source.ReadBlock(); !block.empty(); block = source.ReadBlock()) {
    char* dst = run.data();
    for (const char c : block) {
      if (dst >= full) {
        out.Write(std::string_view(run.data(), static_cast<std::size_t>(dst - run.data())));
        dst = run.data();
      }
      dst = each(static_cast<unsigned char>(c), dst);
    }
    out.Write(std::string_view(run.data(), static_cast<std::size_t>(dst - run.data())));
  }
}

// Writes the program for template `t` that prints the source a screenful at a time.
template <class Source>
void ReadmeWriter(Source& source, TextFile& out, const LanguageTemplate& t) {
  CheckRunSlack(t);
  const std::array<LiteralByte, 256> table = LiteralTable(t);
  // The counters of this build: screen lines and columns since the last pause, and the
  // number on a Quick Basic pause line.
  std::int32_t LineCount = 0;
  std::int32_t ColumnCount = 0;
  std::int32_t LineNumber = 10;
  WriteLines(out, t.Header);
  out.Write(t.LineOpener);
  bool after_question_mark = false;  // in this output line, for the trigraph rule
  const auto count_column = [&] {
    if (++ColumnCount > ScreenWidth - 1) {
      ++LineCount;
      ColumnCount = 0;
    }
  };
  const std::array<std::int16_t, 256> plain = PlainBytes(table, t);
  ForEachSourceByte(source, out, [&](unsigned char c, char* dst) {
    if (plain[c] >= 0) [[likely]] {
      *dst++ = static_cast<char>(plain[c]);
      after_question_mark = false;
      count_column();
      return dst;
    }
    const LiteralByte& b = table[c];
    switch (b.kind) {
      case LiteralByte::kLineFeed:
        dst = Put(dst, t.LineCloser);
        dst = Put(dst, "\r\n");
        if (++LineCount > PageLimit) {
          dst = PutPause(dst, t, LineNumber);
          LineCount = 0;
          ColumnCount = 0;
        }
        dst = Put(dst, t.LineOpener);
        after_question_mark = false;
        break;
      case LiteralByte::kQuote:
        dst = Put(dst, b.Text());
        ColumnCount = Add32(ColumnCount, t.QuoteWidth);
        after_question_mark = false;
        break;
      case LiteralByte::kCopied:
        if (c == '?' && t.BreakTrigraphs) {
          if (after_question_mark) *dst++ = '\\';
          *dst++ = '?';
          after_question_mark = true;
        } else {
          dst = Put(dst, b.Text());
          after_question_mark = false;
        }
        count_column();
        break;
      case LiteralByte::kCarriageReturn:
        break;
    }
    return dst;
  });
  out.Write(t.LineCloser);
  out.WriteLn();
  WriteLines(out, t.Trailer);
}

// Writes the source as a DOS text file: CR LF for every line feed, carriage returns
// dropped, every other byte translated. `out` is a TextFile, or the DOS program that
// shows the text.
template <class Source, class Out>
void DosTextWriter(Source& source, Out& out) {
  const std::array<LiteralByte, 256>& table = DosTextTable();
  ForEachSourceByte(source, out, [&](unsigned char c, char* dst) {
    std::memcpy(dst, table[c].text, 2);  // no answer is longer than CR LF
    return dst + table[c].length;
  });
}

}  // namespace lumifold
