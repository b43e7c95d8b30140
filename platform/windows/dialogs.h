// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace lumifold {

enum class FileDialogKind { Open, Save };

// What a file dialog is asked to show.
struct FileDialogSettings {
  FileDialogKind kind = FileDialogKind::Open;
  std::string title;        // empty: the platform's own title for an open or a save dialog
  std::string fileName;     // in the file system's encoding, like every name here
  std::string filter;       // "desc|pattern|desc|pattern"; patterns may be "a;b"
  int filterIndex = 1;      // 1 selects the first pair
  std::string folder = {};  // where the dialog opens; empty, or gone: the current folder

  friend bool operator==(const FileDialogSettings&, const FileDialogSettings&) = default;
};

enum class ConfirmAnswer { Yes, No, Cancel };

// The modal dialogs of the program. Qt's implementation runs the real dialogs; tests
// install one with scripted answers that records what was shown.
class DialogHost {
 public:
  virtual ~DialogHost() = default;
  // The chosen or typed full path when the user accepts, nothing when they cancel.
  virtual std::optional<std::string> RunFileDialog(const FileDialogSettings& settings) = 0;
  // The same with a choice offered beside the file (the encoding to load a file in): its
  // label and options; `option` holds the one selected, from 0, and afterwards the one
  // chosen. A host that offers none leaves it as it was.
  virtual std::optional<std::string> RunFileDialog(const FileDialogSettings& settings,
                                                   const std::string& optionLabel,
                                                   const std::vector<std::string>& options, int& option) {
    (void)optionLabel, (void)options, (void)option;
    return RunFileDialog(settings);
  }
  // The Yes / No / Cancel confirmation under the caption "Confirm".
  virtual ConfirmAnswer Confirm(const std::string& text) = 0;
  virtual void ShowError(const std::string& caption, const std::string& text) = 0;
};

// The host in use: the one the latest living ScopedDialogHost installed. The application
// installs Qt's for its lifetime; tests put scripted ones in its place.
DialogHost& Dialogs();
// The caption of the error box, as the installation in use holds it.
const std::string& ErrorCaption();

class ScopedDialogHost {
 public:
  // Installs `host`, keeping the error box's caption of the host it replaces.
  explicit ScopedDialogHost(DialogHost& host);
  ~ScopedDialogHost();
  ScopedDialogHost(const ScopedDialogHost&) = delete;
  ScopedDialogHost& operator=(const ScopedDialogHost&) = delete;

  void SetErrorCaption(std::string caption) { errorCaption_ = std::move(caption); }

 private:
  friend DialogHost& Dialogs();
  friend const std::string& ErrorCaption();

  DialogHost& host_;
  std::string errorCaption_;
  ScopedDialogHost* previous_;
};

// A file the user accepted in a file dialog: its full path, and the full path of its
// folder, which has become the current one.
struct ChosenFile {
  std::string path;
  std::string folder;
};

// Runs a file dialog modally, with no overwrite prompt and no check that the named file
// exists. Nothing when the user cancels. The second form offers a choice beside the file
// (see DialogHost::RunFileDialog).
std::optional<ChosenFile> ChooseFile(const FileDialogSettings& settings);
std::optional<ChosenFile> ChooseFile(const FileDialogSettings& settings, const std::string& optionLabel,
                                     const std::vector<std::string>& options, int& option);

// The folder of `fileName` becomes the current one, in which names without a folder are
// read and written (nothing changes when it cannot). Returns that folder's full path.
std::string EnterFolderOf(const std::string& fileName);

// The confirmation: question icon, caption "Confirm", Yes (default), No, Cancel.
ConfirmAnswer Confirm(const std::string& text);

}  // namespace lumifold
