// SPDX-License-Identifier: MIT
// The editor's commands on the keyboard: each key runs its command wherever the focus is
// in the editor, the buttons' tool tips name the keys, and no key does anything while
// the preview or a dialog is open.
#include <QAbstractButton>
#include <QDialog>
#include <QLineEdit>
#include <QTest>
#include <functional>

#include "tests/editor_fixture.h"

namespace lumifold {
namespace {

struct KeyRow {
  const char* name;
  Qt::Key key;
  Qt::KeyboardModifiers modifiers;
  std::function<void(ScriptedDialogs&)> script;  // the answers the command will need
  std::function<bool(EditorWindow&, ScriptedDialogs&, int exits)> ran;
};

void PrintTo(const KeyRow& row, std::ostream* out) { *out << row.name; }

bool Shown(const ScriptedDialogs& dialogs, const char* dialog) {
  return dialogs.order == std::vector<std::string>{dialog};
}

const KeyRow kKeys[] = {
    {"CtrlN_New", Qt::Key_N, Qt::ControlModifier,
     [](ScriptedDialogs& d) { d.confirmAnswers = {ConfirmAnswer::Cancel}; },
     [](EditorWindow&, ScriptedDialogs& d, int) { return Shown(d, "confirm"); }},
    {"CtrlO_Load", Qt::Key_O, Qt::ControlModifier, [](ScriptedDialogs& d) { d.fileAnswers = {std::nullopt}; },
     [](EditorWindow&, ScriptedDialogs& d, int) { return Shown(d, "open"); }},
    {"CtrlS_Save", Qt::Key_S, Qt::ControlModifier, [](ScriptedDialogs& d) { d.fileAnswers = {std::nullopt}; },
     [](EditorWindow&, ScriptedDialogs& d, int) { return Shown(d, "save"); }},
    {"CtrlB_Build", Qt::Key_B, Qt::ControlModifier, [](ScriptedDialogs&) {},
     [](EditorWindow& e, ScriptedDialogs&, int) { return StatusText(e.statusLine).starts_with("Wrote "); }},
    {"CtrlP_Preview", Qt::Key_P, Qt::ControlModifier, [](ScriptedDialogs&) {},
     [](EditorWindow& e, ScriptedDialogs&, int) { return e.PreviewShown(); }},
    {"F5_Preview", Qt::Key_F5, Qt::NoModifier, [](ScriptedDialogs&) {},
     [](EditorWindow& e, ScriptedDialogs&, int) { return e.PreviewShown(); }},
    {"CtrlQ_Exit", Qt::Key_Q, Qt::ControlModifier,
     [](ScriptedDialogs& d) { d.confirmAnswers = {ConfirmAnswer::No}; },
     [](EditorWindow&, ScriptedDialogs& d, int exits) { return Shown(d, "confirm") && exits == 1; }},
    // The buttons' mnemonics.
    {"AltL_Load", Qt::Key_L, Qt::AltModifier, [](ScriptedDialogs& d) { d.fileAnswers = {std::nullopt}; },
     [](EditorWindow&, ScriptedDialogs& d, int) { return Shown(d, "open"); }},
    {"AltP_TurboPascal", Qt::Key_P, Qt::AltModifier, [](ScriptedDialogs&) {},
     [](EditorWindow& e, ScriptedDialogs&, int) { return e.CheckedChoice() == OutputChoice::TurboPascal; }},
    {"AltQ_QuickBasic", Qt::Key_Q, Qt::AltModifier, [](ScriptedDialogs&) {},
     [](EditorWindow& e, ScriptedDialogs&, int) { return e.CheckedChoice() == OutputChoice::QuickBasic; }},
    {"AltT_DosText", Qt::Key_T, Qt::AltModifier, [](ScriptedDialogs&) {},
     [](EditorWindow& e, ScriptedDialogs&, int) { return e.outputName.Text() == "README.TXT"; }},
    {"AltD_DosProgram", Qt::Key_D, Qt::AltModifier, [](ScriptedDialogs&) {},
     [](EditorWindow& e, ScriptedDialogs&, int) { return e.outputName.Text() == "README.COM"; }},
};

class EditorKey : public EditorTest, public ::testing::WithParamInterface<KeyRow> {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    QDir::setCurrent(dir.path());  // where Build writes README.C
    form.SetExitHook([this] { ++exits; });
  }

  // The key pressed with the focus on `target`, from a modified text, Turbo C++ and an
  // empty status line; whether the row's command ran.
  bool Ran(QWidget* target, bool scripted = true) {
    Press(target, scripted);
    return GetParam().ran(form, dialogs, exits);
  }

  void Press(QWidget* target, bool scripted) {
    form.textArea.SetText({});
    Type("x");
    form.turboCButton.SetChecked(true);
    form.statusLine.SetText({});
    dialogs.order.clear();
    exits = 0;
    if (scripted) GetParam().script(dialogs);
    target->setFocus();
    QTest::keyClick(target, GetParam().key, GetParam().modifiers);
    // A radio button's mnemonic clicks it after a short animation.
    QTest::qWait(GetParam().modifiers & Qt::AltModifier ? 300 : 0);
  }

  // Nothing was asked, typed, chosen, built or shown: the state Press left.
  void ExpectNothingRan() {
    EXPECT_TRUE(dialogs.order.empty());
    EXPECT_EQ(exits, 0);
    EXPECT_EQ(form.textArea.Text(), "x");
    EXPECT_EQ(form.outputName.Text(), "README.C");
    EXPECT_EQ(StatusText(form.statusLine), "");
    EXPECT_NE(form.Preview().screen.Cells()[0].byte, 'x');  // the preview still shows the blank screen
  }

  int exits = 0;
};

TEST_P(EditorKey, RunsItsCommandWhereverTheFocusIs) {
  // The text area first: it leaves the window's keys alone, and types nothing for them.
  EXPECT_TRUE(Ran(form.textArea.NativeWidget())) << "from the text area";
  EXPECT_EQ(form.textArea.Text(), "x");
  if (form.PreviewShown()) form.Preview().Hide();
  QApplication::setActiveWindow(form.NativeWidget());
  EXPECT_TRUE(Ran(form.outputName.NativeWidget())) << "from the output name";
}

TEST_P(EditorKey, DoesNothingWhileThePreviewOrADialogIsOpen) {
  form.Preview().ShowScreens({Screen{}});
  QApplication::setActiveWindow(form.NativeWidget());  // the user clicked the editor
  {
    SCOPED_TRACE("the preview open");
    Press(form.textArea.NativeWidget(), false);
    ExpectNothingRan();
  }
  form.Preview().Hide();

  // Keys go to the dialog, in front of the editor.
  QDialog dialog(form.NativeWidget());
  dialog.setModal(true);
  dialog.show();
  QApplication::setActiveWindow(&dialog);
  {
    SCOPED_TRACE("a dialog open");
    Press(&dialog, false);
    ExpectNothingRan();
  }
}

INSTANTIATE_TEST_SUITE_P(Keys, EditorKey, ::testing::ValuesIn(kKeys),
                         [](const ::testing::TestParamInfo<KeyRow>& info) { return info.param.name; });

TEST_F(EditorTest, EachCommandButtonsToolTipNamesItsKeys) {
  const std::pair<const Button*, const char*> table[] = {
      {&form.newButton, "Start an empty text (Ctrl+N)"},
      {&form.loadButton, "Load a text file (Ctrl+O)"},
      {&form.saveButton, "Save the text to a file (Ctrl+S)"},
      {&form.buildButton, "Write the output file (Ctrl+B)"},
      {&form.previewButton, "Show the screens the output will show (Ctrl+P or F5)"},
      {&form.exitButton, "Leave the editor (Ctrl+Q)"},
  };
  for (const auto& [button, tip] : table) EXPECT_EQ(button->NativeWidget()->toolTip().toStdString(), tip);
}

}  // namespace
}  // namespace lumifold
