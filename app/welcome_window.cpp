// SPDX-License-Identifier: MIT
#include "app/welcome_window.h"

#include "app/application_title.h"
#include "platform/windows/application.h"

namespace lumifold {

WelcomeWindow::WelcomeWindow()
    : Form("Lumifold", {303, 216, 226, 194}),
      heading(*this, kApplicationTitle, 24, 8, {.pointSize = 14}),
      firstLine(*this, "This program builds a readme file in", 8, 36, {.pointSize = 10}),
      secondLine(*this, "C++, Turbo Pascal or Quick Basic,", 8, 56, {.pointSize = 10}),
      thirdLine(*this, "a DOS text file or a DOS program", 8, 76, {.pointSize = 10}),
      fourthLine(*this, "from a windows text.", 8, 96, {.pointSize = 10}),
      okButton(*this, "Ok", {16, 128, 57, 25}),
      exitButton(*this, "Exit", {144, 128, 57, 25}) {
  SetTabOrder({&okButton, &exitButton});
  okButton.OnClick([this] { OnOk(); });
  exitButton.OnClick([this] { OnExit(); });
  // The main window: closing it by its frame ends the program, like "Exit".
  OnFrameClose([this] {
    OnExit();
    return true;
  });
}

// The welcome window never shows again once the user has gone on.
void WelcomeWindow::OnOk() {
  if (okHook_) okHook_();
  Hide();
}

void WelcomeWindow::OnExit() { Application::Terminate(); }

}  // namespace lumifold
