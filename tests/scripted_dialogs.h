// SPDX-License-Identifier: MIT
#pragma once

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QFile>
#include <QLabel>
#include <QRect>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "platform/windows/controls.h"
#include "platform/windows/cp1252.h"
#include "platform/windows/dialogs.h"

// Stands in for the real dialogs while it lives: answers from the script, and a record
// of every dialog that was shown.
class ScriptedDialogs : public lumifold::DialogHost {
 public:
  struct Error {
    std::string caption;
    std::string text;
  };

  std::deque<std::optional<std::string>> fileAnswers;  // nothing: the user cancels
  std::deque<lumifold::ConfirmAnswer> confirmAnswers;
  std::deque<int> optionAnswers;            // the option a file dialog's user chooses; none: as selected
  std::vector<std::string> offeredOptions;  // "label|option|option" of each dialog that offered some

  std::vector<lumifold::FileDialogSettings> fileDialogs;
  std::vector<std::string> confirmations;
  std::vector<Error> errors;
  // Every dialog in the order shown: "open", "save", "confirm", "error".
  std::vector<std::string> order;

  std::optional<std::string> RunFileDialog(const lumifold::FileDialogSettings& settings) override {
    fileDialogs.push_back(settings);
    order.push_back(settings.kind == lumifold::FileDialogKind::Open ? "open" : "save");
    if (fileAnswers.empty()) {
      ADD_FAILURE() << "unexpected file dialog";
      return std::nullopt;
    }
    auto answer = fileAnswers.front();
    fileAnswers.pop_front();
    return answer;
  }

  std::optional<std::string> RunFileDialog(const lumifold::FileDialogSettings& settings,
                                           const std::string& optionLabel,
                                           const std::vector<std::string>& options, int& option) override {
    offeredOptions.push_back(optionLabel);
    for (const std::string& o : options) offeredOptions.back() += "|" + o;
    if (!optionAnswers.empty()) {
      option = optionAnswers.front();
      optionAnswers.pop_front();
    }
    return RunFileDialog(settings);
  }

  lumifold::ConfirmAnswer Confirm(const std::string& text) override {
    confirmations.push_back(text);
    order.push_back("confirm");
    if (confirmAnswers.empty()) {
      ADD_FAILURE() << "unexpected confirmation: " << text;
      return lumifold::ConfirmAnswer::Cancel;
    }
    const auto answer = confirmAnswers.front();
    confirmAnswers.pop_front();
    return answer;
  }

  void ShowError(const std::string& caption, const std::string& text) override {
    errors.push_back({caption, text});
    order.push_back("error");
  }

 private:
  lumifold::ScopedDialogHost scope_{*this};
};

// Controls driven and read through their widgets, as the user uses and sees them.

// Presses the button as a mouse click does.
inline void Click(const lumifold::ButtonControl& button) {
  static_cast<QAbstractButton*>(button.NativeWidget())->click();
}

// Where the control stands on its window.
inline lumifold::Bounds Geometry(const lumifold::Control& control) {
  const QRect r = control.NativeWidget()->geometry();
  return {r.x(), r.y(), r.width(), r.height()};
}

// The caption of a window, a label or a button, in code page 1252 as the program gives it.
// A text the window shows, in code page 1252 as the program gives it; '?' for what the
// code page lacks.
inline std::string InCp1252(const QString& text) {
  std::string bytes;
  for (const QChar c : text) {
    const int b = lumifold::UnicodeToCp1252(c.unicode());
    bytes += b < 0 ? '?' : static_cast<char>(b);
  }
  return bytes;
}

inline std::string Caption(const lumifold::Form& form) {
  return InCp1252(form.NativeWidget()->windowTitle());
}
inline std::string Caption(const lumifold::Label& label) {
  return InCp1252(static_cast<QLabel*>(label.NativeWidget())->text());
}
inline std::string Caption(const lumifold::ButtonControl& button) {
  return InCp1252(static_cast<QAbstractButton*>(button.NativeWidget())->text());
}

// The status line's whole text, in the file system's encoding, as its tool tip shows it
// however narrow the line.
inline std::string StatusText(const lumifold::StatusLine& line) {
  return QFile::encodeName(line.NativeWidget()->toolTip()).toStdString();
}

// The short text at the status line's right end.
inline std::string RightText(const lumifold::StatusLine& line) {
  return line.NativeWidget()->findChild<QLabel*>()->text().toStdString();
}
