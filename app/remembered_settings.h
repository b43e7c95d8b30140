// SPDX-License-Identifier: MIT
#pragma once

#include "app/editor_window.h"
#include "platform/windows/settings_file.h"

namespace lumifold {

// What the program keeps from one run to the next: the editor's place and size, the
// output chosen last, and the folders that Load..., Save... and the output picker
// opened last. A value that is missing or makes no sense leaves the editor as designed.
void RestoreEditor(const SettingsFile& settings, EditorWindow& editor);
void RememberEditor(const EditorWindow& editor, SettingsFile& settings);

}  // namespace lumifold
