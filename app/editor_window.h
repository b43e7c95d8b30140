#pragma once

#include <functional>

#include "generate/build_program.h"
#include "platform/windows/controls.h"
#include "platform/windows/dialogs.h"
#include "document/editor_controls.h"
#include "platform/windows/form.h"
#include "generate/output_choice.h"
#include "platform/windows/text_area.h"

namespace lumifold {

// The editor window, where all the work is done: the document text, the input and
// output names, the output choice and the commands. Created hidden.
class TForm2 : public Form, private EditorControls, private BuildCursor {
 public:
  TForm2();

  // Declared in tab order, which is also the order Qt gives the focus on first.
  TextArea Memo1;
  Edit Edit1;
  Button Button6;
  RadioButton RadioButton1;
  RadioButton RadioButton2;
  RadioButton RadioButton3;
  Button Button1;
  Button Button2;
  Button Button3;
  Button Button4;
  Button Button5;
  RadioButton RadioButton4;
  CheckBox CheckBox1;
  Edit Edit2;
  Button Button7;
  Label Label1;

  OpenDialog OpenDialog1;
  SaveDialog SaveDialog1;

  void FormCreate();
  void RadioButton1Click();
  void RadioButton2Click();
  void RadioButton3Click();
  void RadioButton4Click();
  void CheckBox1Click();
  void Button6Click();  // input "Change"
  void Button7Click();  // output "Change"
  void Button1Click();  // New
  void Button2Click();  // Load...
  void Button3Click();  // Save...
  void Button4Click();  // Build
  void Button5Click();  // Exit
  void Touches(char typed);

  // What Exit does once the document may be left: the window flow's next step.
  void SetExitHook(std::function<void()> hook) { exit_hook_ = std::move(hook); }
  // The save-before question for a modified document, as Exit asks it: may the
  // document be left? The window flow asks it too when the desktop session ends.
  bool MayLeaveDocument();

  // The first checked output choice, in the order of the radio buttons.
  OutputChoice CheckedChoice() const;

 private:
  std::string MemoText() const override;
  void SetMemoText(std::string_view bytes, const DocumentFormat& format) override;
  void ClearInputName() override;
  void UncheckInputFromFile() override;
  std::string RunOpenDialog(const std::string& fileName, std::string_view filter, int filterIndex) override;
  std::optional<std::string> RunSaveDialog(const std::string& fileName, std::string_view filter,
                                           int filterIndex) override;
  Answer Confirm(const std::string& text) override;
  void ShowEditor() override;

  void ShowHourglass() override;
  void ShowArrow() override;

  void SetOutputName(OutputChoice choice);

  std::function<void()> exit_hook_;
};

}  // namespace lumifold
