// SPDX-License-Identifier: MIT
#pragma once

#include <string>

namespace lumifold {

// A link-time seam for tests of failures that a real disk will not produce on demand.
//
// A text file asks InjectedFault before each piece goes to the disk and as each file is
// closed (before a replacement takes the file's place), and before each piece copied over
// a file with several names (InPlace), with the file's name; a nonzero
// errno that it returns fails that step as the system would. The program links the
// definition in fault_seam.cpp, which never fails; a test binary defines its own, which
// the linker then takes instead, so that file must define nothing else.
enum class FaultPoint { Piece, Close, InPlace };

int InjectedFault(FaultPoint point, const std::string& name);

}  // namespace lumifold
