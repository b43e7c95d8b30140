// SPDX-License-Identifier: MIT
// One table of texts, each shown by every output that pages: the Turbo Pascal program
// compiled with fpc -Mtp and the C program compiled with gcc, both run against the stand-ins
// for the DOS libraries (tests/compilers); the .COM program on the emulated 8086
// (tests/dos_machine.h), with the C and Pascal programs of the 16-bit compilers (bcc, and
// Free Pascal's i8086-msdos compiler) beside it; the preview's screens; and the status
// line's counts. Each must pause after the same lines, take the same keys there and print
// the same bytes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "generate/build_program.h"
#include "generate/c_far_text.h"
#include "generate/screen_capture.h"
#include "tests/dos_machine.h"
#include "tests/test_support.h"

namespace lumifold {
namespace {

using test::ReadBytes;
using test::TempFolder;
using test::WriteBytes;

const std::string kKeyMark = "<KEY>\n";
const std::string kPlentyOfKeys(200, 'k');

std::string Lines(const std::vector<std::string>& lines) {
  std::string text;
  for (std::size_t i = 0; i < lines.size(); ++i) text += (i > 0 ? "\r\n" : "") + lines[i];
  return text;
}

std::vector<std::string> Repeat(const std::string& line, int count) {
  return std::vector<std::string>(count, line);
}

template <class... More>
std::vector<std::string> Join(std::vector<std::string> lines, const More&... more) {
  (lines.insert(lines.end(), more.begin(), more.end()), ...);
  return lines;
}

struct Row {
  const char* name;
  std::vector<std::string> lines;  // the text, all of it ASCII and control bytes
  std::vector<int> pauses;         // the lines, counted from 1, after which every output pauses
  std::string keys;                // what the keyboard gives
  std::vector<int> keysPerPause;   // the bytes each pause takes; 1 each when empty
};

// `line` with each tab written as the spaces to the next multiple of 8, as Pascal writes it.
std::string TabsAsSpaces(const std::string& line) {
  std::string spaced;
  for (const char c : line) spaced += c == '\t' ? std::string(8 - spaced.size() % 8, ' ') : std::string(1, c);
  return spaced;
}

// What each program must print for `row`: the marks of the stand-ins, its text lines with
// LF line ends, and a key mark for each byte that a pause takes.
std::string ExpectedShown(const Row& row, bool tabsAsSpaces = false) {
  std::string shown = "<CLS>\n";
  std::size_t pause = 0;
  for (std::size_t i = 0; i < row.lines.size(); ++i) {
    shown += (tabsAsSpaces ? TabsAsSpaces(row.lines[i]) : row.lines[i]) + "\n";
    if (pause < row.pauses.size() && row.pauses[pause] == static_cast<int>(i + 1)) {
      const int keys = pause < row.keysPerPause.size() ? row.keysPerPause[pause] : 1;
      for (int k = 0; k < keys; ++k) shown += kKeyMark;
      ++pause;
    }
  }
  return shown;
}

// Builds, compiles and runs one program with the keys on its standard input; what it
// printed, and its build's summary.
struct ProgramRun {
  std::string shown;
  BuildSummary summary;
};

// Compiles the program in `dir` (readme.pas or readme.c) and runs it with the keys on its
// standard input: what it printed, or nothing when it did not compile.
std::string CompileAndRun(const TempFolder& dir, bool pascal, const std::string& keys) {
  WriteBytes(dir / "keys", keys);
  // A C main() that ends without a return gives no exit status worth testing.
  if (!test::Shell(
          dir, (pascal ? test::kCompilePascal : test::kCompileC) + " && { ./readme <keys >shown; true; }")) {
    return "";
  }
  return ReadBytes(dir / "shown");
}

ProgramRun RunProgram(const std::string& text, OutputChoice output, const std::string& keys) {
  TempFolder dir;
  const bool pascal = output == OutputChoice::TurboPascal;
  const std::string source = pascal ? "readme.pas" : "readme.c";
  ProgramRun run;
  run.summary = BuildProgram(test::TextRequest(text, output, dir / source));
  run.shown = CompileAndRun(dir, pascal, keys);
  return run;
}

// The screens that a run's output leaves at each pause and at its end, replayed on a DOS
// screen: what the preview must show.
std::vector<Screen> ScreensOf(std::string shown) {
  std::vector<Screen> screens;
  ScreenModel screen;
  test::Replace(shown, "<CLS>\r\n", "");
  bool afterMark = false;
  for (std::size_t i = 0; i < shown.size();) {
    if (shown.compare(i, 7, "<KEY>\r\n") == 0) {
      if (!afterMark) screens.push_back(screen.Shown());
      afterMark = true;
      i += 7;
      continue;
    }
    afterMark = false;
    screen.Print(static_cast<unsigned char>(shown[i++]));
  }
  screens.push_back(screen.Shown());
  return screens;
}

// The texts that every output must page alike.
std::vector<Row> PagingRows() {
  const std::string nulAndEsc = std::string(
                                    "a\0b\x1B"
                                    "c",
                                    5) +
                                std::string(70, '\0');
  return {
      {"30 empty lines", Repeat("", 30), {23}, kPlentyOfKeys, {}},
      {"10-column lines", Repeat("0123456789", 50), {23, 46}, kPlentyOfKeys, {}},
      {"40-column lines", Repeat(std::string(40, 'x'), 50), {23, 46}, kPlentyOfKeys, {}},
      {"80-column lines take two rows", Repeat(std::string(80, 'x'), 30), {12, 24}, kPlentyOfKeys, {}},
      {"quotes at column 80",
       Join(Repeat(std::string(79, 'x') + "'", 15), Repeat(std::string(79, 'x') + "\"", 15)),
       {12, 24},
       kPlentyOfKeys,
       {}},
      {"quotes at column 79", Repeat(std::string(78, 'x') + "'\"", 30), {12, 24}, kPlentyOfKeys, {}},
      {"100 quotes a line",
       Repeat(
           [] {
             std::string line;
             for (int i = 0; i < 50; ++i) line += "'\"";
             return line;
           }(),
           30),
       {12, 24},
       kPlentyOfKeys,
       {}},
      {"a tab reaching column 80", Repeat(std::string(75, 'x') + "\tyz", 30), {12, 24}, kPlentyOfKeys, {}},
      {"tabs", Repeat("a\tb\t\tc\t", 50), {23, 46}, kPlentyOfKeys, {}},
      {"a line of 300 characters",
       Join(Repeat("a", 10), Repeat(std::string(300, 'y'), 1), Repeat("b", 20)),
       {20},
       kPlentyOfKeys,
       {}},
      {"NUL and Esc inside a line", Repeat(nulAndEsc, 30), {23}, kPlentyOfKeys, {}},
      {"an extended key at a pause",
       Repeat("0123456789", 50),
       {23, 46},
       std::string("\0Hk", 3) + kPlentyOfKeys,
       {2, 1}},
      {"an apostrophe at position 200",
       Repeat(std::string(199, 'x') + "'" + std::string(100, 'y'), 10),
       {6},
       kPlentyOfKeys,
       {}},
  };
}

TEST(Paging, EveryOutputPausesAfterTheSameLinesAndPrintsTheSameBytes) {
  ASSERT_TRUE(test::Have("fpc") && test::Have("gcc")) << "scripts/install-deps test";
  for (const Row& row : PagingRows()) {
    SCOPED_TRACE(row.name);
    const std::string text = Lines(row.lines);
    const std::string expected = ExpectedShown(row);
    const BuildSummary counts{
        static_cast<std::int64_t>(row.pauses.size() + 1), static_cast<std::int64_t>(row.lines.size()), 0, {}};
    for (const OutputChoice output : {OutputChoice::TurboPascal, OutputChoice::TurboC}) {
      SCOPED_TRACE(InfoFor(output).commandLineName);
      const ProgramRun run = RunProgram(text, output, row.keys);
      EXPECT_EQ(run.shown, ExpectedShown(row, output == OutputChoice::TurboPascal));
      EXPECT_EQ(run.summary.screens, counts.screens);
      EXPECT_EQ(run.summary.lines, counts.lines);
    }

    TempFolder dir;
    const BuildSummary comCounts =
        BuildProgram(test::TextRequest(text, OutputChoice::DosProgram, dir / "README.COM"));
    // Keys redirected and its output on the screen, where it pages as the programs do (to a
    // file it copies the text without pausing).
    test::DosSetup setup;
    setup.keys = row.keys;
    setup.source = test::KeySource::Redirected;
    setup.outputToConsole = true;
    const test::DosRun com = test::RunDosProgram(dir / "README.COM", setup);
    EXPECT_EQ(com.fault, "");
    std::string comShown = com.shown;
    test::Replace(comShown, "\r\n", "\n");
    EXPECT_EQ(comShown, expected) << "the .COM";
    EXPECT_EQ(comCounts.screens, counts.screens);
    EXPECT_EQ(comCounts.lines, counts.lines);

    for (const OutputChoice output :
         {OutputChoice::DosProgram, OutputChoice::TurboPascal, OutputChoice::QuickBasic}) {
      SCOPED_TRACE(InfoFor(output).commandLineName);
      BuildInput input;
      input.editorText = text;
      const CapturedScreens preview = CaptureScreens(input, output);
      EXPECT_TRUE(preview.screens == ScreensOf(com.shown)) << "the preview";
      EXPECT_EQ(preview.summary.screens, counts.screens);
      EXPECT_EQ(preview.summary.lines, counts.lines);
    }
  }
}

// Screens of 80x25 bytes, one after another, as rows of text for a readable difference; a
// NUL shows blank, as a space does.
std::string ScreenRows(const std::string& screens) {
  std::string rows;
  for (std::size_t at = 0; at < screens.size(); at += kScreenColumns) {
    if (at % (kScreenColumns * kScreenRows) == 0) rows += "-- screen\n";
    std::string row = screens.substr(at, kScreenColumns);
    std::replace(row.begin(), row.end(), '\0', ' ');
    rows += row + "\n";
  }
  return rows;
}

// What a program whose text window is the top `windowRows` rows of the screen shows at each
// pause of `row` and at its end, 80x25 bytes each: the last rows printed. Every character
// takes a column, a tab blanks up to the next multiple of 8, a row ends after its 80th
// column and at each line end.
std::string WindowScreens(const Row& row, std::size_t windowRows) {
  std::vector<std::string> rows(1);
  std::string screens;
  const auto shoot = [&] {
    std::string screen;
    for (std::size_t r = rows.size() > windowRows ? rows.size() - windowRows : 0; r < rows.size(); ++r)
      screen += rows[r] + std::string(kScreenColumns - rows[r].size(), ' ');
    screen.resize(kScreenColumns * kScreenRows, ' ');
    screens += screen;
  };
  const auto put = [&](char c) {
    rows.back() += c;
    if (rows.back().size() == kScreenColumns) rows.emplace_back();
  };
  std::size_t pause = 0;
  for (std::size_t i = 0; i < row.lines.size(); ++i) {
    for (const char c : row.lines[i]) {
      if (c != '\t') {
        put(c);
        continue;
      }
      do put(' ');
      while (rows.back().size() % kTabWidth != 0);
    }
    rows.emplace_back();
    if (pause < row.pauses.size() && row.pauses[pause] == static_cast<int>(i + 1)) {
      shoot();
      ++pause;
    }
  }
  shoot();
  return screens;
}

// The Quick Basic program run by a BASIC of its family, PC-BASIC (through
// tests/compilers/basic_screens.py, which presses a space at each pause), shows every row
// printed since the last pause when it pauses: a piece that the rest of a row cannot hold
// would start a row of its own, and rows would scroll away unseen. GW-BASIC keeps its text
// in the top 24 rows.
TEST(Paging, QuickBasicShowsEveryRowInPcBasic) {
  ASSERT_EQ(std::system("/usr/bin/python3 -c 'import pcbasic' 2>/dev/null"), 0)
      << "python3-pcbasic is missing: scripts/install-deps test";
  const std::string run =
      "timeout 120 /usr/bin/python3 " + test::Quoted(test::kStandIns + "/basic_screens.py");
  for (const Row& row : PagingRows()) {
    SCOPED_TRACE(row.name);
    TempFolder dir;
    BuildProgram(test::TextRequest(Lines(row.lines), OutputChoice::QuickBasic, dir / "README.BAS"));
    ASSERT_TRUE(test::Shell(dir, run + " README.BAS screens"));
    EXPECT_EQ(ScreenRows(ReadBytes(dir / "screens")), ScreenRows(WindowScreens(row, kScreenRows - 1)));
  }
}

// The C program compiled by a 16-bit compiler, bcc, into a DOS .COM and run on the emulated
// 8086 against a console library of the tests' own (tests/compilers/bcc): it pauses after
// the same lines and prints the same bytes as the 32-bit one.
TEST(Paging, TheCProgramRunsIn16Bits) {
  ASSERT_TRUE(test::Have("bcc")) << "bcc is missing: scripts/install-deps test";
  const std::string compile =
      "bcc -Md " + test::Quoted("-I" + test::kStandIns + "/bcc") + " -o readme.com readme.c";
  for (const Row& row : PagingRows()) {
    SCOPED_TRACE(row.name);
    TempFolder dir;
    BuildProgram(test::TextRequest(Lines(row.lines), OutputChoice::TurboC, dir / "readme.c"));
    ASSERT_TRUE(test::Shell(dir, compile));
    const test::DosRun run = test::RunDosProgram(dir / "readme.com", row.keys, test::KeySource::Console);
    EXPECT_EQ(run.fault, "");
    std::string shown = run.shown;
    test::Replace(shown, "\r\n", "\n");
    EXPECT_EQ(shown, ExpectedShown(row));
  }
}

// The BIOS keys that `keys` gives: a 0 and the byte after it are one extended key (its scan
// code), any other byte a key of its own.
std::vector<std::uint16_t> BiosKeys(const std::string& keys) {
  std::vector<std::uint16_t> bios;
  for (std::size_t i = 0; i < keys.size(); ++i) {
    const auto byte = static_cast<unsigned char>(keys[i]);
    if (byte == 0 && i + 1 < keys.size()) {
      bios.push_back(static_cast<std::uint16_t>(static_cast<unsigned char>(keys[++i]) << 8));
    } else {
      bios.push_back(byte);
    }
  }
  return bios;
}

// The characters of the screens a run left, one after another.
std::string ScreenCharacters(const std::vector<test::VideoScreen>& screens) {
  std::string characters;
  for (const test::VideoScreen& screen : screens)
    for (const std::uint16_t cell : screen.cells) characters += static_cast<char>(cell & 0xFF);
  return characters;
}

const std::string kFpc16 = std::string(LUMIFOLD_BUILD_DIR) + "/fpc16";

// The toolchain of Free Pascal's 16-bit DOS compiler, built into the build tree on first use
// (tests/compilers/fpc16/build-toolchain.sh, its messages in fpc16.log); its compile command
// for `model` (Small: one code segment; Medium: one per unit, as in Turbo Pascal), or empty.
std::string Fpc16Compile(const std::string& model = "Small") {
  const std::string& toolchain = kFpc16;
  const std::string build = "timeout 300 bash " + test::Quoted(test::kStandIns + "/fpc16/build-toolchain.sh") +
                            " " + test::Quoted(toolchain) + " >" + test::Quoted(toolchain + ".log") + " 2>&1";
  if (std::system(build.c_str()) != 0) return "";
  // Turbo Pascal's mode and its 16 KiB stack, in the small model.
  std::string units = model;
  std::transform(units.begin(), units.end(), units.begin(), [](unsigned char c) { return std::tolower(c); });
  return "timeout 120 " + test::Quoted(toolchain + "/ppc8086") + " -Tmsdos -Wm" + model +
         " -CX -XX -Mtp -Cs16384 -v0 " + test::Quoted("-Fu" + toolchain + "/units/msdos-" + units);
}

// Builds `row` as Pascal, compiles it with `compile` and runs it on the emulated 8086: its
// CRT unit writes straight to video memory, and every screen at a pause and at the end must
// show the last 25 rows the paging rule printed. The build's summary goes to `summary`.
void ExpectPascalScreens(const Row& row, const std::string& compile, BuildSummary* summary = nullptr) {
  TempFolder dir;
  const BuildSummary built =
      BuildProgram(test::TextRequest(Lines(row.lines), OutputChoice::TurboPascal, dir / "readme.pas"));
  if (summary) *summary = built;
  ASSERT_TRUE(test::Shell(dir, compile + " readme.pas >log 2>&1")) << ReadBytes(dir / "log");
  test::DosSetup setup;
  setup.biosKeys = BiosKeys(row.keys);
  const test::DosRun run = test::RunDosProgram(dir / "readme.exe", setup);
  EXPECT_EQ(run.fault, "");
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(ScreenRows(ScreenCharacters(run.screens)), ScreenRows(WindowScreens(row, kScreenRows)));
}

// The Pascal program compiled by Free Pascal's 16-bit DOS compiler in Turbo Pascal's mode.
TEST(Paging, ThePascalProgramRunsIn16Bits) {
  const std::string compile = Fpc16Compile();
  ASSERT_NE(compile, "") << "the 16-bit Free Pascal could not be built (scripts/install-deps test):\n"
                         << ReadBytes(kFpc16 + ".log");
  for (const Row& row : PagingRows()) {
    SCOPED_TRACE(row.name);
    ExpectPascalScreens(row, compile);
  }
}

// `size` bytes of prose in lines of 78 columns, with a key for each pause.
Row Prose(std::size_t size) {
  const char* const words[] = {"the", "program", "shows", "a", "text", "one", "screen", "at", "time,", "and"};
  Row row{"prose", {}, {}, std::string(size / 1024 * 8, 'k'), {}};
  std::size_t written = 0;
  for (std::size_t w = 0; written < size; written += row.lines.back().size() + 2) {
    std::string line;
    while (line.size() < 72) line += std::string(words[w++ % std::size(words)]) + " ";
    row.lines.push_back(line + std::to_string(row.lines.size()));
    if (row.lines.size() % 23 == 0) row.pauses.push_back(static_cast<int>(row.lines.size()));
  }
  if (row.pauses.back() == static_cast<int>(row.lines.size())) row.pauses.pop_back();
  EXPECT_LE(row.pauses.size(), row.keys.size());
  return row;
}

// 30 KB of prose, which one small-model program holds.
TEST(Paging, ThirtyKilobytesOfPascalRunIn16Bits) {
  const std::string compile = Fpc16Compile();
  ASSERT_NE(compile, "") << "the 16-bit Free Pascal could not be built (scripts/install-deps test):\n"
                         << ReadBytes(kFpc16 + ".log");
  ExpectPascalScreens(Prose(30 * 1024), compile);
}

// 66 KB of prose, more than one program holds (and more than a 64 KiB segment), is written
// as a main program and units. Free Pascal's 16-bit compiler compiles and links it in the
// medium model, a code segment per unit as Turbo Pascal lays units out, and it runs on the
// emulated 8086 with far calls between its units.
TEST(Paging, APascalProgramInUnitsRunsIn16Bits) {
  const std::string compile = Fpc16Compile("Medium");
  ASSERT_NE(compile, "") << "the 16-bit Free Pascal could not be built (scripts/install-deps test):\n"
                         << ReadBytes(kFpc16 + ".log");
  BuildSummary summary;
  ExpectPascalScreens(Prose(66 * 1024), compile, &summary);
  EXPECT_EQ(summary.units.size(), 5u);
}

// A C program whose text Turbo C++ holds in far arrays (c_far_text.h) prints the same bytes
// and pauses after the same lines as the printf program: every text of the table, a line
// that takes several arrays and lines of what C escapes, made into the far form from the
// printf program; and 80 KB of prose, more than the small model's data segment holds, which
// the build writes so.
// Compiled by gcc with `far` defined away (bcc has no far data).
TEST(Paging, TheCProgramWithItsTextInFarArraysPagesAlike) {
  ASSERT_TRUE(test::Have("gcc")) << "scripts/install-deps test";
  const auto arraysIn = [](const std::string& source) {
    std::size_t count = 0;
    for (std::size_t at = 0; (at = source.find("static char far s", at)) != std::string::npos; ++at) ++count;
    return count;
  };
  const std::string_view longLine = "a line of 5000 characters";
  std::vector<Row> rows = PagingRows();
  rows.push_back({longLine.data(),
                  Join(Repeat("a", 3), Repeat(std::string(5000, 'y'), 1), Repeat("b", 30)),
                  {4, 27},
                  kPlentyOfKeys,
                  {}});
  rows.push_back({"what printf and the compiler would misread",
                  Repeat("100% \\ ?\?= \"q\"", 30),
                  {23},
                  kPlentyOfKeys,
                  {}});
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    TempFolder dir;
    BuildProgram(test::TextRequest(Lines(row.lines), OutputChoice::TurboC, dir / "readme.c"));
    const std::string far = FarTextProgram(ReadBytes(dir / "readme.c"), kCTemplate);
    WriteBytes(dir / "readme.c", far);
    EXPECT_EQ(CompileAndRun(dir, false, row.keys), ExpectedShown(row));
    // An array a screen, and the 5000 bytes of the long line's screen in three.
    EXPECT_EQ(arraysIn(far), row.pauses.size() + 1 + (row.name == longLine ? 2 : 0));
  }

  const Row prose = Prose(80 * 1024);
  TempFolder dir;
  const BuildSummary summary =
      BuildProgram(test::TextRequest(Lines(prose.lines), OutputChoice::TurboC, dir / "readme.c"));
  EXPECT_EQ(arraysIn(ReadBytes(dir / "readme.c")), prose.pauses.size() + 1);
  EXPECT_EQ(summary.screens, static_cast<std::int64_t>(prose.pauses.size() + 1));
  EXPECT_EQ(CompileAndRun(dir, false, prose.keys), ExpectedShown(prose));
}

// Some C libraries give 0xE0 rather than 0 before the scan code of an arrow or a
// function key; the C program takes it as one key too.
TEST(Paging, TheCProgramTakesE0AsTheStartOfAnExtendedKey) {
  ASSERT_TRUE(test::Have("gcc")) << "scripts/install-deps test";
  const Row row = {"", Repeat("line", 30), {23}, "\xE0P", {2}};
  EXPECT_EQ(RunProgram(Lines(row.lines), OutputChoice::TurboC, row.keys).shown, ExpectedShown(row));
}

}  // namespace
}  // namespace lumifold
