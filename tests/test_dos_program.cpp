// SPDX-License-Identifier: MIT
// The .COM output run on an emulated 8086 (tests/dos_machine.h): it must print what the
// generated Turbo Pascal program prints, compiled with fpc against the stand-in CRT unit,
// and, while its output is the console, take its keys where that program does. And the
// emulated 8086's own far calls and returns, which the 16-bit compilers' programs make.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "generate/build_program.h"
#include "generate/dos_program.h"
#include "platform/files/io_error.h"
#include "tests/dos_machine.h"
#include "tests/test_support.h"

namespace lumifold {
namespace {

using test::DosRun;
using test::KeySource;
using test::ReadBytes;
using test::RunDosProgram;
using test::TempFolder;
using test::WriteBytes;

const std::string kKeyMark = "<KEY>\r\n";
const std::string kPlentyOfKeys(5000, 'k');

void Build(const std::string& text, OutputChoice output, const std::string& path) {
  BuildProgram(test::TextRequest(text, output, path));
}

// What the generated Turbo Pascal program prints for `text`, with DOS line ends; a text of
// any size, since Free Pascal's 32-bit program holds more than Turbo Pascal's. Its tabs stay
// tabs, as the .COM prints them (both show as the spaces to the next multiple of 8).
std::string PascalShows(const std::string& text) {
  TempFolder dir;
  LanguageTemplate pascal = kPascalTemplate;
  pascal.tabsAsSpaces = false;
  WriteBytes(dir / "readme.pas", test::WriteWithoutLimits(pascal, text));
  if (!test::Shell(dir, test::kCompilePascal + " && ./readme </dev/null >shown")) return {};
  std::string shown = ReadBytes(dir / "shown");
  test::Replace(shown, "\n", "\r\n");
  return shown;
}

// Builds `text` as a .COM program and runs it with its output to the screen or to a file.
DosRun RunCom(const std::string& text, std::string_view keys, KeySource source, bool outputToConsole) {
  TempFolder dir;
  Build(text, OutputChoice::DosProgram, dir / "README.COM");
  test::DosSetup setup;
  setup.keys = keys;
  setup.source = source;
  setup.outputToConsole = outputToConsole;
  return RunDosProgram(dir / "README.COM", setup);
}

// `shown` up to and with its n-th key mark.
std::string UpToKey(const std::string& shown, int n) {
  std::size_t at = 0;
  for (int i = 0; i < n; ++i) {
    at = shown.find(kKeyMark, at);
    if (at == std::string::npos) return shown;
    at += kKeyMark.size();
  }
  return shown.substr(0, at);
}

// `shown` with only its first n key marks.
std::string KeepKeys(std::string shown, int n) {
  const std::size_t kept = UpToKey(shown, n).size();
  std::string rest = shown.substr(kept);
  test::Replace(rest, kKeyMark, "");
  return shown.substr(0, kept) + rest;
}

// `count` lines of `line` followed by the line's number in four digits.
std::string Lines(int count, const std::string& line) { return test::NumberedLines(count, line, 4); }

// A text of more than 64 KiB: the program then reads it from its own file.
std::string LongText() {
  return Lines(1500, "The quick brown fox jumps over the lazy dog, \xE0 l'\xE9t\xE9: ");
}

// 75 lines of 20 columns: three pauses.
std::string PagingText() { return Lines(75, "It's \"x\" \xE9t\xE9 #.."); }

// Every byte value twice, a line end before the high half: the Windows-1252 letters that
// print as several DOS letters (EUR, (c), 3/4) must not take a line past the 255 bytes of a
// Pascal string, which fpc cuts where a NUL is spliced in.
std::string EveryByte() {
  std::string bytes;
  for (int round = 0; round < 2; ++round) {
    for (int b = 0; b < 256; ++b) bytes += (b == 0x80 ? "\r\n" : "") + std::string(1, static_cast<char>(b));
  }
  return bytes;
}

TEST(DosProgram, PrintsAndPausesAsThePascalProgram) {
  ASSERT_EQ(std::system("command -v fpc >/dev/null"), 0) << "scripts/install-deps test";
  struct Case {
    const char* name;
    std::string text;
  };
  const Case cases[] = {
      {"lines of 20 columns", PagingText()},
      {"30 empty lines", test::Repeat("\r\n", 30)},
      {"80-column lines", Lines(30, std::string(76, 'x'))},
      {"a 300-character line", Lines(10, "a") + "\r\n" + std::string(300, 'y') + "\r\n" + Lines(20, "b")},
      {"line ends of every kind", Lines(40, "a\r\nb\nc\rd\r\r\ne")},
      {"apostrophes", Lines(30, "It's 'quoted'")},
      {"UTF-8 letters", Lines(30,
                              "\xE2\x80\x9C"
                              "Caf\xC3\xA9\xE2\x80\x9D \xE2\x80\x93 10 \xE2\x82\xAC, J\xC3\xB6rg, \xC5\x8C, "
                              "\xE2\x94\x80, \xE4\xB8\xAD")},
      {"every byte value", EveryByte()},
      {"no text", ""},
      {"more than 64 KiB", LongText()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string pascal = PascalShows(c.text);
    std::string copied = pascal;
    test::Replace(copied, kKeyMark, "");
    // Keys redirected, output on the screen: it pauses; output to a file: a copy, no key taken.
    const struct {
      KeySource source;
      bool outputToConsole;
      const std::string& expected;
    } runs[] = {{KeySource::Redirected, true, pascal},
                {KeySource::Console, false, copied},
                {KeySource::Redirected, false, copied}};
    for (const auto& r : runs) {
      SCOPED_TRACE(testing::Message()
                   << (r.source == KeySource::Console ? "keys from the console" : "keys redirected")
                   << (r.outputToConsole ? ", output on the screen" : ", output to a file"));
      const DosRun run = RunCom(c.text, kPlentyOfKeys, r.source, r.outputToConsole);
      EXPECT_EQ(run.fault, "");
      EXPECT_EQ(run.exitCode, 0);
      EXPECT_EQ(run.shown, r.expected);
      EXPECT_EQ(run.errors, "");
    }
  }
}

// Esc at the second pause ends the program there, with exit code 0; an extended key (a 0
// and its scan code, here the one of Alt+], whose value is Esc's) is one key, and a
// redirected input that has run out stops the waiting, never the text.
TEST(DosProgram, KeysAtThePauses) {
  struct Case {
    const char* name;
    std::string keys;
    int keysTaken;      // of the Pascal program's pauses, how many took a key
    int extraKeyMarks;  // at the first pause
    bool endsThere;     // the program ends at the last pause that took a key
  };
  const Case cases[] = {
      {"Esc at the second pause", "k\x1B" + kPlentyOfKeys, 2, 0, true},
      {"an extended key, then Esc", std::string("\0\x1Bk\x1B", 4), 3, 1, true},
      {"two keys and no more", "ab", 2, 0, false},
  };
  for (const std::string& text : {PagingText(), LongText()}) {
    SCOPED_TRACE(text.size() > 0x10000 ? "more than 64 KiB" : "75 lines");
    const std::string pascal = PascalShows(text);
    for (const Case& c : cases) {
      SCOPED_TRACE(c.name);
      std::string expected = c.endsThere ? UpToKey(pascal, c.keysTaken) : KeepKeys(pascal, c.keysTaken);
      const std::size_t first = expected.find(kKeyMark);
      for (int i = 0; i < c.extraKeyMarks; ++i) expected.insert(first, kKeyMark);
      const DosRun run = RunCom(text, c.keys, KeySource::Redirected, true);
      EXPECT_EQ(run.fault, "");
      EXPECT_EQ(run.exitCode, 0);
      EXPECT_EQ(run.shown, expected);
    }
  }
}

// README.COM > OUT.TXT at the prompt: the whole text, with no one asked for a key.
TEST(DosProgram, OutputToAFileNeverWaits) {
  const DosRun run = RunCom(LongText(), "", KeySource::Console, false);
  EXPECT_EQ(run.fault, "");
  EXPECT_EQ(run.exitCode, 0);
  std::string copied = PascalShows(LongText());
  test::Replace(copied, kKeyMark, "");
  EXPECT_EQ(run.shown, copied);
}

// A text that fits in one segment stays a .COM program with the text in its memory; a
// longer one is read from the file, and the program's memory stays under 64 KiB.
TEST(DosProgram, SizeAndMemory) {
  // The program part: pager, viewer and search within 2,048 bytes, the long text's with its EXE
  // header, the reading of its own file, a long search's progress and Esc, and a title of one
  // blank. The title takes its length and two bytes, after the text of a .COM.
  EXPECT_LE(DosProgramStub().size(), 2048u);
  EXPECT_LE(DosProgramStubForLongText().size(), 2048u);
  const std::size_t title = DosProgramTitle("README").size();
  EXPECT_EQ(title, 8u);
  const std::size_t longTitle = DosProgramStubForLongText().size() - 3 + title;
  const std::size_t comRoom = kDosProgramComLimit - DosProgramStub().size() - 2 - (2 + kTitleColumns);
  struct Case {
    const char* name;
    std::string text;
    std::size_t fileSize;
    bool exe;
  };
  const Case cases[] = {
      {"no text", "", DosProgramStub().size() + 2 + title, false},
      {"the longest .COM", std::string(comRoom, 'a'), kDosProgramComLimit - kTitleColumns + 6, false},
      {"one byte more", std::string(comRoom + 1, 'a'), longTitle + comRoom + 1, true},
      {"a line feed at the limit", std::string(comRoom - 1, 'a') + "\n", longTitle + comRoom + 1, true},
      {"more than 64 KiB", std::string(70000, 'a'), longTitle + 70000, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder dir;
    Build(c.text, OutputChoice::DosProgram, dir / "README.COM");
    Build(c.text, OutputChoice::DosText, dir / "README.TXT");
    EXPECT_EQ(std::filesystem::file_size(dir / "README.COM"), c.fileSize);
    // No keys: the pauses do not wait, and what is shown is the DOS text and a line end.
    const DosRun run = RunDosProgram(dir / "README.COM", "", KeySource::Redirected);
    EXPECT_EQ(run.fault, "");
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.loadedAsExe, c.exe);
    EXPECT_EQ(run.shown, "<CLS>\r\n" + ReadBytes(dir / "README.TXT") + "\r\n");
    if (c.exe) {
      EXPECT_LT(run.memory, 0x10000u);
    }
  }
}

TEST(DosProgram, LongTextWhoseFileCannotBeRead) {
  TempFolder dir;
  Build(LongText(), OutputChoice::DosProgram, dir / "README.COM");
  const DosRun run = RunDosProgram(dir / "README.COM", "", KeySource::Redirected, false);
  EXPECT_EQ(run.fault, "");
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(run.shown, "<CLS>\r\n");
  EXPECT_EQ(run.errors, "Cannot read the text.\r\n");
}

TEST(DosProgram, SameBytesFromTheEditorAndFromAFile) {
  for (const std::string& text : {PagingText(), LongText()}) {
    TempFolder dir;
    WriteBytes(dir / "in.txt", text);
    Build(text, OutputChoice::DosProgram, dir / "memo.com");
    BuildRequest request;
    request.source = SourceKind::InputFile;
    request.inputName = dir / "in.txt";
    request.outputName = dir / "file.com";
    request.output = OutputChoice::DosProgram;
    request.title = "README";  // the editor text's title, where the file's name would be
    BuildProgram(request);
    EXPECT_EQ(ReadBytes(dir / "memo.com"), ReadBytes(dir / "file.com"));
  }
  EXPECT_EQ(InfoFor(OutputChoice::DosProgram).defaultName, "README.COM");
}

TEST(DosProgram, FailuresAreReported) {
  TempFolder dir;
  WriteBytes(dir / "README.COM", "kept");
  struct Case {
    const char* name;
    std::string output;
    std::size_t size;
    int code;
  };
  const Case cases[] = {
      {"a missing folder", dir / "nofolder/README.COM", 10, kPathNotFound},
      {"a folder", dir.Path().string(), 10, kAccessDenied},
      {"a full disk, short text", "/dev/full", 10, kDiskFull},
      {"a full disk, long text", "/dev/full", 100000, kDiskFull},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    int code = 0;
    try {
      Build(std::string(c.size, 'x'), OutputChoice::DosProgram, c.output);
    } catch (const EInOutError& e) {
      code = e.Code();
      EXPECT_EQ(e.FileName(), c.output);
    }
    EXPECT_EQ(code, c.code);
  }
  EXPECT_EQ(ReadBytes(dir / "README.COM"), "kept");
}

// The emulated 8086 itself. It loads a .COM program at 1000h:0100h; this one calls code of
// its own far, as 1020h:0000h, which calls DOS there and returns far to where it was
// called; it returns far to its own segment after `push cs` and a near call (as a
// medium-model program calls a procedure of its own unit), and takes an argument off the
// stack as it returns. Each stage writes a letter; a return that went astray leaves the
// letters short or ends in a fault.
TEST(DosMachine, FarCallsReturnAcrossSegments) {
  ASSERT_TRUE(test::Have("nasm")) << "scripts/install-deps test";
  TempFolder dir;
  WriteBytes(dir / "far.asm", R"(cpu 8086
        org 100h
%macro say 1
        mov byte [letter], %1
        mov dx, letter
        mov cx, 1
        mov bx, 1
        mov ah, 40h
        int 21h
%endmacro
        call 1020h:(first - other)
        say 'b'
        push cs
        call same_segment
        mov ax, 7
        push ax
        call 1020h:(with_argument - other)
        cmp sp, 0FFFEh
        jne astray
        say 'e'
        mov ax, 4C00h
        int 21h
astray: mov ax, 4C01h
        int 21h
same_segment:
        say 'c'
        retf
letter: db 0
        times 100h - ($ - $$) db 0    ; to 1020h:0000, 512 bytes past 1000h:0000
other:
first:  say 'a'
        retf
with_argument:
        say 'd'
        retf 2
)");
  ASSERT_TRUE(test::Shell(dir, "nasm -f bin -o far.com far.asm"));
  const DosRun run = RunDosProgram(dir / "far.com", "", KeySource::Redirected);
  EXPECT_EQ(run.fault, "");
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.shown, "abcde");
}

}  // namespace
}  // namespace lumifold
