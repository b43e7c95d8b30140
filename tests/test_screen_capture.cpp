// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "generate/screen_capture.h"
#include "platform/files/io_error.h"
#include "tests/test_support.h"

namespace lumifold {
namespace {

using test::CrLfLines;
using test::ReadBytes;
using test::TempFolder;
using test::WriteBytes;

CapturedScreens CaptureText(std::string text, Encoding from = Encoding::Utf8,
                            OutputChoice output = OutputChoice::TurboPascal) {
  BuildInput input;
  input.editorText = std::move(text);
  // UTF-8 here is the automatic decision, which reads a UTF-8 text as UTF-8.
  if (from != Encoding::Utf8) input.from.encoding = from;
  return CaptureScreens(input, output);
}

// The bytes of one screen row, without the blanks at its end.
std::string Row(const Screen& screen, int row) {
  std::string bytes;
  for (int column = 0; column < kScreenColumns; ++column) {
    bytes += static_cast<char>(screen[row * kScreenColumns + column].byte);
  }
  return bytes.substr(0, bytes.find_last_not_of(' ') + 1);
}

std::vector<std::string> Rows(const Screen& screen) {
  std::vector<std::string> rows;
  for (int row = 0; row < kScreenRows; ++row) rows.push_back(Row(screen, row));
  return rows;
}

// Rows given from the top; the rest of the 25 are blank.
std::vector<std::string> Top(std::vector<std::string> rows) {
  rows.resize(kScreenRows);
  return rows;
}

// Lines that are their numbers.
std::string Numbered(int from, int to) {
  std::string text;
  for (int n = from; n <= to; ++n) text += (n > from ? "\n" : "") + std::to_string(n);
  return text;
}

std::vector<std::string> NumberedRows(int from, int to) {
  std::vector<std::string> rows;
  for (int n = from; n <= to; ++n) rows.push_back(std::to_string(n));
  return rows;
}

TEST(CaptureScreens, LinesWrapScrollAndPause) {
  const std::string x80(80, 'x');
  const std::string w300(300, 'w');
  struct Case {
    const char* name;
    std::string text;
    std::vector<std::vector<std::string>> screens;
  };
  const Case cases[] = {
      {"empty text", "", {Top({})}},
      {"two lines, CR LF or LF", "a\r\nb\nc", {Top({"a", "b", "c"})}},
      {"80 columns take a row and leave the next one blank", x80 + "\nz", {Top({x80, "", "z"})}},
      {"a 300-column line goes on in the next rows",
       w300 + "\nz",
       {Top({w300.substr(0, 80), w300.substr(80, 80), w300.substr(160, 80), w300.substr(240), "z"})}},
      // The pause comes after 23 lines; the program then prints on at the bottom, and each
      // line end there scrolls the screen up.
      {"30 lines: a pause, then scrolling",
       Numbered(1, 30),
       {Top(NumberedRows(1, 23)), Top(NumberedRows(7, 30))}},
      {"47 lines: two pauses",
       Numbered(1, 47),
       {Top(NumberedRows(1, 23)), Top(NumberedRows(23, 46)), Top(NumberedRows(24, 47))}},
      // A line of 80 columns takes two rows, so the pause comes a line early.
      {"a full row",
       x80 + "\n" + Numbered(1, 30),
       {Top([&] {
          std::vector<std::string> rows = {x80, ""};
          for (const std::string& row : NumberedRows(1, 21)) rows.push_back(row);
          return rows;
        }()),
        Top(NumberedRows(7, 30))}},
      {"Unicode characters, one column each",
       "\xE2\x80\x9Cs\xC3\xBC\xC3\x9F\xE2\x80\x9D \xE2\x94\x80\xE2\x80\xA6",
       {Top({"\"s\x81\xE1\" \xC4..."})}},
      {"control bytes are glyphs",
       std::string("\x1B\x01\0|\x07", 5),
       {Top({std::string("\x1B\x01\0|\x07", 5)})}},
      {"a tab moves on to the next multiple of 8",
       "a\tb\n1234567\t\tc\n12345678\td",
       {Top({"a       b", "1234567         c", "12345678        d"})}},
      {"a tab in the last column goes on in the next row",
       std::string(79, 'x') + "\ty\nz",
       {Top({std::string(79, 'x'), "y", "z"})}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const CapturedScreens captured = CaptureText(c.text);
    std::vector<std::vector<std::string>> screens;
    for (const Screen& screen : captured.screens) screens.push_back(Rows(screen));
    EXPECT_EQ(screens, c.screens);
    EXPECT_EQ(captured.summary.screens, static_cast<std::int64_t>(c.screens.size()));
  }
}

TEST(CaptureScreens, MarksTheCharactersDosHasNoLetterFor) {
  // An emoji, a typed question mark, a private-use character, and Windows-1252 bytes.
  const CapturedScreens captured = CaptureText("\xF0\x9F\x98\x80?\xEE\x80\x80\n\xE9\x3F");
  ASSERT_EQ(captured.screens.size(), 1u);
  const Screen& screen = captured.screens[0];
  EXPECT_EQ(Row(screen, 0), "???");
  EXPECT_EQ(Row(screen, 1), "\x82?");
  std::vector<bool> marked;
  for (const int cell : {0, 1, 2, 80, 81}) marked.push_back(screen[cell].noDosLetter);
  EXPECT_EQ(marked, (std::vector<bool>{true, false, true, false, false}));
  EXPECT_EQ(captured.summary.noDosLetter, 2);
  EXPECT_EQ(captured.summary.lines, 2);
}

TEST(CaptureScreens, ReadsTheSourceAsTheBuildDoes) {
  const std::string text = "caf\xC3\xA9 \xC3\xA9 \xE9\r\n" + Numbered(1, 40);
  // As code page 1252, the UTF-8 letter is two Windows-1252 characters, Ã and ©.
  EXPECT_EQ(Row(CaptureText(text, Encoding::Cp1252).screens[0], 0), "cafA(c) A(c) \x82");
  EXPECT_EQ(Row(CaptureText(text).screens[0], 0), "caf\x82 \x82 \x82");

  TempFolder dir;
  WriteBytes(dir / "in", text +
                             "\x1A"
                             "after the end");
  BuildRequest request = test::FileRequest(dir / "in", dir / "out");
  const CapturedScreens fromFile = CaptureScreens(request, request.output);
  const CapturedScreens fromText = CaptureText(text);
  EXPECT_EQ(fromFile.screens, fromText.screens);
  EXPECT_FALSE(test::Exists(dir / "out")) << "a capture writes no output";

  // The build pauses where the capture does.
  const BuildSummary built = BuildProgram(request);
  int pauses = 0;
  for (const std::string& line : CrLfLines(ReadBytes(dir / "out"))) pauses += line == "  Touche;";
  EXPECT_EQ(fromFile.summary.screens, pauses + 1);
  EXPECT_EQ(built.screens, fromFile.summary.screens);
  EXPECT_EQ(built.lines, 41);

  request.inputName = dir / "missing";
  try {
    CaptureScreens(request, request.output);
    ADD_FAILURE() << "a missing input was captured";
  } catch (const EInOutError& e) {
    EXPECT_EQ(e.Code(), kFileNotFound);
    EXPECT_EQ(e.FileName(), dir / "missing");
  }
}

TEST(CaptureScreens, KeepsOnlyTheFirstScreensWhenAsked) {
  BuildInput input;
  input.editorText = Numbered(1, 100);
  const CapturedScreens all = CaptureScreens(input, OutputChoice::TurboC);
  const CapturedScreens first = CaptureScreens(input, OutputChoice::TurboC, 2);
  ASSERT_EQ(all.screens.size(), 5u);
  ASSERT_EQ(first.screens.size(), 2u);
  EXPECT_EQ(first.screens[0], all.screens[0]);
  EXPECT_EQ(first.screens[1], all.screens[1]);
  EXPECT_EQ(first.summary.screens, 5);
  EXPECT_EQ(first.summary.lines, 100);
}

// With long lines wrapped, the preview shows the broken lines and pauses where they do: 12
// lines of 120 columns become 24 lines, and the first pause comes after the 23rd.
TEST(CaptureScreens, WrappedLinesArePagedAsTheyAreShown) {
  std::string text;
  for (int i = 0; i < 12; ++i)
    text += std::string(i > 0 ? "\n" : "") + std::string(60, 'a') + " " + std::string(59, 'b');
  BuildInput input;
  input.editorText = text;
  const CapturedScreens kept = CaptureScreens(input, OutputChoice::TurboPascal);
  input.longLines = LongLines::Wrapped;
  const CapturedScreens wrapped = CaptureScreens(input, OutputChoice::TurboPascal);
  EXPECT_EQ(Row(kept.screens[0], 0), std::string(60, 'a') + " " + std::string(19, 'b'));
  EXPECT_EQ(Row(wrapped.screens[0], 0), std::string(60, 'a'));
  EXPECT_EQ(Row(wrapped.screens[0], 1), std::string(59, 'b'));
  EXPECT_EQ(kept.summary.lines, 12);
  EXPECT_EQ(wrapped.summary.lines, 24);
  EXPECT_EQ(wrapped.summary.screens, 2);
  EXPECT_EQ(Row(wrapped.screens[0], 22), std::string(60, 'a'));
  EXPECT_EQ(Row(wrapped.screens[1], 23), std::string(59, 'b'));
}

// Every output pauses where the others do; the DOS text file, which has no pauses of its
// own, is shown a screenful at a time the same way, and its last line has no line end, so
// a full screen does not scroll once more at the end.
TEST(CaptureScreens, PagesLikeTheOutputChosen) {
  const std::string text = Numbered(1, 48);
  const std::vector<std::string> lastOfProgram = NumberedRows(25, 48);
  std::vector<std::string> lastOfText = NumberedRows(24, 48);
  for (const OutputInfo& output : kOutputs) {
    SCOPED_TRACE(output.commandLineName);
    const CapturedScreens captured = CaptureText(text, Encoding::Utf8, output.choice);
    ASSERT_EQ(captured.screens.size(), 3u);
    EXPECT_EQ(Rows(captured.screens[0]), Top(NumberedRows(1, 23)));
    EXPECT_EQ(Rows(captured.screens[2]),
              Top(output.choice == OutputChoice::DosText ? lastOfText : lastOfProgram));
    EXPECT_EQ(captured.summary.screens, 3);
  }
}

}  // namespace
}  // namespace lumifold
