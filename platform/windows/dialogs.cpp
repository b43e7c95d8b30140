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

bool FileDialog::Execute() {
  const FileDialogSettings settings{kind_, title, fileName, filter, filterIndex, folder};
  int option = optionIndex;
  const std::optional<std::string> chosen =
      options.empty() ? Dialogs().RunFileDialog(settings)
                      : Dialogs().RunFileDialog(settings, optionLabel, options, option);
  if (!chosen) return false;
  optionIndex = option;
  fileName = *chosen;
  // The dialogs do not keep the current folder: later names without a folder refer to
  // the one the user chose from.
  folder = EnterFolderOf(fileName);
  return true;
}

std::string EnterFolderOf(const std::string& fileName) {
  const QString folder = QFileInfo(QFile::decodeName(QByteArray::fromStdString(fileName))).absolutePath();
  QDir::setCurrent(folder);
  return QFile::encodeName(folder).toStdString();
}

ConfirmAnswer Confirm(const std::string& text) { return Dialogs().Confirm(text); }

}  // namespace lumifold
