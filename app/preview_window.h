// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <vector>

#include "generate/dos_viewer.h"
#include "generate/screen_capture.h"
#include "platform/windows/dos_screen.h"
#include "platform/windows/form.h"

namespace lumifold {

// The preview: the screens the generated program shows, one at a time, on a DOS text
// screen; for the .COM, its viewer, which takes the keys as README.COM does. Created hidden;
// Esc (the viewer's Esc outside its Find prompt) or its frame hides it.
class PreviewWindow : public Form {
 public:
  PreviewWindow();

  DosScreen screen;

  // Shows the first of `screens` (at least one) and brings the window to the front.
  void ShowScreens(std::vector<Screen> screens);
  // Moves to a screen; out-of-range numbers stop at the first or the last.
  void GoTo(std::ptrdiff_t index);
  std::ptrdiff_t Count() const { return static_cast<std::ptrdiff_t>(screens_.size()); }

  // Shows `viewer`'s screen and brings the window to the front; the viewer reads the rest
  // of its text and counts its rows while nothing else is to be done.
  void ShowViewer(DosViewer viewer);

  // Space, Page Down and Right go on; Page Up and Left go back; Home and End jump.
  void KeyPressed(ScreenKey key);
  void CharacterTyped(char32_t typed);

 private:
  void Present();
  void Press(BiosKey key);
  void ShowViewerScreen();

  std::optional<DosViewer> viewer_;
  std::vector<Screen> screens_;
  std::ptrdiff_t current_ = 0;
};

}  // namespace lumifold
