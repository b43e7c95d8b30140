// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>

#include "generate/language_template.h"

namespace lumifold {

// A Turbo C++ program whose text passes the small model's one data segment (or whose
// printf statements pass its code segment) keeps the text in far arrays instead, which
// Turbo C++ places each in a segment of its own:
//
//   static char far s1[] =
//     "first line\n"
//     ...;
//
// one array for each screen, a long line's screen in several of at most
// t.room.farArrayText bytes, and main prints each with show(s1, sizeof s1 - 1), which puts
// the bytes as the printf statements would and a NUL and an Esc by putch, then waits for a
// key where the printf program paused. The source compiles in the small model.

// The program that WriteReadme wrote with `t` (kCTemplate, with its heading) with its text
// moved into far arrays: the same bytes printed, the same pauses.
std::string FarTextProgram(std::string_view program, const LanguageTemplate& t);

}  // namespace lumifold
