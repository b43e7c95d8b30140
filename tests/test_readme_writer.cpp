// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <cstdio>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "generate/build_program.h"
#include "generate/readme_writer.h"
#include "platform/files/io_error.h"
#include "tests/test_support.h"

namespace lumifold {
namespace {

using test::CrLfJoin;
using test::CrLfLines;
using test::ReadBytes;
using test::RepeatLines;
using test::TempFolder;
using test::WriteBytes;

const std::vector<std::string> kCHeader = {"/* README By Morvanel */",
                                           "",
                                           "#include <conio.h>",
                                           "#include <stdio.h>",
                                           "",
                                           "int c;",
                                           "",
                                           "main()",
                                           "{",
                                           "  clrscr();"};
const std::vector<std::string> kPascalHeader = {"{ README   By Morvanel}",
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
                                                "  ClrScr;"};
const std::vector<std::string> kBasicHeader = {"REM README   By Morvanel", "", "CLS"};

// What the tests need to know of one program language to read its output back: a text
// line is printed by statements, each an opener, the text, a closer and the end; every one
// but the last uses the piece opener and closer. C prints some characters by a statement
// of their own (putch), read back as the octal escape of the character.
struct Lang {
  const char* name;
  OutputChoice choice;
  const std::vector<std::string>* header;
  std::string opener;
  std::string closer;
  char quote;
  std::vector<std::string> trailer;
  std::string pieceOpener;
  std::string pieceCloser;
  std::string end;
  std::size_t lineLimit;         // the longest source line; 0: any
  std::string glyphOpener = {};  // of a statement that prints one character by its code
};

const Lang kC{"C",   OutputChoice::TurboC, &kCHeader, "  printf(\"", "\\n\"", '"',
              {"}"}, "  printf(\"",        "\"",      ");",          0,       "  putch("};
const Lang kPascal{"Pascal",
                   OutputChoice::TurboPascal,
                   &kPascalHeader,
                   "  Writeln('",
                   "'",
                   '\'',
                   {"End."},
                   "    Write('",
                   "'",
                   ");",
                   127};
const Lang kBasic{
    "Basic", OutputChoice::QuickBasic, &kBasicHeader, "PRINT \"", "\"", '"', {}, "PRINT \"", "\";", "", 253};
const Lang* const kLangs[] = {&kC, &kPascal, &kBasic};

std::string BuildFromMemo(OutputChoice choice, std::string_view text) {
  TempFolder dir;
  BuildProgram(test::TextRequest(std::string(text), choice, dir / "out"));
  return ReadBytes(dir / "out");
}

std::string BuildFromFile(OutputChoice choice, std::string_view bytes) {
  TempFolder dir;
  WriteBytes(dir / "in", bytes);
  BuildProgram(test::FileRequest(dir / "in", dir / "out", choice));
  return ReadBytes(dir / "out");
}

// One statement that prints text: what stands between its opener and its closer, and
// whether it ends the text line.
struct Statement {
  std::string text;
  bool endsLine;
};

// `line` read as a statement of `lang`, or nullopt when it is none.
std::optional<Statement> ReadStatement(const Lang& lang, std::string line) {
  if (!lang.glyphOpener.empty() && line.starts_with(lang.glyphOpener) && line.ends_with(");")) {
    char octal[8];
    std::snprintf(octal, sizeof octal, "\\%03o", std::stoi(line.substr(lang.glyphOpener.size())));
    return Statement{octal, false};
  }
  if (!line.starts_with(lang.opener) && !line.starts_with(lang.pieceOpener)) return std::nullopt;
  if (!line.ends_with(lang.end)) return std::nullopt;
  line.resize(line.size() - lang.end.size());
  // The opener tells the Pascal statements apart, the closer the C and Basic ones.
  if (line.starts_with(lang.opener) && line.ends_with(lang.closer)) {
    return Statement{line.substr(lang.opener.size(), line.size() - lang.opener.size() - lang.closer.size()),
                     true};
  }
  if (line.starts_with(lang.pieceOpener) && line.ends_with(lang.pieceCloser)) {
    return Statement{
        line.substr(lang.pieceOpener.size(), line.size() - lang.pieceOpener.size() - lang.pieceCloser.size()),
        false};
  }
  return std::nullopt;
}

// The statements that print the text, each a source line.
std::vector<std::string> Statements(const Lang& lang, const std::string& output) {
  std::vector<std::string> statements;
  for (const std::string& line : CrLfLines(output)) {
    if (ReadStatement(lang, line)) statements.push_back(line);
  }
  return statements;
}

// Where the pauses of a program stand, counted in output text lines before each one.
// Checks on the way that the output is header, text lines and pauses, and trailer.
std::vector<int> PausesAfter(const Lang& lang, const std::string& output) {
  const std::vector<std::string> lines = CrLfLines(output);
  const std::size_t header = lang.header->size();
  EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + header), *lang.header);
  EXPECT_EQ(std::vector<std::string>(lines.end() - lang.trailer.size(), lines.end()), lang.trailer);
  std::vector<int> pauses;
  int textLines = 0;
  for (std::size_t i = header; i < lines.size() - lang.trailer.size(); ++i) {
    const std::string& line = lines[i];
    if (const std::optional<Statement> statement = ReadStatement(lang, line)) {
      textLines += statement->endsLine;
      continue;
    }
    pauses.push_back(textLines);
    if (&lang == &kC) {
      EXPECT_EQ(line, "  while (!kbhit());");
      EXPECT_EQ(lines.at(++i), "  c=getch();");
      EXPECT_EQ(lines.at(++i), "  if (c==0||c==0xE0) c=getch();");
    } else if (&lang == &kPascal) {
      EXPECT_EQ(line, "  Touche;");
    } else {
      const std::string n = std::to_string(10 * pauses.size());
      EXPECT_EQ(line, n + "  a$=INKEY$:IF a$=\"\" then " + n);
    }
  }
  return pauses;
}

// The text between opener and closer of each output text line, its pieces joined.
std::vector<std::string> TextLines(const Lang& lang, const std::string& output) {
  std::vector<std::string> texts;
  std::string text;
  for (const std::string& line : Statements(lang, output)) {
    const Statement statement = *ReadStatement(lang, line);
    text += statement.text;
    if (statement.endsLine) texts.push_back(std::exchange(text, {}));
  }
  EXPECT_EQ(text, "") << "a piece that no line statement ends";
  return texts;
}

struct Example {
  const char* name;
  OutputChoice choice;
  std::string text;
  std::string expected;
};

TEST(ReadmeWriter, WorkedExamplesByteForByte) {
  const auto withC = [](std::vector<std::string> body) {
    std::vector<std::string> lines = kCHeader;
    lines.insert(lines.end(), body.begin(), body.end());
    lines.push_back("}");
    return CrLfJoin(lines);
  };
  const Example examples[] = {
      {"pascal", OutputChoice::TurboPascal, "It's\r\ndone",
       CrLfJoin({"{ README   By Morvanel}", "", "USES CRT;", "", "Var  a:Char;", "", "Procedure Touche;",
                 "Begin", "  Repeat Until Keypressed;", "  a:=ReadKey;", "  If a=#0 Then a:=ReadKey;", "End;",
                 "", "Begin", "  ClrScr;", "  Writeln('It'+chr(39)+'s');", "  Writeln('done');", "End."})},
      {"c", OutputChoice::TurboC, "It's\r\ndone",
       withC({"  printf(\"It's\\n\");", "  printf(\"done\\n\");"})},
      {"basic", OutputChoice::QuickBasic, "It's\r\ndone",
       CrLfJoin({"REM README   By Morvanel", "", "CLS", "PRINT \"It's\"", "PRINT \"done\""})},
      {"dos text", OutputChoice::DosText, "It's\r\ndone", "It's\r\ndone"},
      {"empty c", OutputChoice::TurboC, "", withC({"  printf(\"\\n\");"})},
      {"quotes in c", OutputChoice::TurboC, "He said \"yes\"",
       withC({"  printf(\"He said \\\"yes\\\"\\n\");"})},
      {"line end at the end", OutputChoice::TurboC, "a\r\n",
       withC({"  printf(\"a\\n\");", "  printf(\"\\n\");"})},
      {"double quote in pascal", OutputChoice::TurboPascal, "say \"hi\"",
       CrLfJoin({"{ README   By Morvanel}", "", "USES CRT;", "", "Var  a:Char;", "", "Procedure Touche;",
                 "Begin", "  Repeat Until Keypressed;", "  a:=ReadKey;", "  If a=#0 Then a:=ReadKey;", "End;",
                 "", "Begin", "  ClrScr;", "  Writeln('say \"hi\"');", "End."})},
      {"quote in basic", OutputChoice::QuickBasic, "a\"b",
       CrLfJoin({"REM README   By Morvanel", "", "CLS", "PRINT \"a\"+chr$(34)+\"b\""})},
      {"empty dos text", OutputChoice::DosText, "", ""},
      {"dos text keeps quotes, a lone CR ends a line", OutputChoice::DosText, "\"a'\rb\n", "\"a'\r\nb\r\n"},
  };
  for (const Example& e : examples) {
    SCOPED_TRACE(e.name);
    EXPECT_EQ(BuildFromMemo(e.choice, e.text), e.expected);
    EXPECT_EQ(BuildFromFile(e.choice, e.text), e.expected);
  }
  // The quote line of the C example is 30 characters long.
  EXPECT_EQ(CrLfLines(BuildFromMemo(OutputChoice::TurboC, "He said \"yes\""))[10].size(), 30u);
}

TEST(ReadmeWriter, TranslatesInsideEveryOutput) {
  EXPECT_EQ(TextLines(kC, BuildFromMemo(OutputChoice::TurboC, "caf\xE9 \xC9t\xE9")),
            std::vector<std::string>{"caf\x82 \x90t\x82"});
  EXPECT_EQ(TextLines(kPascal, BuildFromMemo(OutputChoice::TurboPascal, "\xE0 l'\xEEle")),
            std::vector<std::string>{"\x85 l'+chr(39)+'\x8Cle"});
  EXPECT_EQ(TextLines(kBasic, BuildFromMemo(OutputChoice::QuickBasic, "\xFC\xA8")),
            std::vector<std::string>{"\x81 "});
  EXPECT_EQ(BuildFromMemo(OutputChoice::DosText, "\xE9\r\n\xE7\xF4"), "\x82\r\n\x87\x93");
}

std::string BuildText(OutputChoice choice, std::string_view text, Encoding from) {
  TempFolder dir;
  BuildRequest request = test::TextRequest(std::string(text), choice, dir / "out");
  // UTF-8 here is the automatic decision, which reads a UTF-8 text as UTF-8.
  if (from != Encoding::Utf8) request.from.encoding = from;
  BuildProgram(request);
  return ReadBytes(request.outputName);
}

// What one text line of UTF-8 (or of mixed bytes) prints as, in each output.
struct UnicodeCase {
  const char* name;
  std::string text;
  std::string c, pascal, basic, dos;
};

TEST(ReadmeWriter, UnicodeCharactersInEveryOutput) {
  const UnicodeCase cases[] = {
      {"code page 437 letters", "Caf\xC3\xA9 \xC3\xB4 \xC3\x96 \xE2\x94\x80", "Caf\x82 \x93 \x99 \xC4",
       "Caf\x82 \x93 \x99 \xC4", "Caf\x82 \x93 \x99 \xC4", "Caf\x82 \x93 \x99 \xC4"},
      {"curly double quotes", "\xE2\x80\x9Chi\xE2\x80\x9D", "\\\"hi\\\"", "\"hi\"",
       "\"+chr$(34)+\"hi\"+chr$(34)+\"", "\"hi\""},
      {"curly apostrophe", "it\xE2\x80\x99s", "it's", "it'+chr(39)+'s", "it's", "it's"},
      {"half and percent", "\xC2\xBD%", "\xAB%%", "\xAB%", "\xAB%", "\xAB%"},
      {"two characters DOS lacks", "\xF0\x9F\x98\x80\xF0\x9F\x99\x82?", "?\\?\\?", "???", "???", "???"},
      {"byte-order mark and soft hyphen",
       "\xEF\xBB\xBF"
       "co\xC2\xAD"
       "op",
       "coop", "coop", "coop", "coop"},
      {"longer look-alikes", "\xE2\x80\xA6\xE2\x82\xAC\xE2\x84\xA2\xC2\xBE", "...EURTM3/4", "...EURTM3/4",
       "...EURTM3/4", "...EURTM3/4"},
      {"decomposed letters", "\xC5\xA0koda \xC4\x81 \xC5\x91", "Skoda a o", "Skoda a o", "Skoda a o",
       "Skoda a o"},
      {"as many UTF-8 letters as stray bytes: Windows-1252", "\xE9t\xC3\xA9", "\x82tA(c)", "\x82tA(c)",
       "\x82tA(c)", "\x82tA(c)"},
      {"twice as many UTF-8 letters: UTF-8, the stray byte Windows-1252", "\xE9t\xC3\xA9\xC3\xA9",
       "\x82t\x82\x82", "\x82t\x82\x82", "\x82t\x82\x82", "\x82t\x82\x82"},
      {"invalid sequence", "\xC3(", "A(", "A(", "A(", "A("},
      {"overlong sequence", "\xC0\xAF", "A-", "A-", "A-", "A-"},
      {"surrogate", "\xED\xA0\x80",
       "\xA1\xFF"
       "EUR",
       "\xA1\xFF"
       "EUR",
       "\xA1\xFF"
       "EUR",
       "\xA1\xFF"
       "EUR"},
  };
  for (const UnicodeCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(TextLines(kC, BuildFromMemo(OutputChoice::TurboC, c.text)), std::vector<std::string>{c.c});
    EXPECT_EQ(TextLines(kPascal, BuildFromMemo(OutputChoice::TurboPascal, c.text)),
              std::vector<std::string>{c.pascal});
    EXPECT_EQ(TextLines(kBasic, BuildFromMemo(OutputChoice::QuickBasic, c.text)),
              std::vector<std::string>{c.basic});
    EXPECT_EQ(BuildFromMemo(OutputChoice::DosText, c.text), c.dos);
    for (const Lang* lang : kLangs)
      EXPECT_EQ(BuildFromFile(lang->choice, c.text), BuildFromMemo(lang->choice, c.text));
  }
  // Read as code page 1252, the same bytes are Windows-1252 letters: Ã © â € œ, and é.
  EXPECT_EQ(BuildText(OutputChoice::DosText, "Caf\xC3\xA9 \xE2\x80\x9C", Encoding::Cp1252),
            "CafA(c) \x83"
            "EURoe");
  EXPECT_EQ(TextLines(kC, BuildText(OutputChoice::TurboC, "\xE2\x80\x9C\xE9", Encoding::Cp1252)),
            std::vector<std::string>{"\x83"
                                     "EURoe\x82"});
  // A sequence that the reader's 64 KiB block cuts is still one character.
  const std::string edge = std::string(64 * 1024 - 1, 'x') + "\xE2\x82\xAC";
  EXPECT_EQ(BuildFromFile(OutputChoice::DosText, edge), std::string(64 * 1024 - 1, 'x') + "EUR");
}

TEST(ReadmeWriter, EachCharacterOfAResultIsOneColumn) {
  for (const Lang* lang : kLangs) {
    SCOPED_TRACE(lang->name);
    // 80 columns a line, as in "80-character lines count two": 80 two-byte letters, 26
    // ellipses and two letters, or 80 letters with soft hyphens that show as nothing.
    const std::string u80 = [] {
      std::string line;
      for (int i = 0; i < 80; ++i) line += "\xC3\xBC";
      return line;
    }();
    const std::string ellipses = [] {
      std::string line = "xx";
      for (int i = 0; i < 26; ++i) line += "\xE2\x80\xA6";
      return line;
    }();
    const std::string hyphens = std::string(40, 'x') + test::Repeat("\xC2\xAD", 40) + std::string(40, 'x');
    for (const std::string& line : {u80, ellipses, hyphens}) {
      EXPECT_EQ(PausesAfter(*lang, BuildFromMemo(lang->choice, RepeatLines(line, 30))),
                (std::vector<int>{12, 24}));
    }
    // A quote that stands for a typographic one counts as a typed quote: only a copied
    // character compares the columns.
    const std::string quote = lang->quote == '"' ? "\xE2\x80\x9D" : "\xE2\x80\x99";
    EXPECT_EQ(PausesAfter(*lang, BuildFromMemo(lang->choice, RepeatLines(test::Repeat(quote, 50), 30))),
              (std::vector<int>{23}));
  }
}

TEST(ReadmeWriter, SummaryCountsScreensLinesAndMissingLetters) {
  // 50 lines: two pauses; two characters that DOS has no letter for.
  const std::string text = RepeatLines("", 50) + "\xF0\x9F\x98\x80 \xEE\x80\x80 \xC3\xA9 ?";
  for (const OutputChoice output :
       {OutputChoice::TurboC, OutputChoice::TurboPascal, OutputChoice::QuickBasic, OutputChoice::DosText}) {
    SCOPED_TRACE(static_cast<int>(output));
    TempFolder dir;
    const BuildSummary summary = BuildProgram(test::TextRequest(text, output, dir / "out"));
    EXPECT_EQ(summary.screens, 3);
    EXPECT_EQ(summary.lines, 50);
    EXPECT_EQ(summary.noDosLetter, 2);
  }
}

// Templates that the writer has no room for; each real template is checked the same way
// where it is defined, so such a one does not compile.
constexpr std::string_view kLongPause[] = {
    std::string_view("  Repeat Until Keypressed; a:=ReadKey; Repeat Until Keypressed; a:=ReadKey; Repeat "
                     "Until Keypressed; "
                     "a:=ReadKey; Repeat Until Keypressed; a:=ReadKey; Repeat Until Keypressed; a:=ReadKey;"),
    std::string_view(
        "  Repeat Until Keypressed; a:=ReadKey; Repeat Until Keypressed; a:=ReadKey; Repeat Until "
        "Keypressed; "
        "a:=ReadKey; Repeat Until Keypressed; a:=ReadKey; Repeat Until Keypressed; a:=ReadKey;")};
constexpr LanguageTemplate WithQuoteEscape(std::string_view escape) {
  LanguageTemplate t = {};
  t.quoteChar = '"';
  t.quoteEscape = escape;
  return t;
}
static_assert(FitsTheWriter(WithQuoteEscape("'+chr(39)+'")));
static_assert(!FitsTheWriter(WithQuoteEscape("\"+CHR$(00034)+\"")), "an escape longer than 13 bytes");
static_assert(!FitsTheWriter([] {
  LanguageTemplate t = WithQuoteEscape("\\\"");
  t.pause = kLongPause;
  t.pauseNumbered = true;
  return t;
}()),
              "a pause that outgrows the run's slack");
static_assert(!FitsTheWriter([] {
  LanguageTemplate t = WithQuoteEscape("'+chr(39)+'");
  t.lineOpener = "  Writeln('";
  t.pieceOpener = "  Write('";
  return t;
}()),
              "a piece opener that the line opener's place cannot take");
static_assert(!FitsTheWriter([] {
  LanguageTemplate t = WithQuoteEscape("'+chr(39)+'");
  t.lineOpener = t.pieceOpener = "  Writeln('";
  t.lineLimit = 20;
  return t;
}()),
              "a line limit that leaves no room for a character");

// An output that keeps what it is given, and a source that notes what the output holds
// each time it is asked for a block.
struct Recorder {
  std::string written;
  void Write(std::string_view text) { written += text; }
};

class WatchedSource final : public ByteSource {
 public:
  WatchedSource(std::vector<std::string> blocks, const Recorder& out)
      : blocks_(std::move(blocks)), out_(out) {}
  std::string_view ReadBlock() override {
    seen.push_back(out_.written);
    return next_ < blocks_.size() ? blocks_[next_++] : std::string_view();
  }
  void Rewind() override { next_ = 0; }
  void TakeEveryByte() override {}
  std::vector<std::string> seen;

 private:
  std::vector<std::string> blocks_;
  std::size_t next_ = 0;
  const Recorder& out_;
};

TEST(ReadmeWriter, EachBlockReachesTheOutputBeforeTheNextIsRead) {
  Recorder out;
  // The first block ends inside a UTF-8 letter, which waits for the second block, and so
  // does the f before it, which an accent there could still compose with.
  WatchedSource blocks({"caf\xC3", "\xA9 au lait\n", "end"}, out);
  DosTextReader source(blocks, Encoding::Utf8);
  WriteReadme(source, out, kDosTextTemplate);
  EXPECT_EQ(blocks.seen, (std::vector<std::string>{"", "ca", "caf\x82 au lait\r\n", "caf\x82 au lait\r\nen",
                                                   "caf\x82 au lait\r\nend"}));
}

TEST(ReadmeWriter, QuickBasicPausesStopAtTheLargestLineNumber) {
  int lineNumber = 65520;
  char pause[kLineEndRoom];
  const std::string written(pause, PutPause(pause, kBasicTemplate, lineNumber));
  EXPECT_EQ(written, "65520  a$=INKEY$:IF a$=\"\" then 65520\r\n");
  EXPECT_EQ(lineNumber, 65530);
  EXPECT_THROW(PutPause(pause, kBasicTemplate, lineNumber), ECommandRefused);
  // The other programs number nothing.
  EXPECT_EQ(std::string(pause, PutPause(pause, kPascalTemplate, lineNumber)), "  Touche;\r\n");
}

struct PagingCase {
  const char* name;
  std::string text;
  std::vector<int> pauses;
};

TEST(ReadmeWriter, PagingIsTheSameInEveryLanguage) {
  const std::string line300 = std::string(300, 'w');
  for (const Lang* lang : kLangs) {
    const std::string q(1, lang->quote);
    const PagingCase cases[] = {
        {"30 empty lines", RepeatLines("", 31), {23}},
        {"50 empty lines", RepeatLines("", 51), {23, 46}},
        {"10-character lines", RepeatLines("0123456789", 60), {23, 46}},
        {"40-character lines", RepeatLines(std::string(40, 'x'), 50), {23, 46}},
        {"79-character lines take one row", RepeatLines(std::string(79, 'x'), 30), {23}},
        {"80-character lines take two", RepeatLines(std::string(80, 'x'), 30), {12, 24}},
        {"160 characters take three", RepeatLines(std::string(160, 'x'), 30), {8, 16, 24}},
        {"LF alone ends a line", RepeatLines(std::string(40, 'x'), 50, "\n"), {23, 46}},
        {"300 characters take four", line300 + RepeatLines("", 31), {20}},
        {"quotes count one column", RepeatLines(test::Repeat(q + "xxx", 10), 50), {23, 46}},
        {"quote reaching column 80", "\r\n" + RepeatLines(std::string(79, 'x') + q, 30), {12, 24}},
        {"quotes alone", RepeatLines(std::string(80, lang->quote), 30), {12, 24}},
        {"a tab moves to the next multiple of 8", RepeatLines(std::string(73, 'x') + "\tx", 30), {12, 24}},
        {"a tab in column 79", RepeatLines(std::string(79, 'x') + "\t", 30), {12, 24}},
        {"a tab after 71 characters", RepeatLines(std::string(71, 'x') + "\t", 30), {23}},
    };
    for (const PagingCase& c : cases) {
      SCOPED_TRACE(std::string(lang->name) + ": " + c.name);
      const std::string memo = BuildFromMemo(lang->choice, c.text);
      EXPECT_EQ(PausesAfter(*lang, memo), c.pauses);
      EXPECT_EQ(BuildFromFile(lang->choice, c.text), memo);
    }
  }
}

// A line is written in statements of at most 64 text characters, each within the
// compiler's longest source line; every one but the last prints without a line end.
TEST(ReadmeWriter, LongLinesArePrintedInPieces) {
  // Quick Basic starts a row for a piece that the rest of the row cannot hold, so its
  // pieces end where the screen's rows do.
  struct Case {
    const char* name;
    std::string line;
    std::vector<std::size_t> pieces;       // the text characters of each statement
    std::vector<std::size_t> basicPieces;  // of each Quick Basic statement
  };
  const Case cases[] = {
      {"64 characters", std::string(64, 'a'), {64}, {64}},
      {"65 characters", std::string(65, 'a'), {64, 1}, {65}},
      {"300 characters", std::string(300, 'a'), {64, 64, 64, 64, 44}, {80, 80, 80, 60}},
      {"a tab to column 80, then a row",
       std::string(75, 'a') + "\t" + std::string(90, 'b'),
       {64, 64, 38},
       {76, 80, 10}},
      {"an empty line", "", {0}, {0}},
  };
  for (const Lang* lang : kLangs) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(lang->name) + ": " + c.name);
      if (lang == &kPascal && c.line.find('\t') != std::string::npos) continue;  // spaces, below
      const std::string out = BuildFromMemo(lang->choice, c.line + "\r\nend");
      std::vector<std::size_t> pieces;
      for (const std::string& statement : Statements(*lang, out)) {
        std::string text = ReadStatement(*lang, statement)->text;
        test::Replace(text, "\\011", "\t");
        test::Replace(text, "\"+chr$(9)+\"", "\t");
        pieces.push_back(text.size());
      }
      pieces.pop_back();  // "end"
      EXPECT_EQ(pieces, lang == &kBasic ? c.basicPieces : c.pieces);
      if (c.line.find('\t') == std::string::npos) {
        EXPECT_EQ(TextLines(*lang, out), (std::vector<std::string>{c.line, "end"}));
      }
    }
  }
  EXPECT_EQ(Statements(kPascal, BuildFromMemo(OutputChoice::TurboPascal, std::string(70, 'a'))),
            (std::vector<std::string>{"    Write('" + std::string(64, 'a') + "');", "  Writeln('aaaaaa');"}));
  EXPECT_EQ(
      Statements(kC, BuildFromMemo(OutputChoice::TurboC, std::string(70, 'a'))),
      (std::vector<std::string>{"  printf(\"" + std::string(64, 'a') + "\");", "  printf(\"aaaaaa\\n\");"}));
  EXPECT_EQ(Statements(kBasic,
                       BuildFromMemo(OutputChoice::QuickBasic, std::string(10, 'a') + std::string(75, 'b'))),
            (std::vector<std::string>{"PRINT \"" + std::string(10, 'a') + std::string(70, 'b') + "\";",
                                      "PRINT \"bbbbb\""}));

  // Escapes make a statement longer than its text: Pascal and Quick Basic cut it earlier,
  // so that the compiler reads every line whole.
  struct Escaped {
    const Lang* lang;
    std::string apostrophe, quote, control;
  };
  const Escaped escaped[] = {
      {&kC, "'", "\\\"", "\\033"},
      {&kPascal, "'+chr(39)+'", "\"", "'#27'"},
      {&kBasic, "'", "\"+chr$(34)+\"", "\"+chr$(27)+\""},
  };
  for (const Escaped& e : escaped) {
    SCOPED_TRACE(e.lang->name);
    const std::string out = BuildFromMemo(e.lang->choice, test::Repeat("'\"\x1B", 100));
    for (const std::string& line : CrLfLines(out)) {
      if (e.lang->lineLimit) {
        EXPECT_LE(line.size(), e.lang->lineLimit) << line;
      }
    }
    EXPECT_EQ(TextLines(*e.lang, out),
              std::vector<std::string>{test::Repeat(e.apostrophe + e.quote + e.control, 100)});
    EXPECT_EQ(PausesAfter(*e.lang, out), std::vector<int>{});
  }
}

// Bytes that a DOS compiler would not keep inside a string literal (NUL, Esc) and the
// other control bytes are written by their codes, so that each prints as it is.
TEST(ReadmeWriter, ControlBytesAreWrittenByTheirCodes) {
  const std::string text(
      "a\0b\x1B"
      "c\td\x7F"
      "e\x01\x1F",
      11);
  EXPECT_EQ(TextLines(kC, BuildFromMemo(OutputChoice::TurboC, text)),
            std::vector<std::string>{"a\\000b\\033c\\011d\\177e\\001\\037"});
  // A NUL and an Esc go to the screen by putch, between the pieces of their line.
  EXPECT_EQ(Statements(kC, BuildFromMemo(OutputChoice::TurboC, std::string("\0\0a\x1B", 4))),
            (std::vector<std::string>{"  putch(0);", "  putch(0);", "  printf(\"a\");", "  putch(27);",
                                      "  printf(\"\\n\");"}));
  // Pascal writes a tab as the spaces to the next multiple of 8, as the screen shows it.
  EXPECT_EQ(TextLines(kPascal, BuildFromMemo(OutputChoice::TurboPascal, text)),
            std::vector<std::string>{"a'#0'b'#27'c   d'#127'e'#1''#31'"});
  EXPECT_EQ(TextLines(kPascal,
                      BuildFromMemo(OutputChoice::TurboPascal, "\tx\t\r\n" + std::string(62, 'a') + "\tb")),
            (std::vector<std::string>{std::string(8, ' ') + "x" + std::string(7, ' '),
                                      std::string(62, 'a') + std::string(2, ' ') + "b"}));
  EXPECT_EQ(TextLines(kBasic, BuildFromMemo(OutputChoice::QuickBasic, text)),
            std::vector<std::string>{
                "a\"+chr$(0)+\"b\"+chr$(27)+\"c\"+chr$(9)+\"d\"+chr$(127)+\"e\"+chr$(1)+\"\"+chr$(31)+\""});
  // No program holds a control byte but its line ends; the DOS text keeps them all.
  std::string everyControl;
  for (int c = 0; c < 0x20; ++c) everyControl += c == '\n' || c == '\r' ? 'x' : static_cast<char>(c);
  everyControl += '\x7F';
  for (const Lang* lang : kLangs) {
    SCOPED_TRACE(lang->name);
    for (const std::string& line : CrLfLines(BuildFromMemo(lang->choice, everyControl))) {
      EXPECT_TRUE(std::none_of(line.begin(), line.end(), [](char c) {
        return static_cast<unsigned char>(c) < 0x20 || c == 0x7F;
      })) << line;
    }
  }
  EXPECT_EQ(BuildFromMemo(OutputChoice::DosText, text), text);
  // A piece never ends inside a character's code, and each counts one column.
  EXPECT_EQ(TextLines(kPascal, BuildFromMemo(OutputChoice::TurboPascal, std::string(63, 'x') + "\x1B\x1B")),
            std::vector<std::string>{std::string(63, 'x') + "'#27''#27'"});
  EXPECT_EQ(PausesAfter(kC, BuildFromMemo(OutputChoice::TurboC, RepeatLines(std::string(80, '\0'), 30))),
            (std::vector<int>{12, 24}));
}

struct SourceCase {
  const char* name;
  std::string file;
  std::vector<std::string> lines;
};

TEST(ReadmeWriter, InputFileBytes) {
  const SourceCase cases[] = {
      {"Ctrl-Z ends the input",
       "ab\x1A"
       "cd\r\nef",
       {"ab"}},
      {"Ctrl-Z first",
       "\x1A"
       "ab",
       {""}},
      {"CR alone ends a line", "a\rb\rc\r", {"a", "b", "c", ""}},
      {"LF alone ends a line", "a\nb\n", {"a", "b", ""}},
      {"empty file", "", {""}},
      {"control bytes", std::string("\t\0\x01\x7F", 4), {"\\011\\000\\001\\177"}},
  };
  for (const SourceCase& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string out = BuildFromFile(OutputChoice::TurboC, c.file);
    EXPECT_EQ(TextLines(kC, out), c.lines);
    EXPECT_EQ(PausesAfter(kC, out), std::vector<int>{});
  }
  // A tab moves on to column 8 and each NUL takes one column: 87 columns take two rows.
  const std::string controls = RepeatLines(std::string("\t\0", 2) + std::string(78, '\0'), 30);
  EXPECT_EQ(PausesAfter(kC, BuildFromFile(OutputChoice::TurboC, controls)), (std::vector<int>{12, 24}));
  // An empty file and an empty editor text give the same program.
  for (const Lang* lang : kLangs) EXPECT_EQ(BuildFromFile(lang->choice, ""), BuildFromMemo(lang->choice, ""));
  // A DOS text that ends with Ctrl-Z is the same as one without it.
  EXPECT_EQ(BuildFromFile(OutputChoice::DosText, "a\r\nb\r\n\x1A"), "a\r\nb\r\n");
  // The editor's text ends at a Ctrl-Z as the file it saves to does.
  EXPECT_EQ(BuildFromMemo(OutputChoice::DosText,
                          "a\x1A"
                          "b"),
            "a");
}

struct EscapeCase {
  std::string text;
  std::vector<std::string> lines;
};

TEST(ReadmeWriter, CEscapesWhatPrintfAndTheCompilerWouldMisread) {
  const EscapeCase cases[] = {
      {"a\\b", {"a\\\\b"}},
      {"100%", {"100%%"}},
      {"%s%d", {"%%s%%d"}},
      {"?\?/", {"?\\?/"}},
      {"?\?\?", {"?\\?\\?"}},
      {"?\r?", {"?", "?"}},
      {"?a?", {"?a?"}},
      {"?\"?", {"?\\\"?"}},
      {"?\\?", {"?\\\\?"}},
      {"?\n?", {"?", "?"}},
      {std::string(62, 'x') + "?\?", {std::string(62, 'x') + "?\\?"}},
      // A '?' that starts a new statement cannot join the last one's into a trigraph.
      {std::string(63, 'x') + "?\?", {std::string(63, 'x') + "??"}},
  };
  for (const EscapeCase& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(TextLines(kC, BuildFromMemo(OutputChoice::TurboC, c.text)), c.lines);
  }
  // Each escaped character still counts one column.
  for (const char c : {'\\', '%', '?'}) {
    SCOPED_TRACE(std::string(1, c));
    EXPECT_EQ(PausesAfter(kC, BuildFromMemo(OutputChoice::TurboC, RepeatLines(std::string(80, c), 30))),
              (std::vector<int>{12, 24}));
  }
  // The other languages copy these characters as they are.
  EXPECT_EQ(TextLines(kPascal, BuildFromMemo(OutputChoice::TurboPascal, "\\%?\?\"")),
            std::vector<std::string>{"\\%?\?\""});
  EXPECT_EQ(TextLines(kBasic, BuildFromMemo(OutputChoice::QuickBasic, "\\%?\?'")),
            std::vector<std::string>{"\\%?\?'"});
}

// A text of several of the reader's 64 KiB blocks, ending exactly at a block's end,
// with every kind of byte the writers treat apart.
std::string LargeText() {
  const std::string pieces[] = {"plain words", "It's \"quoted\"", "caf\xE9", "100% \\ ?\?/", "\r", "\t"};
  std::string text;
  for (int i = 0; text.size() < 2 * 64 * 1024; ++i) {
    text += pieces[i % 6];
    text += i % 7 == 0 ? "\n" : i % 3 == 0 ? "\r\n" : " ";
  }
  text.resize(2 * 64 * 1024);
  return text;
}

// The writer alone, from a file or from memory, past what a compiler holds.
std::string WriteUnlimited(const Lang& lang, std::string_view text, bool fromFile) {
  return test::WriteWithoutLimits(lang.choice, text, fromFile);
}

TEST(ReadmeWriter, LargeInputFileReadsLikeTheEditorText) {
  const std::string text = LargeText();
  // What the C program and the DOS text file must hold, byte by byte, written out here.
  std::vector<std::string> cLines(1);
  std::string dos;
  for (std::size_t i = 0; i < text.size(); ++i) {
    std::string& line = cLines.back();
    const char c = text[i];
    switch (c) {
      case '\r':
        if (i + 1 < text.size() && text[i + 1] == '\n') break;
        [[fallthrough]];  // a lone CR ends a line as LF does
      case '\n':
        cLines.emplace_back();
        dos += "\r\n";
        break;
      case '"':
        line += "\\\"";
        dos += c;
        break;
      case '\\':
        line += "\\\\";
        dos += c;
        break;
      case '%':
        line += "%%";
        dos += c;
        break;
      case '?':
        line += line.ends_with("?") ? "\\?" : "?";
        dos += c;
        break;
      case '\xE9':
        line += '\x82';
        dos += '\x82';
        break;
      case '\t':
        line += "\\011";
        dos += c;
        break;
      default: line += c; dos += c;
    }
  }
  // The Ctrl-Z is the first byte of the third block.
  const std::string file = text +
                           "\x1A"
                           "never read\r\n";
  EXPECT_EQ(TextLines(kC, WriteUnlimited(kC, file, true)), cLines);
  EXPECT_EQ(BuildFromFile(OutputChoice::DosText, file), dos);
  for (const Lang* lang : kLangs)
    EXPECT_EQ(WriteUnlimited(*lang, file, true), WriteUnlimited(*lang, text, false));
  // Paging keeps its rhythm over the whole length: 10-character lines pause every 23.
  std::vector<int> every23;
  for (int line = 23; line < 20000; line += 23) every23.push_back(line);
  for (const Lang* lang : kLangs) {
    SCOPED_TRACE(lang->name);
    EXPECT_EQ(PausesAfter(*lang, WriteUnlimited(*lang, RepeatLines("0123456789", 20000), true)), every23);
  }
}

TEST(ReadmeWriter, SourceIsChosenByTheRequestAlone) {
  TempFolder dir;
  WriteBytes(dir / "in", "from file");
  BuildRequest request;
  request.editorText = "from memo";
  request.inputName = dir / "in";
  request.outputName = dir / "out";
  request.output = OutputChoice::DosText;
  BuildProgram(request);
  EXPECT_EQ(ReadBytes(dir / "out"), "from memo");
  request.source = SourceKind::InputFile;
  BuildProgram(request);
  EXPECT_EQ(ReadBytes(dir / "out"), "from file");
}

}  // namespace
}  // namespace lumifold
