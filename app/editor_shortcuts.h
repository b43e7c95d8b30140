// SPDX-License-Identifier: MIT
#pragma once

namespace lumifold {

class EditorWindow;

// The editor's commands on the keyboard, wherever the focus is in it: Ctrl+N New,
// Ctrl+O Load..., Ctrl+S Save..., Ctrl+B Build, Ctrl+P or F5 Preview, Ctrl+Q Exit; each
// button's tool tip names its keys. While the preview is open, neither these nor the
// buttons' Alt+letter mnemonics do anything.
void AddEditorShortcuts(EditorWindow& editor);

}  // namespace lumifold
