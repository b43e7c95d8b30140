// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/windows/form.h"

namespace lumifold {

// Files dropped from a file manager anywhere on `form`, its controls included, go to
// `handler` with their full names, in the order dropped, through the dispatch point and
// once the drop is over (so that a question it asks does not hold the file manager up).
// A drop of text, with no local file in it, stays the control's own. The files are
// always copied, never moved. Call it once the form's controls exist.
void AcceptFileDrops(Form& form, std::function<void(const std::vector<std::string>&)> handler);

}  // namespace lumifold
