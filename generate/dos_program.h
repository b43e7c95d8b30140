// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>

#include "generate/viewer_look.h"
#include "platform/files/text_file.h"

namespace lumifold {

// The 8086 program that shows the text that follows it in the .COM file
// (generate/dos_program.asm): a .COM program that finds the text in its own segment,
// right after a 16-bit little-endian length, and its title right after the text.
std::span<const unsigned char> DosProgramStub();

// The same program behind an EXE header, for a text that does not fit in one segment:
// DOS loads only the program, which ends with the title, and the program reads the text
// (everything after it up to the end of the file) from its own file in blocks.
std::span<const unsigned char> DosProgramStubForLongText();

// The largest .COM file written. MS-DOS refuses a .COM of 65280 bytes or more; the rest
// of the segment holds the stack.
inline constexpr std::size_t kDosProgramComLimit = 0xF000;

// Whether a DOS text of `size` bytes is held in the .COM program (else the program reads it
// from its own file), whatever its title.
bool FitsInComProgram(std::size_t size);

// The title as the program keeps it: where its first cell is in the title row (twice its
// column), the number of its characters and the characters, centred as TitleRow has them.
// An empty title is one blank, so that there is always a character to show.
std::string DosProgramTitle(std::string_view dosTitle);

// Writes a DOS program that shows the DOS text written into it (exactly the bytes the
// "Dos Text File" output writes for the source). Has Write(std::string_view) like
// TextFile, so the DOS text writer can write into it.
//
// The program part can only be chosen once the text's size is known, so the text is held
// here until Finish() or until it outgrows a .COM file; from then on it goes straight to
// the file behind the EXE-headed program. The viewer shows `dosTitle` (see TitleRow) in
// `colors`.
class DosProgramOutput {
 public:
  DosProgramOutput(TextFile& file, std::string_view dosTitle, ViewerColors colors);
  void Write(std::string_view dosText);
  // Writes what is still held: the .COM program, the text's length, the text and the title.
  void Finish();

 private:
  void WriteLongTextProgram();

  TextFile& file_;
  std::array<char, 2> colors_;
  std::string title_;
  std::string held_;
  bool longText_ = false;
};

}  // namespace lumifold
