// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/preview_window.h"
#include "document/document_state.h"
#include "document/editor_controls.h"
#include "generate/build_program.h"
#include "generate/output_choice.h"
#include "platform/windows/controls.h"
#include "platform/windows/dialogs.h"
#include "platform/windows/form.h"
#include "platform/windows/text_area.h"

namespace lumifold {

// The editor window, where all the work is done: the document text, the input and
// output names, the output choice and the commands. Created hidden.
class EditorWindow : public Form, private EditorControls {
 public:
  EditorWindow();

  // Declared in tab order, which is also the order Qt gives the focus on first.
  TextArea textArea;
  Edit inputName;
  Button inputPicker;
  RadioButton turboCButton;
  RadioButton turboPascalButton;
  RadioButton quickBasicButton;
  Button newButton;
  Button loadButton;
  Button saveButton;
  Button buildButton;
  Button exitButton;
  RadioButton dosTextButton;
  RadioButton dosProgramButton;
  CheckBox wrapBox;  // the document's lines longer than the screen are broken at a space
  CheckBox inputFileBox;
  Edit outputName;
  Button outputPicker;
  Button previewButton;
  Label outputLabel;
  StatusLine statusLine;  // what the last Build, Load... or Save... did

  // What a file dialog keeps from one use to the next: the title a picker last gave it,
  // and the folder it was last accepted in, where it opens (empty: the current folder).
  struct DialogMemory {
    std::string title;
    std::string folder;
  };
  DialogMemory openDialog;   // Load... and the input picker
  DialogMemory saveDialog;   // Save... and the output picker
  std::string outputFolder;  // where the output picker opens: its own, not Save...'s

  // The window as it first opens: a new, empty document, Turbo C++ and its output name.
  void Reset();
  // An output's radio button became checked: its default name is proposed.
  void OnOutputChosen(OutputChoice choice);
  void OnInputFromFile();
  void OnPickInput();
  void OnPickOutput();
  void OnNew();
  void OnLoad();
  void OnSave();
  void OnBuild();
  void OnExit();
  void OnPreview();
  // Files from outside the dialogs, such as a drop: the first loads as Load... loads a
  // chosen file, and the status line says that the others did not.
  void OpenFiles(const std::vector<std::string>& names);

  // What Exit does once the document may be left: the window flow's next step.
  void SetExitHook(std::function<void()> hook) { exitHook_ = std::move(hook); }
  // The save-before question for a modified document, as Exit asks it: may the
  // document be left? The window flow asks it too when the desktop session ends.
  bool MayLeaveDocument();

  // The first checked output choice, in the order of the radio buttons.
  OutputChoice CheckedChoice() const;
  // What Build would build, as the controls hold it now; the preview shows the same.
  BuildRequest RequestFromControls() const;
  // The same without the text: the names, the output and the document's file.
  BuildRequest NamesFromControls() const;

  // The preview window, created on first use.
  PreviewWindow& Preview();
  bool PreviewShown() const;

 private:
  std::string MemoText() const override;
  void SetMemoText(std::string_view bytes, const DocumentFormat& format) override;
  void ClearInputName() override;
  void UncheckInputFromFile() override;
  std::optional<std::string> RunOpenDialog(std::string_view filter, std::string_view optionLabel,
                                           const std::vector<std::string>& options, int& option) override;
  std::optional<std::string> RunSaveDialog(const std::string& fileName, std::string_view filter,
                                           int filterIndex) override;
  ConfirmAnswer Confirm(const std::string& text) override;
  void ShowEditor() override;

  // `text`, then a word when the output name is the text's own file, which Build refuses.
  std::string WithOwnFileNote(std::string text) const;
  // Runs a command that reports on the status line: its text when it gives one; a
  // failure empties the line, as the error box tells what happened.
  void Reporting(const std::function<std::string()>& command);

  DocumentState document_;
  std::function<void()> exitHook_;
  std::unique_ptr<PreviewWindow> preview_;
  std::uint64_t reported_ = 0;  // commands that have reported on the status line
};

}  // namespace lumifold
