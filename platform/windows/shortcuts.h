// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <initializer_list>
#include <string_view>

#include "platform/windows/controls.h"
#include "platform/windows/form.h"

namespace lumifold {

// A button's command on the keyboard: `keys` in Qt's portable text ("Ctrl+O", "F5"), and
// what the command does, for the button's tool tip.
struct KeyCommand {
  const Button* button;
  std::string_view what;
  std::initializer_list<std::string_view> keys;
};

// Each command's keys press its button, as a click does, wherever the focus is on
// `form` while the form is the active window (so never while a dialog is open); the
// button's tool tip says what it does and its keys: "Load a text file (Ctrl+O)". While
// `paused` answers true, neither these keys nor the Alt+letter mnemonics of the form's
// buttons do anything. The keys live as long as the form.
void AddKeyCommands(Form& form, std::initializer_list<KeyCommand> commands, std::function<bool()> paused);

}  // namespace lumifold
