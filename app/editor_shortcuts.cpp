// SPDX-License-Identifier: MIT
#include "app/editor_shortcuts.h"

#include "app/editor_window.h"
#include "platform/windows/shortcuts.h"

namespace lumifold {

void AddEditorShortcuts(EditorWindow& editor) {
  AddKeyCommands(editor,
                 {
                     {&editor.newButton, "Start an empty text", {"Ctrl+N"}},
                     {&editor.loadButton, "Load a text file", {"Ctrl+O"}},
                     {&editor.saveButton, "Save the text to a file", {"Ctrl+S"}},
                     {&editor.buildButton, "Write the output file", {"Ctrl+B"}},
                     {&editor.previewButton, "Show the screens the output will show", {"Ctrl+P", "F5"}},
                     {&editor.exitButton, "Leave the editor", {"Ctrl+Q"}},
                 },
                 [&editor] { return editor.PreviewShown(); });
}

}  // namespace lumifold
