// SPDX-License-Identifier: MIT
#include "app/window_flow.h"

#include "app/remembered_settings.h"
#include "platform/windows/application.h"

namespace lumifold {

ProgramWindows::ProgramWindows() {
  welcome.SetOkHook([this] {
    editor.Show();
    editor.BringToFront();
  });
  editor.SetExitHook([this] {
    editor.Hide();
    contact.Show();
    contact.BringToFront();
  });
  editor.OnFrameClose([this] { return EditorFrameClose(); });
  RestoreEditor(settings_, editor);
}

void ProgramWindows::OpenAtStart(const std::vector<std::string>& files) {
  editor.Show();
  editor.BringToFront();
  Dispatch([&] { editor.OpenFiles(files); });
}

bool ProgramWindows::EditorFrameClose() {
  if (sessionEnding_) return true;
  editor.OnExit();
  return !editor.Visible();
}

bool ProgramWindows::SessionMayEnd() {
  sessionEnding_ = editor.MayLeaveDocument();
  if (sessionEnding_) RememberSettings();
  return sessionEnding_;
}

void ProgramWindows::RememberSettings() {
  RememberEditor(editor, settings_);
  settings_.Save();
}

}  // namespace lumifold
