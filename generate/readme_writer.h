#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "language_template.h"
#include "text_file.h"
#include "translate_char.h"

namespace lumifold {

inline constexpr std::int32_t PageLimit = 22;
inline constexpr std::int32_t ScreenWidth = 80;

// The editor text as a source of characters, read like an input file.
class MemoSource {
 public:
  explicit MemoSource(std::string_view text) : text_(text) {}
  bool Eof() const { return pos_ == text_.size(); }
  char ReadChar() { return text_[pos_++]; }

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

// The counters of one build: screen lines and columns since the last pause, and the
// number written on a Quick Basic pause line.
struct BuildCounters {
  std::int32_t LineCount = 0;
  std::int32_t ColumnCount = 0;
  std::int32_t LineNumber = 10;
};

void WriteLines(TextFile& out, std::span<const std::string_view> lines);
void WritePause(TextFile& out, const LanguageTemplate& t, BuildCounters& counters);

// Writes the program for template `t` that prints the source a screenful at a time.
template <class Source>
void ReadmeWriter(Source& source, TextFile& out, const LanguageTemplate& t) {
  const std::array<LiteralByte, 256> table = LiteralTable(t);
  BuildCounters counters;
  WriteLines(out, t.Header);
  counters.LineCount = 0;
  counters.ColumnCount = 0;
  out.Write(t.LineOpener);
  bool after_question_mark = false;  // in this output line, for the trigraph rule
  while (!source.Eof()) {
    const unsigned char c = static_cast<unsigned char>(source.ReadChar());
    const LiteralByte& b = table[c];
    switch (b.kind) {
      case LiteralByte::kLineFeed:
        out.Write(t.LineCloser);
        out.WriteLn();
        if (++counters.LineCount > PageLimit) {
          WritePause(out, t, counters);
          counters.LineCount = 0;
          counters.ColumnCount = 0;
        }
        out.Write(t.LineOpener);
        after_question_mark = false;
        break;
      case LiteralByte::kQuote:
        out.Write(b.Text());
        counters.ColumnCount += t.QuoteWidth;
        after_question_mark = false;
        break;
      case LiteralByte::kCarriageReturn:
        break;
      case LiteralByte::kCopied:
        if (c == '?' && t.BreakTrigraphs) {
          if (after_question_mark) out.Write('\\');
          out.Write('?');
          after_question_mark = true;
        } else {
          if (b.length == 1) {
            out.Write(b.text[0]);
          } else {
            out.Write(b.Text());
          }
          after_question_mark = false;
        }
        if (++counters.ColumnCount > ScreenWidth - 1) {
          ++counters.LineCount;
          counters.ColumnCount = 0;
        }
        break;
    }
  }
  out.Write(t.LineCloser);
  out.WriteLn();
  WriteLines(out, t.Trailer);
}

// Writes the source as a DOS text file: CR LF for every line feed, carriage returns
// dropped, every other byte translated.
template <class Source>
void DosTextWriter(Source& source, TextFile& out) {
  const std::array<unsigned char, 256>& translate = TranslationTable();
  while (!source.Eof()) {
    const char c = source.ReadChar();
    if (c == '\n') {
      out.WriteLn();
    } else if (c != '\r') {
      out.Write(static_cast<char>(translate[static_cast<unsigned char>(c)]));
    }
  }
}

}  // namespace lumifold
