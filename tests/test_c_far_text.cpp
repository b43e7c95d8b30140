// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "generate/c_far_text.h"
#include "tests/test_support.h"

namespace lumifold {
namespace {

using test::CrLfJoin;

const std::vector<std::string> kHeading = {
    "/* README By Morvanel */", "", "#include <conio.h>", "#include <stdio.h>", "", "int c;", ""};
const std::vector<std::string> kMainStart = {"main()", "{", "  clrscr();"};
const std::vector<std::string> kPause = {"  while (!kbhit());", "  c=getch();",
                                         "  if (c==0||c==0xE0) c=getch();"};
const std::vector<std::string> kShowAndWait = {"void show(char far *s, unsigned n)",
                                               "{",
                                               "  for (; n > 0; --n, ++s)",
                                               "    if (*s == 0 || *s == 27) putch(*s);",
                                               "    else putchar((unsigned char)*s);",
                                               "}",
                                               "",
                                               "void waitkey(void)",
                                               "{",
                                               kPause[0],
                                               kPause[1],
                                               kPause[2],
                                               "}",
                                               ""};

template <class... More>
std::vector<std::string> Join(std::vector<std::string> lines, const More&... more) {
  (lines.insert(lines.end(), more.begin(), more.end()), ...);
  return lines;
}

// A printf program's statements become the literals of far arrays, a screen each: printf's
// "%%" is the one '%' it prints, an Esc or a NUL that putch printed its octal code, every
// other escape stays as it was; an array that would pass its bytes goes on in the next.
TEST(FarText, ThePrintfProgramsBytesMoveIntoFarArrays) {
  const std::string near = CrLfJoin(Join(
      kHeading, kMainStart,
      std::vector<std::string>{"  printf(\"50%% \\\"off\\\"?\\?\\\\\");", "  putch(27);",
                               "  printf(\"[0m\\n\");", kPause[0], kPause[1], kPause[2],
                               "  printf(\"\\001abcdefgh\");", "  putch(0);", "  printf(\"\\n\");", "}"}));
  struct Case {
    const char* what;
    std::size_t arrayText;
    std::vector<std::string> arrays;
    std::vector<std::string> calls;
  };
  const Case cases[] = {
      {"a screen to each array",
       2048,
       {"static char far s1[] =", "  \"50% \\\"off\\\"?\\?\\\\\"", "  \"\\033\"", "  \"[0m\\n\";", "",
        "static char far s2[] =", "  \"\\001abcdefgh\"", "  \"\\000\"", "  \"\\n\";", ""},
       {"  show(s1, sizeof s1 - 1);", "  waitkey();", "  show(s2, sizeof s2 - 1);"}},
      // "50% "off"??\" is 12 bytes, Esc 1, "[0m\n" 4; "\001abcdefgh" 9.
      {"arrays of at most 13 bytes",
       13,
       {"static char far s1[] =", "  \"50% \\\"off\\\"?\\?\\\\\"", "  \"\\033\";", "",
        "static char far s2[] =", "  \"[0m\\n\";", "", "static char far s3[] =", "  \"\\001abcdefgh\"",
        "  \"\\000\"", "  \"\\n\";", ""},
       {"  show(s1, sizeof s1 - 1);", "  show(s2, sizeof s2 - 1);", "  waitkey();",
        "  show(s3, sizeof s3 - 1);"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LanguageTemplate t = kCTemplate;
    t.room.farArrayText = c.arrayText;
    EXPECT_EQ(FarTextProgram(near, t), CrLfJoin(Join(kHeading, c.arrays, kShowAndWait, kMainStart, c.calls,
                                                     std::vector<std::string>{"}"})));
  }
}

}  // namespace
}  // namespace lumifold
