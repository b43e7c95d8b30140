// SPDX-License-Identifier: MIT
#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <concepts>
#include <cstdint>
#include <cstring>
#include <span>
#include <string_view>
#include <vector>

#include "generate/build_summary.h"
#include "generate/dos_text.h"
#include "generate/language_template.h"
#include "generate/pager.h"

namespace lumifold {

// What one DOS character (a code-page-437 byte) becomes in an output's text line. The
// writer copies all 16 bytes at once and keeps `length` of them.
struct LiteralByte {
  enum Kind : std::uint8_t { kLineFeed, kTab, kOther };
  enum Flag : std::uint8_t {
    kQuestionMark = 1,  // a '?' that the trigraph rule escapes after another
    kStatement = 2,     // printed by a statement of its own, between the line's pieces
  };
  char text[kLiteralRoom] = {};
  std::uint8_t length = 0;
  Kind kind = kOther;
  std::uint8_t flags = 0;
  std::string_view Text() const { return {text, length}; }
};
static_assert(sizeof(LiteralByte) == 16);

// 16 bytes of the text, compared all at once.
using Bytes16 = unsigned char __attribute__((vector_size(16)));

// The answers of one template for every DOS character. `plain` marks the bytes that are
// written as themselves in one column, whatever comes before them: no line end, no tab, no
// quote, no escape, no '?' of the trigraph rule. Every other byte is a control byte or one
// of `special`, so that 16 bytes at a time can be found plain.
struct LiteralTables {
  std::array<LiteralByte, 256> dos;
  std::array<bool, 256> plain;
  static constexpr int kSpecials = 6;
  std::array<Bytes16, kSpecials> special;  // each byte 16 times; 0 where there are fewer
  bool fewSpecials;                        // `special` holds all of them

  // How many of the 16 bytes at `p` are plain before the first control byte or special.
  int PlainPrefix(const unsigned char* p) const {
    Bytes16 v;
    std::memcpy(&v, p, sizeof v);
    Bytes16 found = v < 0x20;
    for (const Bytes16& c : special) found |= v == c;
    std::uint64_t halves[2];
    std::memcpy(halves, &found, sizeof halves);
    const auto first = [](std::uint64_t half) {
      return (std::endian::native == std::endian::little ? std::countr_zero(half) : std::countl_zero(half)) /
             8;
    };
    if (halves[0] != 0) return first(halves[0]);
    if (halves[1] != 0) return 8 + first(halves[1]);
    return 16;
  }
};
LiteralTables MakeLiteralTables(const LanguageTemplate& t);

// What ends a text line when no pause follows: the line statement's closer and end, the line
// end and the next opener, copied in one piece of fixed size.
struct LineBreak {
  static constexpr std::size_t kRoom = kLineBreakRoom;
  char text[kRoom] = {};
  std::size_t length = 0;
};
LineBreak MakeLineBreak(const LanguageTemplate& t);

// The output of a build is gathered in runs of this size in the writer's own buffer, so
// that the loop over the source keeps its state in registers; the slack holds the most
// that one character of the text can add: the end of a statement or a line with its pause
// and the next opener, then the character, escaped, as the whole LiteralByte that each
// copy writes.
inline constexpr std::size_t kRunSize = 64 * 1024;
inline constexpr std::size_t kRunSlack = kLineEndRoom + 1 + sizeof(LiteralByte) + LineBreak::kRoom + 16;
// A statement still open when a run is full moves to the start of the next one.
static_assert(kRunSize > 2 * (kLineEndRoom + kLongestPiece * (kLiteralRoom + 1)));

// Puts `text` at `dst` and returns the end of what was put.
inline char* Put(char* dst, std::string_view text) {
  std::memcpy(dst, text.data(), text.size());
  return dst + text.size();
}

// Puts the template's pause lines at `dst` and returns the end of what was put. A
// numbered pause (Quick Basic) carries `LineNumber`, which then grows by 10; one that would
// need a number above kLastBasicLineNumber raises ECommandRefused.
char* PutPause(char* dst, const LanguageTemplate& t, int& lineNumber);

// What the statements written so far put in a program, for ProgramRoom's estimate.
struct ProgramCounts {
  std::int64_t textCharacters = 0;  // in the literals
  std::int64_t literals = 0;        // print statements with a literal
  std::int64_t statements = 0;      // print statements, a putch among them
  std::int64_t pauses = 0;
};

// Whether the program that `counts` describe fits what one program holds (`room`'s limits);
// false when it passes them but, spread over several segments, fits the memory limit.
// Raises ECommandRefused, naming the compiler, the limit and `line` (the text line the
// program had reached), when it passes them and the room has no memory limit, when it
// passes the memory limit, or when the calls of its far arrays pass the code segment.
bool CheckProgramRoom(const ProgramRoom& room, const ProgramCounts& counts, std::int64_t line);

// Anything that takes the output of a build: a text file, the .COM program's chunks, the
// screens of the preview.
template <class Output>
concept BuildOutput = requires(Output& out, std::string_view text) {
  out.Write(text);
};

// An output that shows the text on a screen instead of keeping it also hears of each
// pause, and of each '?' that stands for a character DOS has no letter for (before it).
template <class Output>
concept ShowsScreens = BuildOutput<Output> && requires(Output& out) {
  out.Pause();
  out.MarkNoDosLetter();
};

template <BuildOutput Output>
void WriteLines(Output& out, std::span<const std::string_view> lines) {
  for (std::string_view line : lines) {
    out.Write(line);
    out.Write("\r\n");
  }
}

// The statement being written: where its opener stands in the run, its text characters, and
// whether its last character was a '?' (for the trigraph rule).
struct OpenStatement {
  char* opened = nullptr;
  std::size_t pieceChars = 0;
  bool afterQuestionMark = false;
};

// What the program holds besides a statement a text line, for the room's estimate: pieces, a
// statement each for some characters, and the characters written up to the block being
// written.
struct ProgramTally {
  std::int64_t pieces = 0;
  std::int64_t ownStatements = 0;
  std::int64_t textCharacters = 0;
};

// The writer of one build (WriteReadme): the output is gathered in a run of kRunSize bytes
// and each step puts its bytes at `dst` and returns the new end.
template <BuildOutput Output>
class ReadmeWriter {
 public:
  ReadmeWriter(Output& out, const LanguageTemplate& t)
      : out_(out),
        t_(t),
        tables_(MakeLiteralTables(t)),
        lineBreak_(MakeLineBreak(t)),
        statements_(t.pieceLength > 0),
        limited_(t.lineLimit > 0),
        room_(limited_ ? t.lineLimit - t.lineOpener.size() - ClosingRoom(t) : 0),
        run_(kRunSize + kRunSlack),
        full_(run_.data() + kRunSize) {}

  BuildSummary Write(DosTextReader& source) {
    WriteLines(out_, t_.header);
    char* dst = Open(run_.data());
    for (DosBlock block = source.ReadBlock(); !block.text.empty(); block = source.ReadBlock())
      dst = WriteBlock(block, dst);
    CheckRoom();
    dst = Close(dst, t_.lineCloser);
    if (t_.endsLastLine) dst = Put(dst, "\r\n");
    out_.Write(std::string_view(run_.data(), static_cast<std::size_t>(dst - run_.data())));
    WriteLines(out_, t_.trailer);
    return summary_;
  }

 private:
  void CheckRoom() {
    if constexpr (!ShowsScreens<Output>) {
      if (t_.room.codeLimit == 0) return;
      const std::int64_t literals = summary_.lines + tally_.pieces;
      const ProgramCounts counts = {tally_.textCharacters, literals, literals + tally_.ownStatements,
                                    summary_.screens - 1};
      if (!CheckProgramRoom(t_.room, counts, summary_.lines)) summary_.pastOneProgram = true;
    }
  }

  // Writes out the run up to the open statement, which moves to the run's start.
  char* Flush(char* end) {
    CheckRoom();
    char* const keep = statements_ ? statement_.opened : end;
    out_.Write(std::string_view(run_.data(), static_cast<std::size_t>(keep - run_.data())));
    const auto held = static_cast<std::size_t>(end - keep);
    std::memmove(run_.data(), keep, held);
    statement_.opened = run_.data();
    return run_.data() + held;
  }

  char* Open(char* dst) {
    statement_ = {dst, 0, false};
    return Put(dst, t_.lineOpener);
  }

  char* Close(char* dst, std::string_view closer) { return Put(Put(dst, closer), t_.statementEnd); }

  // The bytes that the open statement's text takes so far.
  std::size_t Used(const char* dst) const {
    return static_cast<std::size_t>(dst - statement_.opened) - t_.lineOpener.size();
  }

  // Whether the open statement takes no more characters before one of `length` bytes.
  bool PieceIsFull(const char* dst, std::size_t length) const {
    return statement_.pieceChars == t_.pieceLength || (limited_ && Used(dst) + length > room_) ||
           (t_.piecesEndAtRows && statement_.pieceChars > 0 && pager_.Column() == 0);
  }

  // Ends the open statement as a piece of its line and opens the next.
  char* NextPiece(char* dst) {
    ++tally_.pieces;
    std::memcpy(statement_.opened, t_.pieceOpener.data(), t_.pieceOpener.size());
    dst = Close(dst, t_.pieceCloser);
    return Open(Put(dst, "\r\n"));
  }

  // A character printed by a statement of its own, which stands where the open one was.
  char* PutOwnStatement(const LiteralByte& b, char* dst) {
    if (statement_.pieceChars > 0) dst = NextPiece(dst);
    dst = Put(Put(statement_.opened, b.Text()), "\r\n");
    ++tally_.ownStatements;
    pager_.Print(1);
    return Open(dst);
  }

  // One printed DOS character other than a line end.
  __attribute__((always_inline)) char* PutCharacter(const LiteralByte& b, char* dst) {
    if (b.flags & LiteralByte::kStatement) return PutOwnStatement(b, dst);
    const bool questionMark = b.flags & LiteralByte::kQuestionMark;
    if (statements_) {
      if (PieceIsFull(dst, 1 + b.length)) dst = NextPiece(dst);
      ++statement_.pieceChars;
    }
    if (questionMark && statement_.afterQuestionMark) *dst++ = '\\';
    std::memcpy(dst, &b, sizeof b);
    dst += b.length;
    statement_.afterQuestionMark = questionMark;
    if (b.kind == LiteralByte::kTab) {
      pager_.Tab();
    } else {
      pager_.Print(1);
    }
    return dst;
  }

  // A line end: the next line's opener, or a pause between the two.
  __attribute__((always_inline)) char* PutLineEnd(char* dst) {
    ++summary_.lines;
    if (!pager_.LineEnd()) [[likely]] {
      std::memcpy(dst, lineBreak_.text, LineBreak::kRoom);
      dst += lineBreak_.length;
      statement_ = {dst - t_.lineOpener.size(), 0, false};
      return dst;
    }
    dst = Put(Close(dst, t_.lineCloser), "\r\n");
    dst = PutPause(dst, t_, lineNumber_);
    ++summary_.screens;
    if constexpr (ShowsScreens<Output>) {
      dst = Flush(dst);
      out_.Pause();
    }
    return Open(dst);
  }

  // One DOS character of the text.
  __attribute__((always_inline)) char* PutDos(const LiteralByte& b, char* dst) {
    if (b.kind == LiteralByte::kLineFeed) return PutLineEnd(dst);
    if (b.kind == LiteralByte::kTab && t_.tabsAsSpaces) {
      const int spaces = pager_.ColumnsToTab();
      tally_.textCharacters += spaces - 1;  // the literal holds every space
      for (int n = spaces; n > 0; --n) dst = PutCharacter(tables_.dos[' '], dst);
      return dst;
    }
    return PutCharacter(b, dst);
  }

  // A stretch of plain characters from `p` (most of a text), copied at once as far as `stop`,
  // the run and the statement have room: PutDos would copy and count them one by one the
  // same way. `end` is the block's end, up to which 16 bytes may be read at once.
  __attribute__((always_inline)) char* PutPlain(const unsigned char*& p, const unsigned char* stop,
                                                const unsigned char* end, char* dst) {
    std::size_t n = static_cast<std::size_t>(std::min<std::ptrdiff_t>(stop - p, full_ - dst));
    if (statements_) {
      if (PieceIsFull(dst, 1)) dst = NextPiece(dst);
      n = std::min(n, t_.pieceLength - statement_.pieceChars);
      if (limited_) n = std::min(n, room_ - Used(dst));
      if (t_.piecesEndAtRows) n = std::min(n, static_cast<std::size_t>(kScreenColumns - pager_.Column()));
    }
    const auto* const last = p + n;
    char* const from = dst;
    while (p != last) {
      // 16 bytes are copied and as many kept as are plain; the run's slack has room.
      if (tables_.fewSpecials && end - p >= 16) {
        const auto plain = std::min<std::ptrdiff_t>(tables_.PlainPrefix(p), last - p);
        std::memcpy(dst, p, 16);
        dst += plain;
        p += plain;
        if (plain == 16) continue;
        if (p == last) break;
      }
      if (!tables_.plain[*p]) break;
      *dst++ = static_cast<char>(*p++);
    }
    const auto copied = static_cast<std::size_t>(dst - from);
    statement_.pieceChars += copied;
    pager_.Print(static_cast<std::int64_t>(copied));
    statement_.afterQuestionMark = false;
    return dst;
  }

  // One block of the source, written and flushed.
  char* WriteBlock(const DosBlock& block, char* dst) {
    summary_.noDosLetter += static_cast<std::int64_t>(block.noDosLetter.size());
    const auto* const begin = reinterpret_cast<const unsigned char*>(block.text.data());
    const auto* const end = begin + block.text.size();
    const auto* p = begin;
    auto mark = block.noDosLetter.begin();
    while (p != end) {
      if (dst >= full_) {
        tally_.textCharacters += p - begin;
        dst = Flush(dst);
        tally_.textCharacters -= p - begin;
      }
      const auto* stop = end;
      if constexpr (ShowsScreens<Output>) {
        // A screen marks each '?' of a character DOS has no letter for.
        if (mark != block.noDosLetter.end()) {
          stop = begin + *mark;
          if (p == stop) {
            dst = Flush(dst);
            out_.MarkNoDosLetter();
            ++mark;
            dst = PutDos(tables_.dos[*p++], dst);
            continue;
          }
        }
      }
      if (tables_.plain[*p]) [[likely]] {
        dst = PutPlain(p, stop, end, dst);
        continue;
      }
      dst = PutDos(tables_.dos[*p++], dst);
    }
    tally_.textCharacters += end - begin;
    return Flush(dst);
  }

  Output& out_;
  const LanguageTemplate& t_;
  const LiteralTables tables_;
  const LineBreak lineBreak_;
  const bool statements_;
  // The bytes that the text of one statement may take in its source line, when the compiler
  // limits its lines.
  const bool limited_;
  const std::size_t room_;
  std::vector<char> run_;
  char* const full_;
  BuildSummary summary_;
  Pager pager_;
  int lineNumber_ = 10;  // on a Quick Basic pause line
  OpenStatement statement_;
  ProgramTally tally_;
};

// Writes the DOS text of the source with template `t`: for a program, the program that prints
// it a screenful at a time; for the DOS text file, the text. The pauses stand where the Pager
// puts them. Each run of the output, up to the statement still open, reaches `out` before the
// next block of the source is read, so a failing read leaves the output as far as the build
// got. A program that would pass what its compiler holds (t.room) raises ECommandRefused as
// soon as a run shows it, or, where the room has a memory limit, is marked pastOneProgram;
// an output that shows screens (the preview) shows any size.
template <BuildOutput Output>
BuildSummary WriteReadme(DosTextReader& source, Output& out, const LanguageTemplate& t) {
  return ReadmeWriter<Output>(out, t).Write(source);
}

}  // namespace lumifold
