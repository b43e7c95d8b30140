// SPDX-License-Identifier: MIT
#pragma once

#include <QDialog>
#include <QStringList>
#include <memory>

#include "platform/windows/dialogs.h"

class QFileDialog;
class QMessageBox;

namespace lumifold {

// The real dialogs, run modally over the active window.
class QtDialogHost : public DialogHost {
 public:
  std::optional<std::string> RunFileDialog(const FileDialogSettings& settings) override;
  std::optional<std::string> RunFileDialog(const FileDialogSettings& settings, const std::string& optionLabel,
                                           const std::vector<std::string>& options, int& option) override;
  ConfirmAnswer Confirm(const std::string& text) override;
  void ShowError(const std::string& caption, const std::string& text) override;
};

// "desc|pattern|desc|pattern" as Qt name filters. A pattern list "a;b" becomes "a b"
// and "*.*" becomes "*", which matches names without a dot too.
QStringList NameFilters(const std::string& filter);

// Qt's own file dialog set up as the settings ask: it opens in the folder asked for, else
// in the current folder, patterns match whatever the case, no overwrite prompt, and an
// open dialog takes a name that does not exist.
void ConfigureFileDialog(QFileDialog& dialog, const FileDialogSettings& settings);

// The confirmation dialog, centred on the screen. Its result() is kConfirmYes,
// kConfirmNo, or QDialog::Rejected for Cancel, Esc and the close box. Y, N and C, with
// or without Alt, answer as the buttons do.
inline constexpr int kConfirmYes = 2;
inline constexpr int kConfirmNo = 3;
std::unique_ptr<QDialog> MakeConfirmDialog(const QString& text, QWidget* parent);
ConfirmAnswer ConfirmAnswerOf(int result);

// The error box: error icon, OK, and wide enough for its caption in a title bar. `text`
// may name a file on its second line, in the file system's encoding.
std::unique_ptr<QMessageBox> MakeErrorBox(const std::string& caption, const std::string& text,
                                          QWidget* parent);

}  // namespace lumifold
