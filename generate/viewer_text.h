// SPDX-License-Identifier: MIT
#pragma once

#include <functional>

#include "generate/build_program.h"
#include "generate/dos_viewer.h"

namespace lumifold {

// The viewer of the .COM that `request` builds, as it starts: the DOS text read from the
// request's source through the same reader and translation as BuildProgram, the request's
// title and colours, 25 rows. The source is read as far as the first screen needs; the rest
// as the viewer asks for it (DosViewer::ReadMore). Once it is all read, `whenRead` gets what
// the build would print. Raises EInOutError as BuildProgram does for an input it cannot open
// or read, here or as the viewer reads on.
DosViewer ViewerOf(const BuildRequest& request, std::function<void(const BuildSummary&)> whenRead);

}  // namespace lumifold
