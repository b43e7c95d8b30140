// SPDX-License-Identifier: MIT
// The model of README.COM's viewer (generate/dos_viewer.h): its rows, keys, search and
// screen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "generate/build_program.h"
#include "generate/dos_viewer.h"
#include "tests/test_support.h"

namespace lumifold {
namespace {

namespace key = bios_key;

// Screen row `row` as text, with its trailing blanks.
std::string Row(const DosViewer& viewer, int row) {
  const std::vector<ScreenCell> cells = viewer.Cells();
  std::string text;
  for (int column = 0; column < 80; ++column) text += static_cast<char>(cells[row * 80 + column].byte);
  return text;
}

std::string Trimmed(std::string text) { return text.substr(0, text.find_last_not_of(' ') + 1); }

// The attributes of screen row `row`, one character each: 't' text colours, 'b' bar colours.
std::string Colours(const DosViewer& viewer, int row, ViewerColors colors = {0x1E, 0x4F}) {
  const std::vector<ScreenCell> cells = viewer.Cells();
  std::string text;
  for (int column = 0; column < 80; ++column) {
    const std::uint8_t a = cells[row * 80 + column].attribute;
    text += a == colors.text ? 't' : a == colors.bar ? 'b' : '?';
  }
  return text;
}

void Type(DosViewer& viewer, std::string_view keys) {
  for (const char c : keys) viewer.Press(key::Typed(static_cast<unsigned char>(c)));
}

// `count` numbered lines; the text's last line end starts no row, so none is needed.
std::string Lines(int count) { return test::NumberedLines(count); }

TEST(DosViewer, RowsOfTheText) {
  const std::string x80(80, 'x');
  struct Case {
    const char* name;
    std::string text;
    std::vector<std::string> rows;
  };
  const Case cases[] = {
      {"no text", "", {""}},
      {"one line end", "\r\n", {""}},
      {"a line end at the end starts no row", "a\r\nb\r\n", {"a", "b"}},
      {"empty lines", "a\r\n\r\n\r\nb", {"a", "", "", "b"}},
      {"80 columns: one row", x80 + "\r\nb", {x80, "b"}},
      {"81 columns: two rows", x80 + "y\r\nb", {x80, "y", "b"}},
      {"160 columns: two rows", x80 + x80 + "\r\nb", {x80, x80, "b"}},
      {"tabs to the next multiple of 8", "a\tb\t\tc\r\n\tX", {"a       b               c", "        X"}},
      {"ten tabs fill a row", std::string(10, '\t') + "z", {std::string(80, ' '), "z"}},
      {"a tab at column 79 ends the row", std::string(79, 'x') + "\ty", {std::string(79, 'x') + " ", "y"}},
      {"a CR alone shows", "a\rb\r\rc", {"a\rb\r\rc"}},
      {"an LF alone ends the line", "a\nb", {"a", "b"}},
      {"control bytes show", std::string("\0\x1A\x1B\x7F", 4), {std::string("\0\x1A\x1B\x7F", 4)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DosViewer viewer(c.text, "", {});
    ASSERT_EQ(viewer.RowCount(), static_cast<std::int64_t>(c.rows.size()));
    for (std::size_t i = 0; i < c.rows.size(); ++i) {
      EXPECT_EQ(Row(viewer, static_cast<int>(i) + 1), c.rows[i] + std::string(80 - c.rows[i].size(), ' '));
    }
  }
}

TEST(DosViewer, TitleRowHelpLineAndColours) {
  DosViewer viewer(Lines(30), "My notes", {0x1E, 0x4F});
  EXPECT_EQ(Row(viewer, 0), std::string(36, ' ') + "My notes" + std::string(36, ' '));
  EXPECT_EQ(Row(viewer, 1), "line 1" + std::string(74, ' '));
  EXPECT_EQ(Row(viewer, 23), "line 23" + std::string(73, ' '));
  const std::string keys = " \x18\x19 PgUp PgDn Home End  / Find  Esc Quit ";
  EXPECT_EQ(Row(viewer, 24), " Line 1 of 30" + std::string(80 - 13 - keys.size(), ' ') + keys);
  EXPECT_EQ(Colours(viewer, 0), std::string(80, 'b'));
  EXPECT_EQ(Colours(viewer, 1), std::string(80, 't'));
  EXPECT_EQ(Colours(viewer, 24), std::string(80, 'b'));

  // Monochrome: normal and inverse, whatever the colours.
  const DosViewer mono(Lines(3), "", {0x1E, 0x4F}, {25, true});
  EXPECT_EQ(Colours(mono, 1, {0x07, 0x70}), std::string(80, 't'));
  EXPECT_EQ(Colours(mono, 0, {0x07, 0x70}), std::string(80, 'b'));

  // More rows: more text rows, the help line on the last.
  const DosViewer tall(Lines(100), "", {}, {50, false});
  EXPECT_EQ(Trimmed(Row(tall, 48)), "line 48");
  EXPECT_TRUE(Row(tall, 49).starts_with(" Line 1 of 100 "));
}

TEST(DosViewer, KeysMoveTheTopRowWithinTheText) {
  struct Step {
    BiosKey key;
    std::int64_t top;
  };
  DosViewer viewer(Lines(60), "", {});
  const Step steps[] = {
      {key::kUp, 0},        {key::kDown, 1},
      {key::kDown, 2},      {key::kPageDown, 25},
      {key::kSpace, 37},    {key::kDown, 37},
      {key::kPageUp, 14},   {key::kPageUp, 0},
      {key::kEnd, 37},      {key::kHome, 0},
      {key::kLeft, 0},      {key::kRight, 0},
      {key::Typed('x'), 0}, {0x4737 /* keypad 7 */, 0},
  };
  for (const Step& step : steps) {
    viewer.Press(step.key);
    EXPECT_EQ(Trimmed(Row(viewer, 1)), "line " + std::to_string(step.top + 1)) << std::hex << step.key;
  }
  EXPECT_FALSE(viewer.Ended());
  viewer.Press(key::kEscape);
  EXPECT_TRUE(viewer.Ended());

  // A text shorter than the screen does not move.
  DosViewer shortText(Lines(5), "", {});
  shortText.Press(key::kEnd);
  EXPECT_EQ(Trimmed(Row(shortText, 1)), "line 1");
  EXPECT_TRUE(Row(shortText, 24).starts_with(" Line 1 of 5 "));
}

TEST(DosViewer, Search) {
  std::string text = Lines(40) + "\r\nThe Fox \x90t\x82\r\n" + Lines(30) + "\r\n" + std::string(78, '-') +
                     "fox\r\n" + "FOX\r\n";
  DosViewer viewer(text, "", {0x1E, 0x4F});
  Type(viewer, "/");
  EXPECT_EQ(Trimmed(Row(viewer, 24)), " Find: _");  // the cursor drawn after what is typed
  Type(viewer, "fOXx\b \x90T\x82");
  EXPECT_EQ(Trimmed(Row(viewer, 24)), " Find: fOX \x90T\x82_");
  viewer.Press(key::kEnter);
  EXPECT_EQ(Row(viewer, 24).find('_'), std::string::npos);
  EXPECT_EQ(Trimmed(Row(viewer, 1)), "The Fox \x90t\x82");  // ASCII letters only without regard to case
  EXPECT_EQ(Colours(viewer, 1).substr(0, 12), "ttttbbbbbbbt");

  // The next match is in the last screen: the End position, the match on its row; it goes on
  // into the next row of its line.
  Type(viewer, "/-fox");
  viewer.Press(key::kEnter);
  EXPECT_TRUE(Row(viewer, 24).starts_with(" Line 52 of 73 "));
  EXPECT_EQ(Colours(viewer, 21).substr(76), "tbbb");
  EXPECT_EQ(Colours(viewer, 22).substr(0, 2), "bt");
  // 'n' looks from the row after the match shown to the end, then from the start: the same
  // match again ("-fox" is not "FOX").
  Type(viewer, "n");
  EXPECT_TRUE(Row(viewer, 24).starts_with(" Search wrapped "));
  EXPECT_EQ(Colours(viewer, 21).substr(76), "tbbb");
  viewer.Press(key::kUp);
  EXPECT_TRUE(Row(viewer, 24).starts_with(" Line 51 of 73 "));
  viewer.Press(key::kHome);
  EXPECT_TRUE(Row(viewer, 24).starts_with(" Line 1 of 73 "));
  // From the top, 'n' finds it again; Esc at the prompt keeps the last search.
  Type(viewer, "/abc");
  viewer.Press(key::kEscape);
  EXPECT_FALSE(viewer.Ended());
  Type(viewer, "n");
  EXPECT_TRUE(Row(viewer, 24).starts_with(" Line 52 of 73 "));
  EXPECT_EQ(Colours(viewer, 21).substr(76), "tbbb");
  Type(viewer, "/zzz");
  viewer.Press(key::kEnter);
  EXPECT_EQ(Trimmed(Row(viewer, 24)).substr(0, 10), " Not found");
  EXPECT_EQ(Trimmed(Row(viewer, 1)), "line 11");  // where it was

  // A match does not go on across a line end, even after a line of 80 columns.
  DosViewer lines("first\r\n" + std::string(80, 'a') + "\r\nbc", "", {});
  Type(lines, "/ab");
  lines.Press(key::kEnter);
  EXPECT_TRUE(Row(lines, 24).starts_with(" Not found "));
  EXPECT_TRUE(Row(lines, 24).ends_with(" \x18\x19 PgUp PgDn Home End  / Find  Esc Quit "));
  lines.Press(key::kDown);
  EXPECT_TRUE(Row(lines, 24).starts_with(" Line 1 of 3 "));

  // The prompt takes at most 72 characters; Enter on nothing searches nothing.
  DosViewer typed(Lines(3), "", {});
  Type(typed, "/" + std::string(80, 'q'));
  EXPECT_EQ(Trimmed(Row(typed, 24)), " Find: " + std::string(72, 'q') + "_");
  typed.Press(key::kEscape);
  Type(typed, "/");
  typed.Press(key::kEnter);
  EXPECT_TRUE(Row(typed, 24).starts_with(" Line 1 of 3 "));
}

// A search goes from the row after the top row to the end, then from the start: the top
// row's own match is found last.
TEST(DosViewer, SearchWrapsAround) {
  const std::string text = "fox one\r\n" + Lines(40) + "\r\nfox two\r\n" + Lines(40);
  DosViewer viewer(text, "", {});
  Type(viewer, "/fox");
  viewer.Press(key::kEnter);
  EXPECT_EQ(Trimmed(Row(viewer, 1)), "fox two");
  EXPECT_TRUE(Row(viewer, 24).starts_with(" Line 42 of 82 "));
  Type(viewer, "n");
  EXPECT_EQ(Trimmed(Row(viewer, 1)), "fox one");
  EXPECT_TRUE(Row(viewer, 24).starts_with(" Search wrapped "));
  viewer.Press(key::kDown);
  EXPECT_TRUE(Row(viewer, 24).starts_with(" Line 2 of 82 "));
  // A match only above the top row.
  viewer.Press(key::kEnd);
  Type(viewer, "/two");
  viewer.Press(key::kEnter);
  EXPECT_EQ(Trimmed(Row(viewer, 1)), "fox two");
  EXPECT_TRUE(Row(viewer, 24).starts_with(" Search wrapped "));
  // A match on the top row alone is found again, after the whole text.
  Type(viewer, "/two");
  viewer.Press(key::kEnter);
  EXPECT_EQ(Trimmed(Row(viewer, 1)), "fox two");
  EXPECT_TRUE(Row(viewer, 24).starts_with(" Search wrapped "));
}

// The help line counts the writer's lines: a row that goes on a long line shows that line.
TEST(DosViewer, LineOfTheTopRow) {
  const std::string text = std::string(200, 'a') + "\r\nb\r\n" + std::string(81, 'c') + "\r\n" + Lines(30);
  DosViewer viewer(text, "", {});
  const char* const expected[] = {" Line 1 of 33 ", " Line 1 of 33 ", " Line 1 of 33 ", " Line 2 of 33 ",
                                  " Line 3 of 33 ", " Line 3 of 33 ", " Line 4 of 33 "};
  for (const char* help : expected) {
    EXPECT_TRUE(Row(viewer, 24).starts_with(help)) << Row(viewer, 24);
    viewer.Press(key::kDown);
  }
}

// A text longer than a .COM holds is counted in pieces as far as the screen needs: its lines
// are given once End (or a search) has counted them all.
TEST(DosViewer, CountsAsFarAsTheScreenNeeds) {
  DosViewer viewer(Lines(20000), "", {});
  EXPECT_TRUE(Row(viewer, 24).starts_with(" Line 1 " + std::string(10, ' ')));
  viewer.Press(key::kPageDown);
  EXPECT_TRUE(Row(viewer, 24).starts_with(" Line 24 " + std::string(10, ' ')));
  viewer.Press(key::kEnd);
  EXPECT_TRUE(Row(viewer, 24).starts_with(" Line 19978 of 20000 "));
  viewer.Press(key::kHome);
  EXPECT_TRUE(Row(viewer, 24).starts_with(" Line 1 of 20000 "));
}

TEST(DosViewer, MarksTheCharactersWithNoDosLetter) {
  const DosViewer viewer("a?b\r\n?", "", {}, {}, {1, 5});
  const std::vector<ScreenCell> cells = viewer.Cells();
  EXPECT_FALSE(cells[80].noDosLetter);
  EXPECT_TRUE(cells[81].noDosLetter);
  EXPECT_TRUE(cells[160].noDosLetter);
  EXPECT_FALSE(cells[161].noDosLetter);
}

}  // namespace
}  // namespace lumifold
