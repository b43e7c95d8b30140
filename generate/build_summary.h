// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace lumifold {

// A text that ended at a Ctrl-Z before the end of its source, as DOS texts do.
struct CtrlZEnd {
  std::int64_t at = 0;     // the Ctrl-Z's byte in the source, counted from 1; 0 when none ended it
  std::int64_t after = 0;  // the bytes after it, which are not part of the text
};

// What a build printed, for the status line.
struct BuildSummary {
  std::int64_t screens = 1;      // the screens the program shows: its pauses + 1
  std::int64_t lines = 1;        // text lines printed: line ends of the DOS text + 1
  std::int64_t noDosLetter = 0;  // characters printed as '?' because DOS has no letter for them
  CtrlZEnd ctrlZ;                // where a Ctrl-Z ended the text before the end of its source
  // The program passes what one program of its compiler holds, so that its text is spread
  // over several parts (Turbo Pascal units, Turbo C++'s far arrays), as the writer estimates
  // it.
  bool pastOneProgram = false;
  std::vector<std::string> units = {};  // the unit files written beside the program, as named
};

}  // namespace lumifold
