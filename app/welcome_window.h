// SPDX-License-Identifier: MIT
#pragma once

#include <functional>

#include "platform/windows/controls.h"
#include "platform/windows/form.h"

namespace lumifold {

// The welcome window, the program's main window: the first one created and the only
// one shown at start-up. Created hidden.
class WelcomeWindow : public Form {
 public:
  WelcomeWindow();

  Label heading;
  Label firstLine;
  Label secondLine;
  Label thirdLine;
  Label fourthLine;
  Button okButton;    // on to the editor
  Button exitButton;  // ends the program

  void OnOk();
  void OnExit();

  // What "Ok" shows: the editor, which is created after this window.
  void SetOkHook(std::function<void()> hook) { okHook_ = std::move(hook); }

 private:
  std::function<void()> okHook_;
};

}  // namespace lumifold
