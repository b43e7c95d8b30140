// SPDX-License-Identifier: MIT
#pragma once

// An 8086 PC (Unicorn in 16-bit real mode) with just enough BIOS and DOS of the tests' own
// to run the program that the .COM output writes and the 16-bit compilers' programs: a .COM
// or an EXE (its relocations applied) loaded as DOS loads them; a text screen in video
// memory (colour at B800h or monochrome at B000h, 25, 43 or 50 rows, with the BIOS data
// area's mode, rows, page and cursor) on a colour VGA; a BIOS clock that ticks as it is
// read; int 10h to read and set the mode, clear the screen, place and shape the cursor,
// switch blinking and name the display; int 16h to read a key or see whether one waits;
// int 21h for standard input and output, device information, opening, seeking, reading and
// closing a file, interrupt vectors, the DOS version (without long file names), shrinking
// the program's memory, and exit. Anything else the program asks for, and any write outside
// the memory DOS gave it and the screen's cells, stops the run as a fault.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace lumifold::test {

// Where the program's keys come from: the keyboard, or standard input redirected from a
// file (one key per byte, and an end).
enum class KeySource { Console, Redirected };

// What the screen shows: its cells as video memory holds them, and the cursor.
struct VideoScreen {
  std::vector<std::uint16_t> cells;  // rows x 80, row by row: character | attribute << 8
  bool cursorShown = true;
  std::uint16_t cursorShape = 0;  // as int 10h sets it: start line << 8 | end line
  int cursorRow = 0;
  int cursorColumn = 0;
  bool blinking = true;  // the attribute's top bit blinks (else: bright background)
  friend bool operator==(const VideoScreen&, const VideoScreen&) = default;
};

// The PC the program starts on.
struct DosSetup {
  std::string_view keys;  // DOS's keys: typed at the console, or standard input's bytes
  KeySource source = KeySource::Console;
  bool outputToConsole = false;         // standard output the screen (else a file)
  std::vector<std::uint16_t> biosKeys;  // what int 16h hands out in turn: scan code << 8 | character
  int videoMode = 3;                    // 3 colour text, 7 monochrome, another: no 80-column text
  int screenRows = 25;
  bool fileOpens = true;            // see RunDosProgram below
  unsigned clockReadsPerTick = 64;  // how often the program reads the BIOS clock in one tick
};

struct DosRun {
  // Standard output, with "<CLS>\r\n" where the screen was cleared and "<KEY>\r\n"
  // where a key was taken: the marks the Pascal programs' stand-in CRT unit prints.
  std::string shown;
  std::string errors;        // standard error
  int exitCode = -1;         // -1: it did not exit
  std::string fault;         // why the run stopped otherwise; empty when it exited
  std::uint32_t memory = 0;  // bytes DOS gave the program, its PSP included
  bool loadedAsExe = false;
  // The screen each time the program waits for a key from the BIOS, then as it exits.
  std::vector<VideoScreen> screens;
  // The last row's characters each time the program reads the BIOS clock, when they changed:
  // the help line as a long search or count goes on.
  std::vector<std::string> lastRows;
};

// Runs the program stored in `file` (named C:\README.COM inside) with `keys`. A console
// that has no key left when the program waits for one is a fault: a person would wait
// there for ever. With `fileOpens` false, DOS refuses to open the program's file, as it
// would once the disk it came from is gone.
DosRun RunDosProgram(const std::string& file, std::string_view keys, KeySource source, bool fileOpens = true);
DosRun RunDosProgram(const std::string& file, const DosSetup& setup);

}  // namespace lumifold::test
