// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <vector>

#include "app/application_title.h"
#include "app/contact_window.h"
#include "app/editor_window.h"
#include "app/welcome_window.h"
#include "platform/windows/settings_file.h"

namespace lumifold {

// The program's three windows, created once in this order, all hidden, and living until
// the program ends; and the way through them: welcome, editor, contact, end. The editor
// comes back where the user left it last time, with the output and the folders chosen then.
class ProgramWindows {
 public:
  ProgramWindows();
  ProgramWindows(const ProgramWindows&) = delete;
  ProgramWindows& operator=(const ProgramWindows&) = delete;

  WelcomeWindow welcome;  // the main window
  EditorWindow editor;
  ContactWindow contact;

  // The program was started with files to open: the editor shows at once, without the
  // welcome window, with the first file loaded as Load... loads it (a file that cannot
  // be loaded gives the error box and leaves the editor empty).
  void OpenAtStart(const std::vector<std::string>& files);

  // The desktop session is ending: unsaved typing gets the save-before question, and
  // Cancel or a failed save keeps the program running. Once it may end, the settings
  // are kept.
  bool SessionMayEnd();

  // Keeps the editor's place and size, its output and its dialogs' folders for the next
  // run, in the user's settings file.
  void RememberSettings();

 private:
  // The editor closed by its frame does what its "Exit" does, so that no typing is lost.
  bool EditorFrameClose();

  // Once the session may end, the windows close without asking again.
  bool sessionEnding_ = false;
  SettingsFile settings_;
};

}  // namespace lumifold
