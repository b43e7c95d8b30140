// SPDX-License-Identifier: MIT
// Generated programs go through real compilers and run against stand-ins for the DOS
// screen libraries (tests/compilers), which mark a cleared screen and a key read on
// standard output.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "generate/build_program.h"
#include "tests/test_support.h"

namespace lumifold {
namespace {

using test::ReadBytes;
using test::TempFolder;

std::string TwoDigits(int n) {
  char digits[3];
  std::snprintf(digits, sizeof digits, "%02d", n);
  return digits;
}

// 45 lines of 22 columns, one row each: a pause after line 23.
constexpr int kLines = 45;
bool PauseAfter(int line) { return line == 23; }

// Builds a program from kLines lines of `line` followed by the line's number, compiles
// it with `compile`, runs it and compares what it prints with `shown`, the number, and
// the pause marks.
void ExpectProgramShows(OutputChoice output, const std::string& compile, const std::string& line,
                        const std::string& shown) {
  TempFolder dir;
  std::string text, expected = "<CLS>\n";
  for (int i = 1; i <= kLines; ++i) {
    text += (i > 1 ? "\r\n" : "") + line + TwoDigits(i);
    expected += shown + TwoDigits(i) + "\n";
    if (PauseAfter(i)) expected += "<KEY>\n";
  }
  BuildProgram(test::TextRequest(text, output,
                                 dir / (output == OutputChoice::TurboPascal ? "readme.pas" : "readme.c")));
  ASSERT_TRUE(test::Shell(dir, compile));
  // A C main() that ends without a return gives no exit status worth testing.
  ASSERT_TRUE(test::Shell(dir, "./readme </dev/null >shown; true"));
  EXPECT_EQ(ReadBytes(dir / "shown"), expected);
}

TEST(GeneratedPrograms, PascalCompilesAndPages) {
  ASSERT_TRUE(test::Have("fpc")) << "scripts/install-deps test";
  // Apostrophes are escaped, double quotes are not, accented letters are translated: a
  // code-page-1252 byte (0xE9 before 't') by the classic table, a UTF-8 letter (C3 A9) and
  // the typographic apostrophe (E2 80 99), which prints as the apostrophe it stands for, by
  // the Unicode rules.
  ExpectProgramShows(OutputChoice::TurboPascal, test::kCompilePascal,
                     "It\xE2\x80\x99s \"x\" \xE9t\xC3\xA9 #....", "It's \"x\" \x82t\x82 #....");
}

TEST(GeneratedPrograms, CCompilesAndPages) {
  ASSERT_TRUE(test::Have("gcc")) << "scripts/install-deps test";
  // A double quote prints as itself, typed or standing for a typographic one (“x”), and
  // counts one column; two question marks and a slash would be a trigraph in C89, and "%s"
  // a conversion, if they were copied as they are.
  ExpectProgramShows(OutputChoice::TurboC, test::kCompileC,
                     "\"h\" \xE2\x80\x9Cx\xE2\x80\x9D\\ \xE9\xC3\xA9% %s?\?/",
                     "\"h\" \"x\"\\ \x82\x82% %s?\?/");
}

// A title of any length makes a heading that the compiler reads: where the line would pass
// the compiler's limit the title is cut between two characters and ends in "...".
TEST(GeneratedPrograms, ALongTitleCompilesInEverySource) {
  ASSERT_TRUE(test::Have("fpc") && test::Have("gcc")) << "scripts/install-deps test";
  // 500 characters: two-byte letters, and the characters that end a comment early.
  std::string title;
  while (title.size() < 600) title += "\xC3\xA9*/}";
  struct Case {
    OutputChoice output;
    const char* source;
    std::string compile;
    std::size_t limit;  // of a line with its CR LF; 0: none
  };
  const Case cases[] = {
      {OutputChoice::TurboPascal, "readme.pas", test::kCompilePascal, 129},
      {OutputChoice::TurboC, "readme.c", test::kCompileC, 0},
      {OutputChoice::QuickBasic, "readme.bas", "true", 255},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    TempFolder dir;
    BuildRequest request = test::TextRequest("text", c.output, dir / c.source);
    request.title = title;
    BuildProgram(request);
    const std::string program = ReadBytes(dir / c.source);
    const std::string heading = program.substr(0, program.find("\r\n") + 2);
    if (c.limit > 0) {
      EXPECT_EQ(heading.size(), c.limit);
      EXPECT_NE(heading.find("..."), std::string::npos) << heading;
    } else {
      EXPECT_EQ(heading.find("..."), std::string::npos) << heading;
    }
    EXPECT_TRUE(test::Shell(dir, c.compile));
  }
}

}  // namespace
}  // namespace lumifold
