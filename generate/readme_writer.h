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

// Whether the program that `counts` describe fits what one program holds (`room`'s limits).
// Raises ECommandRefused, naming the compiler, the limit and `line` (the text line the
// program had reached), when it passes them and the room has no memory limit, or when it
// passes the memory limit.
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

// Writes the DOS text of the source with template `t`: for a program, the program that prints
// it a screenful at a time; for the DOS text file, the text. The pauses stand where the Pager
// puts them. Each run of the output, up to the statement still open, reaches `out` before the
// next block of the source is read, so a failing read leaves the output as far as the build
// got. A program that would pass what its compiler holds (t.room) raises ECommandRefused as
// soon as a run shows it, or, where the room has a memory limit, is marked pastOneProgram;
// an output that shows screens (the preview) shows any size.
template <BuildOutput Output>
BuildSummary WriteReadme(DosTextReader& source, Output& out, const LanguageTemplate& t) {
  const LiteralTables tables = MakeLiteralTables(t);
  const LineBreak lineBreak = MakeLineBreak(t);
  BuildSummary summary;
  Pager pager;
  int lineNumber = 10;  // on a Quick Basic pause line
  const bool statements = t.pieceLength > 0;
  // The bytes that the text of one statement may take in its source line, when the compiler
  // limits its lines.
  const bool limited = t.lineLimit > 0;
  const std::size_t room = limited ? t.lineLimit - t.lineOpener.size() - ClosingRoom(t) : 0;
  // The statement being written: where its opener stands in the run and its text characters.
  char* opened = nullptr;
  std::size_t pieceChars = 0;
  bool afterQuestionMark = false;  // in this statement, for the trigraph rule
  // What the program holds besides a statement a text line: pieces, a statement each for
  // some characters, and the characters written so far.
  std::int64_t pieces = 0;
  std::int64_t ownStatements = 0;
  std::int64_t textCharacters = 0;  // up to the block being written
  const auto checkRoom = [&] {
    if constexpr (!ShowsScreens<Output>) {
      if (t.room.codeLimit == 0) return;
      const std::int64_t literals = summary.lines + pieces;
      if (!CheckProgramRoom(t.room, {textCharacters, literals, literals + ownStatements, summary.screens - 1},
                            summary.lines)) {
        summary.pastOneProgram = true;
      }
    }
  };

  WriteLines(out, t.header);
  std::vector<char> run(kRunSize + kRunSlack);
  char* const full = run.data() + kRunSize;
  // Writes out the run up to the open statement, which moves to the run's start.
  const auto flush = [&](char* end) {
    checkRoom();
    char* const keep = statements ? opened : end;
    out.Write(std::string_view(run.data(), static_cast<std::size_t>(keep - run.data())));
    const auto held = static_cast<std::size_t>(end - keep);
    std::memmove(run.data(), keep, held);
    opened = run.data();
    return run.data() + held;
  };
  const auto openStatement = [&](char* dst) {
    opened = dst;
    pieceChars = 0;
    afterQuestionMark = false;
    return Put(dst, t.lineOpener);
  };
  const auto closeStatement = [&](char* dst, std::string_view closer) {
    return Put(Put(dst, closer), t.statementEnd);
  };
  // The bytes that the open statement's text takes so far.
  const auto used = [&](const char* dst) {
    return static_cast<std::size_t>(dst - opened) - t.lineOpener.size();
  };
  // Ends the open statement as a piece of its line and opens the next.
  const auto nextPiece = [&](char* dst) {
    ++pieces;
    std::memcpy(opened, t.pieceOpener.data(), t.pieceOpener.size());
    dst = closeStatement(dst, t.pieceCloser);
    return openStatement(Put(dst, "\r\n"));
  };
  // One printed DOS character other than a line end.
  const auto putCharacter = [&](const LiteralByte& b, char* dst) __attribute__((always_inline)) {
    if (b.flags & LiteralByte::kStatement) {
      // Printed by its own statement, which stands where the open one was.
      if (pieceChars > 0) dst = nextPiece(dst);
      dst = Put(Put(opened, b.Text()), "\r\n");
      ++ownStatements;
      pager.Print(1);
      return openStatement(dst);
    }
    const bool questionMark = b.flags & LiteralByte::kQuestionMark;
    if (statements) {
      if (pieceChars == t.pieceLength || (limited && used(dst) + 1 + b.length > room) ||
          (t.piecesEndAtRows && pieceChars > 0 && pager.Column() == 0)) {
        dst = nextPiece(dst);
      }
      ++pieceChars;
    }
    if (questionMark && afterQuestionMark) *dst++ = '\\';
    std::memcpy(dst, &b, sizeof b);
    dst += b.length;
    afterQuestionMark = questionMark;
    if (b.kind == LiteralByte::kTab) {
      pager.Tab();
    } else {
      pager.Print(1);
    }
    return dst;
  };
  // One DOS character of the text: puts its output at `dst` and returns the new end.
  const auto put = [&](const LiteralByte& b, char* dst) __attribute__((always_inline)) {
    if (b.kind == LiteralByte::kLineFeed) {
      ++summary.lines;
      const bool pause = pager.LineEnd();
      if (!pause) [[likely]] {
        std::memcpy(dst, lineBreak.text, LineBreak::kRoom);
        dst += lineBreak.length;
        opened = dst - t.lineOpener.size();
        pieceChars = 0;
        afterQuestionMark = false;
        return dst;
      }
      dst = Put(closeStatement(dst, t.lineCloser), "\r\n");
      dst = PutPause(dst, t, lineNumber);
      ++summary.screens;
      if constexpr (ShowsScreens<Output>) {
        dst = flush(dst);
        out.Pause();
      }
      return openStatement(dst);
    }
    if (b.kind == LiteralByte::kTab && t.tabsAsSpaces) {
      const int spaces = pager.ColumnsToTab();
      textCharacters += spaces - 1;  // the literal holds every space
      for (int n = spaces; n > 0; --n) dst = putCharacter(tables.dos[' '], dst);
      return dst;
    }
    return putCharacter(b, dst);
  };

  char* dst = openStatement(run.data());
  for (DosBlock block = source.ReadBlock(); !block.text.empty(); block = source.ReadBlock()) {
    summary.noDosLetter += static_cast<std::int64_t>(block.noDosLetter.size());
    const auto* const begin = reinterpret_cast<const unsigned char*>(block.text.data());
    const auto* const end = begin + block.text.size();
    const auto* p = begin;
    auto mark = block.noDosLetter.begin();
    while (p != end) {
      if (dst >= full) {
        textCharacters += p - begin;
        dst = flush(dst);
        textCharacters -= p - begin;
      }
      const auto* stop = end;
      if constexpr (ShowsScreens<Output>) {
        // A screen marks each '?' of a character DOS has no letter for.
        if (mark != block.noDosLetter.end()) {
          stop = begin + *mark;
          if (p == stop) {
            dst = flush(dst);
            out.MarkNoDosLetter();
            ++mark;
            dst = put(tables.dos[*p++], dst);
            continue;
          }
        }
      }
      // A stretch of plain characters (most of a text), copied at once as far as the run and
      // the statement have room: `put` would copy and count them one by one the same way.
      if (tables.plain[*p]) [[likely]] {
        std::size_t n = static_cast<std::size_t>(std::min<std::ptrdiff_t>(stop - p, full - dst));
        if (statements) {
          if (pieceChars == t.pieceLength || (limited && used(dst) >= room) ||
              (t.piecesEndAtRows && pieceChars > 0 && pager.Column() == 0)) {
            dst = nextPiece(dst);
          }
          n = std::min(n, t.pieceLength - pieceChars);
          if (limited) n = std::min(n, room - used(dst));
          if (t.piecesEndAtRows) n = std::min(n, static_cast<std::size_t>(kScreenColumns - pager.Column()));
        }
        const auto* const last = p + n;
        char* const from = dst;
        while (p != last) {
          // 16 bytes are copied and as many kept as are plain; the run's slack has room.
          if (tables.fewSpecials && end - p >= 16) {
            const auto plain = std::min<std::ptrdiff_t>(tables.PlainPrefix(p), last - p);
            std::memcpy(dst, p, 16);
            dst += plain;
            p += plain;
            if (plain == 16) continue;
            if (p == last) break;
          }
          if (!tables.plain[*p]) break;
          *dst++ = static_cast<char>(*p++);
        }
        const auto copied = static_cast<std::size_t>(dst - from);
        pieceChars += copied;
        pager.Print(static_cast<std::int64_t>(copied));
        afterQuestionMark = false;
        continue;
      }
      dst = put(tables.dos[*p++], dst);
    }
    textCharacters += end - begin;
    dst = flush(dst);
  }
  checkRoom();
  dst = closeStatement(dst, t.lineCloser);
  if (t.endsLastLine) dst = Put(dst, "\r\n");
  out.Write(std::string_view(run.data(), static_cast<std::size_t>(dst - run.data())));
  WriteLines(out, t.trailer);
  return summary;
}

}  // namespace lumifold
