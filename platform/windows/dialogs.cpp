// SPDX-License-Identifier: MIT
#include "platform/windows/dialogs.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <stdexcept>

namespace lumifold {
namespace {

ScopedDialogHost* installed = nullptr;

const ScopedDialogHost& Installed() {
  if (!installed) throw std::logic_error("no dialog host: the application installs Qt's");
  return *installed;
}

}  // namespace

DialogHost& Dialogs() { return Installed().host_; }

const std::string& ErrorCaption() { return Installed().errorCaption_; }

ScopedDialogHost::ScopedDialogHost(DialogHost& host)
    : host_(host), errorCaption_(installed ? installed->errorCaption_ : std::string()), previous_(installed) {
  installed = this;
}
ScopedDialogHost::~ScopedDialogHost() { installed = previous_; }

namespace {

// The dialogs do not keep the current folder: later names without a folder refer to the
// one the user chose from.
std::optional<ChosenFile> Entered(const std::optional<std::string>& path) {
  if (!path) return std::nullopt;
  return ChosenFile{*path, EnterFolderOf(*path)};
}

}  // namespace

std::optional<ChosenFile> ChooseFile(const FileDialogSettings& settings) {
  return Entered(Dialogs().RunFileDialog(settings));
}

std::optional<ChosenFile> ChooseFile(const FileDialogSettings& settings, const std::string& optionLabel,
                                     const std::vector<std::string>& options, int& option) {
  int chosen = option;
  std::optional<ChosenFile> file = Entered(Dialogs().RunFileDialog(settings, optionLabel, options, chosen));
  if (file) option = chosen;
  return file;
}

std::string EnterFolderOf(const std::string& fileName) {
  const QString folder = QFileInfo(QFile::decodeName(QByteArray::fromStdString(fileName))).absolutePath();
  QDir::setCurrent(folder);
  return QFile::encodeName(folder).toStdString();
}

ConfirmAnswer Confirm(const std::string& text) { return Dialogs().Confirm(text); }

}  // namespace lumifold
