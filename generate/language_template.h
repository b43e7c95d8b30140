// SPDX-License-Identifier: MIT
#pragma once

#include <algorithm>
#include <cstddef>
#include <span>
#include <string_view>

namespace lumifold {

// A character that the language would misread inside its string literal, and what is
// written in its place. It prints as the one character it stands for. One that is a
// `statement` of its own (a C putch) stands between the pieces of its text line.
struct Escape {
  char character;
  std::string_view text;
  bool statement = false;
};

// How a language writes a character by its code inside a string expression: prefix, the
// code, suffix. Octal codes always take three digits, so that a digit after them stays
// text; decimal ones as few as they need.
struct CodeForm {
  std::string_view prefix;  // empty: every byte is written as it is
  std::string_view suffix;
  int radix = 10;
};

// What one program holds, as a compiler for DOS lays it out, estimated from what the writer
// writes: the bytes of code of each print statement and each pause, the string literals
// in the code segment (Turbo Pascal) or in the data segment. A text whose estimate passes
// a limit is refused before anything is written.
struct ProgramRoom {
  std::string_view compiler;    // as messages name it
  std::size_t statementCode;    // bytes of code of one print statement
  std::size_t pauseCode;        // of one pause
  std::size_t literalOverhead;  // bytes of each literal besides its characters
  bool literalsInCode;          // the literals take room in the code segment, not the data
  std::size_t codeLimit;        // bytes of code one program may take; 0: no limit (no statements)
  std::size_t dataLimit;        // bytes of literals one program may take
  // Bytes of code and literals that DOS memory holds of a program spread over several
  // segments (Turbo Pascal units, Turbo C++'s far arrays); 0: the program must fit the limits
  // above.
  std::size_t memoryLimit = 0;
  // A program spread over far arrays (Turbo C++, c_far_text.h) keeps its text in arrays of at
  // most farArrayText bytes, each in a segment of its own, and takes farArrayCode bytes of its
  // one code segment for each: the call that prints it and a pause. 0: its statements are
  // spread instead (Turbo Pascal's units, a code segment each).
  std::size_t farArrayText = 0;
  std::size_t farArrayCode = 0;
};

// The fixed texts of one output. A program prints each text line with statements of at
// most PieceLength text characters: every one but the last prints without a line end
// (PieceOpener ... PieceCloser), the last ends the line (LineOpener ... LineCloser); each
// is followed by StatementEnd. The DOS text has no statements (PieceLength 0): its lines are
// written as they are.
struct LanguageTemplate {
  std::span<const std::string_view> header;   // each line followed by a line end
  std::string_view lineOpener;                // before the text of a statement that ends the line
  std::string_view pieceOpener;               // before one that does not; as long as LineOpener
  std::string_view lineCloser;                // after the text of a line statement
  std::string_view pieceCloser;               // after the text of a piece
  std::string_view statementEnd;              // after either closer, then a line end
  std::span<const std::string_view> pause;    // lines written when a page is full
  bool pauseNumbered;                         // each pause line is LineNumber, text, LineNumber
  char quoteChar;                             // the one character that ends the literal
  std::string_view quoteEscape;               // written in its place
  CodeForm codes;                             // for the control bytes, NUL and Ctrl-Z among them
  std::span<const std::string_view> trailer;  // each line followed by a line end
  std::span<const Escape> escapes;            // further characters escaped in the literal
  bool breakTrigraphs;                        // a '?' right after a '?' is written "\?"
  bool endsLastLine;                          // the last text line gets a line end too
  bool tabsAsSpaces;                          // a tab is written as the spaces to the next stop
  bool piecesEndAtRows;                       // no piece goes on past the end of a screen row
  std::size_t pieceLength;                    // text characters in one statement at most
  std::size_t lineLimit;                      // the longest source line the compiler reads; 0: any
  ProgramRoom room;                           // what one program holds
};

extern const LanguageTemplate kCTemplate;
extern const LanguageTemplate kPascalTemplate;
extern const LanguageTemplate kBasicTemplate;
// The DOS text file: the text itself with CR LF line ends, no pause written.
extern const LanguageTemplate kDosTextTemplate;
// What the generated programs print, for the preview's screens: the DOS text with every line
// ended, the last one too.
extern const LanguageTemplate kScreenTemplate;

// The most text characters in one statement of a program; Quick Basic prints a row at most.
inline constexpr std::size_t kPieceLength = 64;
inline constexpr std::size_t kLongestPiece = 80;
// The largest line number Quick Basic takes.
inline constexpr int kLastBasicLineNumber = 65529;

// The room that the writer keeps for what one character of the text puts out: one DOS
// character written as at most kLiteralRoom bytes, a line end with its pause in at most
// kLineEndRoom, a line end without pause or argument in kLineBreakRoom.
inline constexpr std::size_t kLiteralRoom = 13;
inline constexpr std::size_t kLineEndRoom = 320;
inline constexpr std::size_t kLineBreakRoom = 32;
inline constexpr std::size_t kNumberDigits = 5;  // the largest Quick Basic line number

// The bytes that a statement's closing takes at most: the longer closer and the statement's
// end.
constexpr std::size_t ClosingRoom(const LanguageTemplate& t) {
  return std::max(t.lineCloser.size(), t.pieceCloser.size()) + t.statementEnd.size();
}

// Whether the writer has room for every text of `t`. Each template is checked where it is
// defined, so one that would not fit does not compile.
consteval bool FitsTheWriter(const LanguageTemplate& t) {
  std::size_t lineEnd = ClosingRoom(t) + 2 + t.lineOpener.size();
  for (std::string_view line : t.pause)
    lineEnd += line.size() + 2 + (t.pauseNumbered ? 2 * kNumberDigits : 0);
  bool escapesFit = t.quoteEscape.size() <= kLiteralRoom;
  for (const Escape& e : t.escapes) escapesFit = escapesFit && e.text.size() <= kLiteralRoom;
  const std::size_t longestCode =
      t.codes.prefix.empty() ? 0 : t.codes.prefix.size() + 3 + t.codes.suffix.size();
  const bool openersFit = t.lineOpener.size() == t.pieceOpener.size();
  const bool lineBreakFits =
      t.lineCloser.size() + t.statementEnd.size() + 2 + t.lineOpener.size() <= kLineBreakRoom;
  const bool lineFits =
      t.lineLimit == 0 || t.lineLimit >= t.lineOpener.size() + kLiteralRoom + 1 + ClosingRoom(t);
  return escapesFit && longestCode <= kLiteralRoom && lineEnd <= kLineEndRoom && openersFit &&
         lineBreakFits && lineFits && t.pieceLength <= kLongestPiece;
}

}  // namespace lumifold
