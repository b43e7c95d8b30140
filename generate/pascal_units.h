// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "generate/language_template.h"

namespace lumifold {

// A Turbo Pascal program too long for one code segment is written as a main program and
// units, a code segment each: the main program lists them in USES and calls each unit's
// Show in turn; each unit prints its share of the text's statements, with a Touche of its
// own for its pauses.

// The estimated code (statements and literals, as ProgramRoom counts them) that one unit
// holds: well inside its 64 KiB segment, since other compilers (Free Pascal among them) make
// more code than Turbo Pascal of the same statements.
inline constexpr std::size_t kUnitCode = 32 * 1024;
// Units are numbered with two digits in their 8.3 names.
inline constexpr int kMostUnits = 99;

// The file name of unit `number` (from 1) of the program written as `outputName`: up to six
// characters of its name that a Pascal identifier may hold, and the number, so README.PAS
// has README01.PAS, README02.PAS ...; the folder is `outputName`'s.
std::string UnitFileName(const std::string& outputName, int number);

struct PascalProgram {
  std::string main;                // the main program
  std::vector<std::string> units;  // the units' texts, in order
};

// The program that WriteReadme wrote with `t` (kPascalTemplate, with its heading) split into
// a main program and units of at most kUnitCode each, cut between statements.
PascalProgram SplitIntoUnits(std::string_view program, const LanguageTemplate& t,
                             const std::string& outputName);

}  // namespace lumifold
