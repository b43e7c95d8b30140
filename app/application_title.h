// SPDX-License-Identifier: MIT
#pragma once

#include <string_view>

#include "lumifold_version.h"

namespace lumifold {

// The program's name and version (major and minor): the editor's caption, the welcome
// window's heading and the caption of every error box.
inline constexpr std::string_view kApplicationTitle = "Lumifold " LUMIFOLD_SHORT_VERSION;

}  // namespace lumifold
