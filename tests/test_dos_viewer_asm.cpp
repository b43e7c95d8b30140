// SPDX-License-Identifier: MIT
// README.COM's viewer run on the emulated PC (tests/dos_machine.h): after every key its screen
// must be the viewer model's (generate/dos_viewer.h) cell by cell, colours included, with the
// cursor where the model has it; on the way out the screen is cleared.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "generate/build_program.h"
#include "generate/dos_program.h"
#include "generate/dos_viewer.h"
#include "tests/dos_machine.h"
#include "tests/test_support.h"

namespace lumifold {
namespace {

using test::DosRun;
using test::DosSetup;
using test::KeySource;
using test::ReadBytes;
using test::RunDosProgram;
using test::TempFolder;
using test::VideoScreen;
namespace key = bios_key;

struct Look {
  std::string title = "A title";
  ViewerColors colors{0x1E, 0x30};  // yellow on blue, black on cyan
};

// Builds `text` as README.COM and as the DOS text file, in `dir`.
void Build(const std::string& text, const Look& look, const TempFolder& dir,
           LongLines longLines = LongLines::Kept) {
  BuildRequest request;
  request.editorText = text;
  request.longLines = longLines;
  request.title = look.title;
  request.colors = look.colors;
  request.output = OutputChoice::DosProgram;
  request.outputName = dir / "README.COM";
  BuildProgram(request);
  request.output = OutputChoice::DosText;
  request.outputName = dir / "README.TXT";
  BuildProgram(request);
}

std::vector<std::uint16_t> Words(const std::vector<ScreenCell>& cells) {
  std::vector<std::uint16_t> words;
  for (const ScreenCell& cell : cells) words.push_back(cell.Word());
  return words;
}

std::string RowText(const std::vector<std::uint16_t>& cells, int row) {
  std::string text;
  for (int column = 0; column < 80; ++column) text += static_cast<char>(cells[row * 80 + column] & 0xFF);
  return text;
}

// Where the screens first differ, as the rows of both.
std::string Difference(const VideoScreen& shown, const DosViewer& model) {
  const std::vector<std::uint16_t> expected = Words(model.Cells());
  if (shown.cells.size() != expected.size()) {
    return "the screen has " + std::to_string(shown.cells.size()) + " cells, the model " +
           std::to_string(expected.size());
  }
  for (std::size_t i = 0; i < expected.size(); ++i) {
    if (shown.cells[i] != expected[i]) {
      const int row = static_cast<int>(i / 80);
      char at[96];
      std::snprintf(at, sizeof at, "row %d, column %d: %04X, the model %04X\n", row, static_cast<int>(i % 80),
                    shown.cells[i], expected[i]);
      return at + ("shown: [" + RowText(shown.cells, row) + "]\nmodel: [" + RowText(expected, row) + "]");
    }
  }
  if (shown.cursorShown) return "the BIOS cursor shows";  // the Find prompt draws its own
  return {};
}

// Runs README.COM in `dir` with `keys` (the last one ends it) and holds every screen to the
// model's. A search looks for Esc between every two blocks: an Esc right after a search that
// goes on past a block stops it, and the screen then shows the text as it was. With
// `fastClock` the BIOS clock ticks at every read, so that a long search or count soon shows
// how far it has got on the help line; the run is left in `ran`.
void ExpectModelScreens(const TempFolder& dir, const Look& look, const std::vector<BiosKey>& keys,
                        ViewerScreenMode mode = {}, int videoMode = 3, bool fastClock = false,
                        DosRun* ran = nullptr) {
  DosSetup setup;
  if (fastClock) setup.clockReadsPerTick = 1;
  setup.outputToConsole = true;
  setup.biosKeys = keys;
  setup.videoMode = videoMode;
  setup.screenRows = mode.rows;
  const DosRun run = RunDosProgram(dir / "README.COM", setup);
  ASSERT_EQ(run.fault, "");
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.shown, "<CLS>\r\n<CLS>\r\n");  // at the start, as the pager does, and at the end
  ASSERT_EQ(run.screens.size(), keys.size() + 1);

  DosViewer model(ReadBytes(dir / "README.TXT"), DosTitle(look.title, Encoding::Utf8), look.colors, mode);
  std::size_t i = 0;
  model.OnLongSearch([&] {
    if (i + 1 >= keys.size() || keys[i + 1] != key::kEscape) return false;
    ++i;  // the search takes the Esc
    std::vector<std::uint16_t> shown = run.screens[i].cells, expected = Words(model.Cells());
    const std::size_t help = static_cast<std::size_t>(mode.rows - 1) * 80;
    shown.resize(help);
    expected.resize(help);
    EXPECT_EQ(shown, expected) << "the text while searching";
    return true;
  });
  for (; i < keys.size(); ++i) {
    const std::string difference = Difference(run.screens[i], model);
    if (!difference.empty()) {
      ADD_FAILURE() << "after " << i << " keys: " << difference;
      return;
    }
    const bool bright = mode.monochrome ? false : ((look.colors.text | look.colors.bar) & 0x80) != 0;
    EXPECT_EQ(run.screens[i].blinking, !bright);
    model.Press(keys[i]);
  }
  ASSERT_EQ(i, keys.size());
  EXPECT_TRUE(model.Ended());
  const VideoScreen& last = run.screens.back();
  EXPECT_EQ(last.cells, std::vector<std::uint16_t>(static_cast<std::size_t>(mode.rows) * 80, 0x0720));
  EXPECT_TRUE(last.cursorShown);
  // The shape as it was, or as setting the mode made it.
  EXPECT_EQ(last.cursorShape, videoMode == 3 || videoMode == 7 ? 0x0007 : 0x0607);
  EXPECT_EQ(last.cursorRow, 0);
  EXPECT_EQ(last.cursorColumn, 0);
  EXPECT_TRUE(last.blinking);
  if (ran) *ran = run;
}

std::string Numbered(int count, const std::string& line) {
  std::string text;
  char number[16];
  for (int i = 1; i <= count; ++i) {
    std::snprintf(number, sizeof number, "%07d ", i);
    text += number + line + "\r\n";
  }
  return text;
}

std::vector<BiosKey> Typed(std::string_view text) {
  std::vector<BiosKey> keys;
  for (const char c : text) keys.push_back(key::Typed(static_cast<unsigned char>(c)));
  return keys;
}

std::vector<BiosKey> Join(std::initializer_list<std::vector<BiosKey>> parts) {
  std::vector<BiosKey> keys;
  for (const auto& part : parts) keys.insert(keys.end(), part.begin(), part.end());
  return keys;
}

// Every key the viewer knows, at both ends of the text and between; searches that find,
// that go on into the next row, that find nothing, and that are given up.
const std::vector<BiosKey> kEveryKey = Join({
    {key::kDown, key::kDown, key::kUp, key::kPageDown, key::kSpace, key::kPageUp, key::kEnd, key::kDown,
     key::kPageDown, key::kHome, key::kUp, key::kPageUp, key::kLeft},
    Typed("/FOX"),
    {key::kBackspace},
    Typed("x"),
    {key::kEnter},
    Typed("nnn"),
    Typed("/"),
    Typed("no such words"),
    {key::kEnter, key::kDown},
    Typed("/"),
    Typed("z"),
    {key::kEscape},
    Typed("/"),
    {key::kEnter},
    Typed("/"),
    Typed("across"),
    {key::kEnter, key::kUp},
    Typed("q7/"),
    {0x00E0 /* Alt+224 */, key::kEscape},
    // Every row of the first and the last 130 at the top once: each is found from the index.
    {key::kHome},
    std::vector<BiosKey>(130, key::kDown),
    {key::kEnd},
    std::vector<BiosKey>(130, key::kUp),
    // Matches in the last screen: the top row stays, 'n' goes on after the match, then from
    // the start.
    {key::kEnd},
    Typed("nnn"),
    // From the middle: a match only above the top row, then only on the top row.
    {key::kHome, key::kPageDown, key::kPageDown, key::kDown},
    Typed("/0000001 "),
    {key::kEnter},
    Typed("n"),
    {key::kDown, key::kEscape},  // (an Esc right after 'n' would stop a search of two blocks)
});

TEST(DosViewerAsm, EveryScreenIsTheModels) {
  std::string wide = Numbered(40, "the quick brown fox\tjumps\tover the lazy dog") + std::string(157, '-') +
                     "acr" + "oss the row" + std::string(40, '=') + "\r\n" + "\ttab\t\ttabs\t" +
                     std::string(70, 't') + "\tlast\r\n" + Numbered(73, "a FOX again");
  const std::string exactRows = Numbered(22, "twenty-three rows") + std::string(80, '8') + "\r\n";
  struct Case {
    const char* name;
    std::string text;
    LongLines longLines = LongLines::Kept;
  };
  const Case cases[] = {
      {"short", "A short text.\r\nIts fox is here."},
      {"exactly 23 rows", exactRows},
      {"122 rows with a 200-column line and tabs", wide + std::string(200, 'w') + "\r\n" + "end fox"},
      {"no text", ""},
      {"line ends only", "\r\n\r\n\r\n"},
      {"3000 short rows", Numbered(3000, "fox")},
      {"control bytes", std::string("\x01\x02\r\x1A\x1B fox\r\r\n\x7F\xFF", 15)},
      {"more than 64 KiB", Numbered(1500, "The quick brown fox jumps over the lazy dog, \x85 l'\x82t\x82.")},
      // 'n' goes on from the next row: a capital first in a line's first row, small letters
      // first in its second
      {"more than 64 KiB, capitals before and after small letters",
       Numbered(800, "a FOX" + std::string(67, '.') + " fox, FOX.")},
      {"wrapped: long words, tabs, transliterated lines",
       wide + std::string(200, 'w') + " fox\r\n" +
           Numbered(30,
                    "\xE4\xB8\xAD\xE6\x96\x87 fox \xD0\x96\xD1\x83\xD0\xBA "
                    "the quick brown fox jumps over the lazy dog, twice over"),
       LongLines::Wrapped},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder dir;
    const Look look;
    Build(c.text, look, dir, c.longLines);
    ExpectModelScreens(dir, look, kEveryKey);
  }
}

// While no key is waiting the viewer counts the rest of the rows: once it waits, the help
// line gives the text's lines.
TEST(DosViewerAsm, CountsTheRestWhileNoKeyWaits) {
  TempFolder dir;
  const Look look;
  Build(Numbered(3000, "The quick brown fox jumps over the lazy dog."), look, dir);
  DosSetup setup;
  setup.outputToConsole = true;
  const DosRun run = RunDosProgram(dir / "README.COM", setup);
  EXPECT_EQ(run.fault, "waits for a key at the keyboard, and none will come");
  ASSERT_EQ(run.screens.size(), 1u);
  DosViewer model(ReadBytes(dir / "README.TXT"), DosTitle(look.title, Encoding::Utf8), look.colors);
  EXPECT_TRUE(RowText(Words(model.Cells()), 24).starts_with(" Line 1 ")) << "before: no lines yet";
  EXPECT_EQ(model.RowCount(), 3000);
  EXPECT_EQ(Difference(run.screens[0], model), "");
}

TEST(DosViewerAsm, TenMegabytes) {
  TempFolder dir;
  const Look look{"Ten megabytes", {0x07, 0x70}};
  std::string text = Numbered(190000, "the quick brown dog jumps over the lazy dog.");
  text += "the fox at last";
  ASSERT_GT(text.size(), 10'000'000u);
  Build(text, look, dir);
  ExpectModelScreens(dir, look,
                     Join({{key::kEnd, key::kPageUp, key::kUp},
                           Typed("/fox"),
                           {key::kEnter, key::kHome, key::kPageDown, key::kDown},
                           // a row in the middle, found from its index entry
                           Typed("/0123456 THE"),
                           {key::kEnter, key::kDown, key::kEscape}}));
}

// Esc stops a search that goes on past a block, with the screen as it was: after a search
// that finds nothing, after one that would go on from the text's start, and after 'n' with a
// match shown.
TEST(DosViewerAsm, EscStopsALongSearch) {
  TempFolder dir;
  const Look look;
  Build(Numbered(6000, "The quick brown fox jumps over the lazy dog.") + "the last line", look, dir);
  ExpectModelScreens(dir, look,
                     Join({{key::kDown, key::kDown},
                           Typed("/no such words"),
                           {key::kEnter, key::kEscape, key::kDown},
                           Typed("/0000002"),
                           {key::kEnter, key::kEscape},
                           Typed("/0003000 the"),
                           {key::kEnter},
                           Typed("n"),
                           {key::kEscape, key::kHome},
                           Typed("/last"),
                           {key::kEnter, key::kEscape, key::kEscape}}));
}

// The percentages on the help line of a long count (End) and of a long search, in the order
// shown: each kind goes up and stays within 100.
TEST(DosViewerAsm, LongCountsAndSearchesShowHowFarTheyHaveGot) {
  TempFolder dir;
  const Look look;
  Build(Numbered(6000, "The quick brown fox jumps over the lazy dog."), look, dir);
  DosRun run;
  ExpectModelScreens(
      dir, look,
      Join({{key::kEnd, key::kHome}, Typed("/no such words"), {key::kEnter, key::kDown, key::kEscape}}), {},
      3, true, &run);
  for (const std::string label : {" Counting ", " Searching "}) {
    SCOPED_TRACE(label);
    std::vector<int> shares;
    for (const std::string& row : run.lastRows) {
      if (row.starts_with(label)) shares.push_back(std::stoi(row.substr(label.size())));
    }
    ASSERT_GT(shares.size(), 3u);
    EXPECT_TRUE(std::ranges::is_sorted(shares));
    EXPECT_LE(shares.back(), 100);
    EXPECT_GE(shares.back(), 80);
  }
}

// The title row for titles of every length, odd and even, none and one cut: the .COM
// program keeps the title after the text, the long text's at the end of the program that DOS
// loads, whose size then follows the title's.
TEST(DosViewerAsm, TitlesOfEveryLength) {
  const std::string shortText = Numbered(30, "A short text.");
  const std::string longText = Numbered(1200, "of a text that the program reads from its own file.");
  ASSERT_FALSE(FitsInComProgram(longText.size()));
  for (const std::string& title :
       {std::string(), std::string("x"), std::string("README"), std::string(78, 'T'),
        std::string("\xC3\x89t\xC3\xA9 ") + std::string(100, 'W')}) {
    for (const std::string* text : {&shortText, &longText}) {
      SCOPED_TRACE(title.size());
      TempFolder dir;
      const Look look{title, {0x1E, 0x30}};
      Build(*text, look, dir);
      ExpectModelScreens(dir, look, {key::kPageDown, key::kEscape});
    }
  }
}

TEST(DosViewerAsm, ScreenModes) {
  const std::string text = Numbered(120, "Some \x82t\x82 text\twith a tab, and a fox.");
  const std::vector<BiosKey> keys =
      Join({{key::kPageDown, key::kEnd, key::kUp}, Typed("/fox"), {key::kEnter}, Typed("n"), {key::kEscape}});
  struct Case {
    const char* name;
    ViewerScreenMode mode;
    int videoMode;
    Look look;
  };
  const Case cases[] = {
      {"monochrome", {25, true}, 7, {}},
      {"50 rows", {50, false}, 3, {}},
      {"43 rows", {43, false}, 3, {}},
      {"a graphics mode first", {25, false}, 0x13, {}},
      {"bright backgrounds", {25, false}, 3, {"Bright", {0xF0, 0x9F}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder dir;
    Build(text, c.look, dir);
    ExpectModelScreens(dir, c.look, keys, c.mode, c.videoMode);
  }
}

// With standard input or output redirected the program prints the text as the pager of the
// generated programs does; it waits for keys only while its output is the console.
TEST(DosViewerAsm, RedirectedInputOrOutputPrints) {
  TempFolder dir;
  Build(Numbered(60, "a line"), Look{}, dir);
  const std::string text = ReadBytes(dir / "README.TXT");
  const auto setup = [](KeySource source, std::string_view keys, bool outputToConsole) {
    DosSetup setup;
    setup.source = source;
    setup.keys = keys;
    setup.outputToConsole = outputToConsole;
    return setup;
  };
  const DosRun both = RunDosProgram(dir / "README.COM", setup(KeySource::Redirected, "", false));
  EXPECT_EQ(both.shown, "<CLS>\r\n" + text + "\r\n");
  struct Case {
    const char* name;
    DosSetup setup;
    int keysTaken;
  };
  const Case cases[] = {
      {"input redirected", setup(KeySource::Redirected, "kkk", true), 2},
      {"input redirected, run out", setup(KeySource::Redirected, "", true), 0},
      {"output redirected", setup(KeySource::Console, "", false), 0},
      {"both, with keys", setup(KeySource::Redirected, "kkk", false), 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const DosRun run = RunDosProgram(dir / "README.COM", c.setup);
    EXPECT_EQ(run.fault, "");
    EXPECT_EQ(run.exitCode, 0);
    std::string shown = run.shown;
    int taken = 0;
    for (std::size_t at; (at = shown.find("<KEY>\r\n")) != std::string::npos; ++taken) shown.erase(at, 7);
    EXPECT_EQ(shown, both.shown);
    EXPECT_EQ(taken, c.keysTaken);
    EXPECT_EQ(run.screens.size(), 1u);  // the exit's: no key was asked of the BIOS
  }
}

}  // namespace
}  // namespace lumifold
