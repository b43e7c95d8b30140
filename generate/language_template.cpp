// SPDX-License-Identifier: MIT
#include "generate/language_template.h"

namespace lumifold {
namespace {

constexpr std::string_view kCHeader[] = {
    "/* README By Morvanel */",
    "",
    "#include <conio.h>",
    "#include <stdio.h>",
    "",
    "int c;",
    "",
    "main()",
    "{",
    "  clrscr();",
};
// An extended key (an arrow, a function key) comes as 0 or 0xE0 and its scan code: one key.
constexpr std::string_view kCPause[] = {"  while (!kbhit());", "  c=getch();",
                                        "  if (c==0||c==0xE0) c=getch();"};
constexpr std::string_view kCTrailer[] = {"}"};
// printf would read '%' as a conversion and the compiler '\' as an escape. A NUL and an Esc
// go to the screen by putch: through the DOS console a NUL shows nothing and an Esc would
// start an ANSI.SYS command.
constexpr Escape kCEscapes[] = {
    {'\\', "\\\\"}, {'%', "%%"}, {'\0', "  putch(0);", true}, {'\x1B', "  putch(27);", true}};

constexpr std::string_view kPascalHeader[] = {
    "{ README   By Morvanel}",
    "",
    "USES CRT;",
    "",
    "Var  a:Char;",
    "",
    "Procedure Touche;",
    "Begin",
    "  Repeat Until Keypressed;",
    "  a:=ReadKey;",
    "  If a=#0 Then a:=ReadKey;",
    "End;",
    "",
    "Begin",
    "  ClrScr;",
};
constexpr std::string_view kPascalPause[] = {"  Touche;"};
constexpr std::string_view kPascalTrailer[] = {"End."};

constexpr std::string_view kBasicHeader[] = {"REM README   By Morvanel", "", "CLS"};
constexpr std::string_view kBasicPause[] = {"  a$=INKEY$:IF a$=\"\" then "};

// What one program holds. The figures are estimates on the high side of what the compilers
// make of the statements written, with room left for the run-time library and the stack.
// Turbo C++, small model: the literals share the one 64 KiB data segment with the stack; a
// printf of a literal is about 8 bytes of code, a pause about 30. A longer text goes into far
// arrays of 2 KB, a segment each (a screen's text, or a long line's share), up to what DOS
// memory holds; printing one takes a call of about 18 bytes, and the pause after it 3.
constexpr ProgramRoom kTurboCSmall = {"Turbo C++", 10,        32,         1,    false,
                                      52 * 1024,   56 * 1024, 500 * 1024, 2048, 24};
// Turbo Pascal 7 keeps a program's literals in its one code segment (65520 bytes); a
// Write of a literal with its I/O check is about 27 bytes. The limit leaves a margin for
// the run-time library and for other compilers that make more code of the same program.
// A longer program is written as units, a code segment each, up to what DOS memory holds
// of a program: about 500 KB of the 640 KB, besides DOS, the data and the stack.
constexpr ProgramRoom kTurboPascal = {"Turbo Pascal", 28, 5, 1, true, 52 * 1024, 60 * 1024, 500 * 1024};
// Quick Basic 4.5: a module's code takes at most 64 KiB, its literals live with their
// descriptors in the 64 KiB of DGROUP that the run-time library shares.
constexpr ProgramRoom kQuickBasic = {"Quick Basic", 16, 32, 4, false, 60 * 1024, 48 * 1024};

}  // namespace

constexpr LanguageTemplate kCTemplate = {
    .header = kCHeader,
    .lineOpener = "  printf(\"",
    .pieceOpener = "  printf(\"",
    .lineCloser = "\\n\"",
    .pieceCloser = "\"",
    .statementEnd = ");",
    .pause = kCPause,
    .pauseNumbered = false,
    .quoteChar = '"',
    .quoteEscape = "\\\"",
    .codes = {"\\", "", 8},
    .trailer = kCTrailer,
    .escapes = kCEscapes,
    .breakTrigraphs = true,
    .endsLastLine = true,
    .tabsAsSpaces = false,
    .piecesEndAtRows = false,
    .pieceLength = kPieceLength,
    .lineLimit = 0,
    .room = kTurboCSmall,
};
static_assert(FitsTheWriter(kCTemplate));

// Turbo Pascal reads source lines of up to 127 characters. The piece opener is indented
// to the line opener's length, so that the texts of a long line stand one under another.
constexpr LanguageTemplate kPascalTemplate = {
    .header = kPascalHeader,
    .lineOpener = "  Writeln('",
    .pieceOpener = "    Write('",
    .lineCloser = "'",
    .pieceCloser = "'",
    .statementEnd = ");",
    .pause = kPascalPause,
    .pauseNumbered = false,
    .quoteChar = '\'',
    .quoteEscape = "'+chr(39)+'",
    .codes = {"'#", "'", 10},
    .trailer = kPascalTrailer,
    .escapes = {},
    .breakTrigraphs = false,
    .endsLastLine = true,
    .tabsAsSpaces = true,
    .piecesEndAtRows = false,
    .pieceLength = kPieceLength,
    .lineLimit = 127,
    .room = kTurboPascal,
};
static_assert(FitsTheWriter(kPascalTemplate));

// Quick Basic's compiler reads lines of up to 255 characters, the line end included.
constexpr LanguageTemplate kBasicTemplate = {
    .header = kBasicHeader,
    .lineOpener = "PRINT \"",
    .pieceOpener = "PRINT \"",
    .lineCloser = "\"",
    .pieceCloser = "\";",
    .statementEnd = "",
    .pause = kBasicPause,
    .pauseNumbered = true,
    .quoteChar = '"',
    .quoteEscape = "\"+chr$(34)+\"",
    .codes = {"\"+chr$(", ")+\"", 10},
    .trailer = {},
    .escapes = {},
    .breakTrigraphs = false,
    .endsLastLine = true,
    .tabsAsSpaces = false,
    .piecesEndAtRows = true,
    .pieceLength = kLongestPiece,
    .lineLimit = 253,
    .room = kQuickBasic,
};
static_assert(FitsTheWriter(kBasicTemplate));

constexpr LanguageTemplate kDosTextTemplate = {
    .header = {},
    .lineOpener = "",
    .pieceOpener = "",
    .lineCloser = "",
    .pieceCloser = "",
    .statementEnd = "",
    .pause = {},
    .pauseNumbered = false,
    .quoteChar = '"',
    .quoteEscape = "\"",
    .codes = {},
    .trailer = {},
    .escapes = {},
    .breakTrigraphs = false,
    .endsLastLine = false,
    .tabsAsSpaces = false,
    .piecesEndAtRows = false,
    .pieceLength = 0,
    .lineLimit = 0,
    .room = {},
};
static_assert(FitsTheWriter(kDosTextTemplate));

constexpr LanguageTemplate kScreenTemplate = [] {
  LanguageTemplate t = kDosTextTemplate;
  t.endsLastLine = true;
  return t;
}();

}  // namespace lumifold
