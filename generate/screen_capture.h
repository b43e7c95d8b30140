#pragma once

#include <array>
#include <vector>

#include "generate/build_program.h"

namespace lumifold {

inline constexpr int kScreenColumns = 80;
inline constexpr int kScreenRows = 25;
struct ScreenCell {
  unsigned char byte = ' ';   // code page 437, drawn as its DOS glyph
  bool noDosLetter = false;   // a '?' that stands for a character DOS has no letter for
};
using Screen = std::array<ScreenCell, kScreenColumns * kScreenRows>;  // row by row, top row first
struct CapturedScreens {
  std::vector<Screen> screens;  // what the DOS screen shows at each pause, then after the last line
  BuildSummary summary;
};
// Runs the build that `request` describes (its source and `from`; output choice and name are not
// used) through the very same reader, translation and paging as BuildProgram, capturing what the
// generated program shows on a 80x25 DOS text screen instead of writing a file: it starts on a
// cleared screen, prints each line then CR LF, a line longer than 80 columns goes on in the next row,
// the screen scrolls up at the bottom. Raises EInOutError as BuildProgram does for an input it
// cannot open or read.
CapturedScreens CaptureScreens(const BuildRequest& request);

}  // namespace lumifold
