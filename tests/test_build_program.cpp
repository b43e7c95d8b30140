// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "generate/build_program.h"
#include "generate/pascal_units.h"
#include "platform/files/io_error.h"
#include "tests/test_support.h"

namespace lumifold {
namespace {

using test::Exists;
using test::FileRequest;
using test::ReadBytes;
using test::TempFolder;
using test::WriteBytes;

std::size_t OpenDescriptors() {
  std::size_t n = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) ++n;
  return n;
}

// Runs the build and returns the code it raised (0 if none), checking the file named.
int BuildFails(const BuildRequest& request, const std::string& named) {
  try {
    BuildProgram(request);
  } catch (const EInOutError& e) {
    EXPECT_EQ(e.FileName(), named);
    return e.Code();
  }
  return 0;
}

TEST(BuildProgram, MissingInputTouchesNoOutput) {
  TempFolder dir;
  WriteBytes(dir / "out", "old output");
  EXPECT_EQ(BuildFails(FileRequest(dir / "missing", dir / "out"), dir / "missing"), kFileNotFound);
  EXPECT_EQ(ReadBytes(dir / "out"), "old output");
  EXPECT_EQ(BuildFails(FileRequest(dir / "missing", dir / "new"), dir / "missing"), kFileNotFound);
  EXPECT_FALSE(Exists(dir / "new"));
}

// The file the text comes from is never written over, by whatever name the output
// gives it: the input file, and the document's file whether the text comes from the
// editor or from an input file.
TEST(BuildProgram, TheTextsOwnFileIsNeverTheOutput) {
  TempFolder dir;
  WriteBytes(dir / "text", "It's\r\ndone");
  WriteBytes(dir / "other", "other");
  ASSERT_EQ(::link((dir / "text").c_str(), (dir / "hard").c_str()), 0);
  std::filesystem::create_symlink("text", dir / "soft");
  std::filesystem::create_directory(dir / "sub");
  struct Case {
    const char* name;
    SourceKind source;
    std::string input;
    std::string document;
    std::string output;
  };
  const Case cases[] = {
      {"the input", SourceKind::InputFile, dir / "text", "", dir / "text"},
      {"the input by another path", SourceKind::InputFile, dir / "text", "", dir / "sub/../text"},
      {"the input by a hard link", SourceKind::InputFile, dir / "text", "", dir / "hard"},
      {"the input by a symbolic link", SourceKind::InputFile, dir / "text", "", dir / "soft"},
      {"the document's file", SourceKind::EditorText, "", dir / "text", dir / "soft"},
      {"the document's file, while building an input", SourceKind::InputFile, dir / "other", dir / "text",
       dir / "text"},
      {"the document's file that is gone", SourceKind::EditorText, "", dir / "gone", dir / "sub/../gone"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BuildRequest request = FileRequest(c.input, c.output);
    request.source = c.source;
    request.editorText = "edited";
    request.documentFile = c.document;
    const std::size_t before = OpenDescriptors();
    try {
      BuildProgram(request);
      ADD_FAILURE() << "built";
    } catch (const ECommandRefused& e) {
      EXPECT_EQ(e.what(), c.output + " is the text's own file. Choose another output name.");
    }
    EXPECT_EQ(ReadBytes(dir / "text"), "It's\r\ndone");
    EXPECT_EQ(ReadBytes(dir / "other"), "other");
    EXPECT_FALSE(Exists(dir / "gone"));
    EXPECT_EQ(OpenDescriptors(), before);
  }
  // Any other output is built.
  BuildRequest request = FileRequest(dir / "text", dir / "out");
  request.documentFile = dir / "other";
  EXPECT_TRUE(OwnFileConflict(request).empty());
  BuildProgram(request);
  EXPECT_TRUE(Exists(dir / "out"));
}

// A text ends at its first Ctrl-Z, as DOS texts do; the summary tells where, and how many
// bytes after it were not built.
TEST(BuildProgram, ACtrlZEndsTheTextAndTheSummarySaysWhere) {
  TempFolder dir;
  const std::string longText(100000, 'x');
  struct Case {
    std::string text;
    CtrlZEnd end;
    const char* warning;
  };
  const Case cases[] = {
      {"no Ctrl-Z", {0, 0}, ""},
      {"ab\x1A", {3, 0}, ""},
      {"ab\x1A"
       "c",
       {3, 1},
       "The text ends at a Ctrl-Z at byte 3; 1 byte after it was not built."},
      {"\x1A"
       "abc\x1A",
       {1, 4},
       "The text ends at a Ctrl-Z at byte 1; 4 bytes after it were not built."},
      {longText + "\x1A" + longText,
       {100001, 100000},
       "The text ends at a Ctrl-Z at byte 100001; 100000 bytes after it were not built."},
  };
  for (const Case& c : cases) {
    for (const SourceKind source : {SourceKind::EditorText, SourceKind::InputFile}) {
      SCOPED_TRACE(testing::Message()
                   << c.end.at << (source == SourceKind::InputFile ? ", from file" : ", from memo"));
      WriteBytes(dir / "in", c.text);
      BuildRequest request = FileRequest(dir / "in", dir / "out");
      request.source = source;
      request.editorText = c.text;
      request.output = OutputChoice::DosText;
      const BuildSummary summary = BuildProgram(request);
      EXPECT_EQ(summary.ctrlZ.at, c.end.at);
      EXPECT_EQ(summary.ctrlZ.after, c.end.after);
      EXPECT_EQ(CtrlZWarning(summary.ctrlZ), c.warning);
      EXPECT_EQ(ReadBytes(dir / "out"), c.text.substr(0, c.text.find('\x1A')));
    }
  }
}

// A build that fails after it began leaves the output file as it was.
TEST(BuildProgram, AFailedBuildLeavesTheOutputAsItWas) {
  TempFolder dir;
  for (const bool existed : {true, false}) {
    SCOPED_TRACE(existed ? "over a file" : "a new file");
    std::filesystem::remove(dir / "out");
    if (existed) WriteBytes(dir / "out", "old output");
    // Opens like a file, and its first read fails.
    EXPECT_EQ(BuildFails(FileRequest("/proc/self/mem", dir / "out"), "/proc/self/mem"), kReadFault);
    EXPECT_EQ(Exists(dir / "out"), existed);
    if (existed) {
      EXPECT_EQ(ReadBytes(dir / "out"), "old output");
    }
    EXPECT_EQ(
        std::distance(std::filesystem::directory_iterator(dir.Path()), std::filesystem::directory_iterator()),
        existed ? 1 : 0)
        << "no temporary is left";
  }
}

TEST(BuildProgram, OutputThatCannotBeOpened) {
  TempFolder dir;
  WriteBytes(dir / "in", "text");
  std::filesystem::create_directory(dir / "folder");
  struct Case {
    const char* name;
    std::string output;
    int code;
  };
  const Case cases[] = {
      {"empty name", "", kInvalidName},
      {"missing folder", dir / "nofolder/out", kPathNotFound},
      {"a folder", dir / "folder", kAccessDenied},
  };
  for (const Case& c : cases) {
    for (const SourceKind source : {SourceKind::EditorText, SourceKind::InputFile}) {
      SCOPED_TRACE(testing::Message()
                   << c.name << (source == SourceKind::InputFile ? ", from file" : ", from memo"));
      BuildRequest request = FileRequest(dir / "in", c.output);
      request.source = source;
      const std::size_t before = OpenDescriptors();
      EXPECT_EQ(BuildFails(request, c.output), c.code);
      EXPECT_EQ(OpenDescriptors(), before) << "the input was closed again";
    }
  }
  EXPECT_TRUE(std::filesystem::is_empty(dir / "folder"));
  EXPECT_EQ(ReadBytes(dir / "in"), "text");
}

TEST(BuildProgram, FullDiskStopsTheBuildAndClosesItsFiles) {
  TempFolder dir;
  for (const OutputChoice output : {OutputChoice::TurboC, OutputChoice::QuickBasic, OutputChoice::DosText}) {
    // 3000 lines pass a piece of the C program, so a write fails; of one byte only the close fails.
    for (const int lines : {3000, 1}) {
      for (const SourceKind source : {SourceKind::EditorText, SourceKind::InputFile}) {
        SCOPED_TRACE(testing::Message()
                     << "output " << static_cast<int>(output) << ", " << lines
                     << (source == SourceKind::InputFile ? " lines from file" : " lines from memo"));
        const std::string text = test::RepeatLines(lines == 1 ? "x" : "0123456789", lines);
        WriteBytes(dir / "in", text);
        BuildRequest request = FileRequest(dir / "in", "/dev/full");
        request.source = source;
        request.output = output;
        request.editorText = text;
        const std::size_t before = OpenDescriptors();
        EXPECT_EQ(BuildFails(request, "/dev/full"), kDiskFull);
        EXPECT_EQ(OpenDescriptors(), before);
      }
    }
  }
}

// A program that its compiler could not hold is refused before any file is touched: the
// most lines of one kind that each source takes build, one more is refused, and the output
// stays as it was. A Turbo Pascal program goes on in units up to what DOS memory holds; a
// Turbo C++ one in far arrays until their calls fill its code segment.
TEST(BuildProgram, ATextTooLongForItsCompilerIsRefused) {
  TempFolder dir;
  struct Limit {
    OutputChoice output;
    int lines;  // of "line" that the program holds at most
  };
  for (const Limit limit : {Limit{OutputChoice::TurboC, 48323}, Limit{OutputChoice::TurboPascal, 14963},
                            Limit{OutputChoice::QuickBasic, 3534}}) {
    SCOPED_TRACE(InfoFor(limit.output).commandLineName);
    const std::string most = test::RepeatLines("line", limit.lines),
                      oneMore = test::RepeatLines("line", limit.lines + 1);
    WriteBytes(dir / "in", oneMore);
    WriteBytes(dir / "old", "old output");
    for (const SourceKind source : {SourceKind::EditorText, SourceKind::InputFile}) {
      for (const std::string& output : {dir / "old", dir / "new"}) {
        BuildRequest request = FileRequest(dir / "in", output);
        request.source = source;
        request.editorText = oneMore;
        request.output = limit.output;
        const std::size_t before = OpenDescriptors();
        EXPECT_THROW(BuildProgram(request), ECommandRefused);
        EXPECT_EQ(OpenDescriptors(), before);
      }
    }
    EXPECT_EQ(ReadBytes(dir / "old"), "old output");
    EXPECT_FALSE(Exists(dir / "new"));

    BuildRequest request = FileRequest(dir / "in", dir / "old");
    request.source = SourceKind::EditorText;
    request.editorText = most;
    request.output = limit.output;
    EXPECT_EQ(BuildProgram(request).lines, limit.lines);
  }
}

// A Turbo Pascal program that one code segment cannot hold is written as a main program
// that uses units beside it, with 8.3 names made from the output's; a unit's name that is
// the text's own file is refused before anything is written.
TEST(BuildProgram, APascalProgramPastOneSegmentIsWrittenInUnits) {
  const std::pair<const char*, const char*> names[] = {
      {"README.PAS", "README07.PAS"}, {"docs/read-me.pas", "docs/read_m07.pas"},
      {"9lives.txt", "U9live07.PAS"}, {"readme", "readme07.PAS"}};
  for (const auto& [output, unit] : names) EXPECT_EQ(UnitFileName(output, 7), unit);

  TempFolder dir;
  const std::string text = test::RepeatLines("line", 1800);
  BuildRequest request = FileRequest(dir / "README01.PAS", dir / "README.PAS");
  WriteBytes(dir / "README01.PAS", text);
  EXPECT_THROW(BuildProgram(request), ECommandRefused);
  EXPECT_EQ(ReadBytes(dir / "README01.PAS"), text);
  EXPECT_FALSE(Exists(dir / "README.PAS"));
  EXPECT_FALSE(Exists(dir / "README02.PAS"));

  request.source = SourceKind::EditorText;
  request.editorText = text;
  const BuildSummary summary = BuildProgram(request);
  ASSERT_EQ(summary.units.size(), 3u);
  EXPECT_EQ(summary.units.back(), dir / "README03.PAS");
  EXPECT_EQ(UnitsText(summary), " and 3 units, README01.PAS\u2013README03.PAS");
  EXPECT_NE(ReadBytes(dir / "README.PAS").find("USES CRT, README01, README02, README03;\r\n"), std::string::npos);
  EXPECT_TRUE(ReadBytes(dir / "README03.PAS").starts_with("UNIT README03;\r\n"));
  EXPECT_FALSE(Exists(dir / "README04.PAS"));
}

// A Turbo C++ program keeps its text in printf statements as far as the small model holds
// them (4675 lines of "line" fill the code segment), in far arrays beyond.
TEST(BuildProgram, ACProgramPastTheSmallModelKeepsItsTextInFarArrays) {
  TempFolder dir;
  for (const int lines : {4675, 4676}) {
    SCOPED_TRACE(lines);
    BuildRequest request = FileRequest(dir / "in", dir / "README.C");
    request.source = SourceKind::EditorText;
    request.editorText = test::RepeatLines("line", lines);
    request.output = OutputChoice::TurboC;
    EXPECT_EQ(BuildProgram(request).lines, lines);
    const std::string program = ReadBytes(dir / "README.C");
    const bool far = lines > 4675;
    EXPECT_EQ(program.find("static char far s1[] =\r\n  \"line\\n\"\r\n") != std::string::npos, far);
    EXPECT_EQ(program.find("  printf(\"line\\n\");\r\n") != std::string::npos, !far);
  }
}

// The title of the .COM's viewer: the name of the file the text comes from, unless one is given.
TEST(BuildProgram, TitleOfTheRequest) {
  BuildRequest request;
  EXPECT_EQ(TitleOf(request), "README");  // an unsaved editor text
  request.documentFile = "/home/me/notes.txt";
  EXPECT_EQ(TitleOf(request), "notes.txt");
  request.source = SourceKind::InputFile;
  request.inputName = "docs/read me.txt";
  EXPECT_EQ(TitleOf(request), "read me.txt");
  request.source = SourceKind::StandardInput;
  EXPECT_EQ(TitleOf(request), "README");
  request.title = "";
  EXPECT_EQ(TitleOf(request), "");
}

}  // namespace
}  // namespace lumifold
