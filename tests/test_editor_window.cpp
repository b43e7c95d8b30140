// SPDX-License-Identifier: MIT
// The editor window: layout, state after creation, output choice, input check box,
// the two pickers, Build and Exit.
#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QWidget>

#include "app/application_title.h"
#include "app/status_text.h"
#include "platform/files/io_error.h"
#include "tests/editor_fixture.h"
#include "tests/injected_faults.h"

namespace lumifold {
namespace {

struct Designed {
  const Control* control;
  const char* caption;  // nullptr for controls without one; & marks the Alt+letter
  Bounds bounds;
};

std::string CaptionOf(const Control* control) {
  if (const auto* b = qobject_cast<const QAbstractButton*>(control->NativeWidget()))
    return b->text().toStdString();
  if (const auto* l = qobject_cast<const QLabel*>(control->NativeWidget())) return l->text().toStdString();
  return {};
}

TEST_F(EditorTest, EveryControlStandsWhereItWasDesignedAndItsCaptionFits) {
  const Designed table[] = {
      {&form.inputFileBox, "&Input From File:", {8, 8, 97, 17}},
      {&form.inputName, nullptr, {104, 8, 265, 21}},
      {&form.inputPicker, "Change", {384, 8, 49, 25}},
      {&form.outputLabel, "Output File:", {40, 40, 54, 13}},
      {&form.outputName, nullptr, {104, 40, 265, 21}},
      {&form.outputPicker, "Change", {384, 40, 49, 25}},
      {&form.textArea, nullptr, {8, 72, 425, 329}},
      {&form.turboCButton, "Turbo &C++", {440, 64, 73, 17}},
      {&form.turboPascalButton, "Turbo &Pascal", {440, 96, 89, 17}},
      {&form.quickBasicButton, "&Quick Basic", {440, 128, 81, 17}},
      {&form.dosTextButton, "Dos &Text File", {440, 160, 89, 25}},
      {&form.dosProgramButton, "&Dos Program", {440, 192, 89, 17}},
      {&form.wrapBox, "&Wrap long lines", {440, 40, 89, 17}},
      {&form.newButton, "&New", {448, 216, 73, 25}},
      {&form.loadButton, "&Load...", {448, 256, 73, 25}},
      {&form.saveButton, "&Save...", {448, 296, 73, 25}},
      {&form.buildButton, "&Build", {448, 336, 73, 25}},
      {&form.exitButton, "E&xit", {448, 376, 73, 25}},
      // The row added under the designed ones.
      {&form.statusLine, nullptr, {8, 408, 425, 25}},
      {&form.previewButton, "Pre&view", {448, 408, 73, 25}},
  };
  // The window opens wider than designed, so that the text area shows the 80 columns of a
  // DOS screen; the text area and the status line take the room, the controls right of
  // them move along.
  const int wider = form.NativeWidget()->width() - 529;
  EXPECT_GE(wider, 0);
  const auto* text = static_cast<const QAbstractScrollArea*>(form.textArea.NativeWidget());
  EXPECT_GE(text->viewport()->width(), 80 * QFontMetricsF(text->font()).horizontalAdvance(u'x'));
  for (const Designed& row : table) {
    const Bounds b = Geometry(*row.control);
    SCOPED_TRACE(row.caption ? row.caption : "no caption");
    Bounds expected = row.bounds;
    if (expected.left >= 440) expected.left += wider;
    if (row.control == &form.textArea || row.control == &form.statusLine) expected.width += wider;
    EXPECT_EQ(std::tie(b.left, b.top, b.width, b.height),
              std::tie(expected.left, expected.top, expected.width, expected.height));
    if (!row.caption) continue;
    EXPECT_EQ(CaptionOf(row.control), row.caption);
    // Qt's default font would clip "Turbo Pascal" here. A push button's size hint holds
    // a minimum width of the style's liking; what must fit is its text and margins.
    const QWidget* w = row.control->NativeWidget();
    const int needed = qobject_cast<const QPushButton*>(w)
                           ? w->fontMetrics().horizontalAdvance(w->property("text").toString()) +
                                 2 * w->style()->pixelMetric(QStyle::PM_ButtonMargin) +
                                 2 * w->style()->pixelMetric(QStyle::PM_DefaultFrameWidth)
                           : w->sizeHint().width();
    EXPECT_LE(needed, row.bounds.width);
  }
  EXPECT_EQ(Caption(form), kApplicationTitle);
  EXPECT_EQ(form.NativeWidget()->size(), QSize(529 + wider, 408 + 32));
  EXPECT_EQ(form.NativeWidget()->pos(), QPoint(177, 118));
  for (const Button* b : {&form.newButton, &form.loadButton, &form.saveButton, &form.buildButton,
                          &form.exitButton, &form.inputPicker, &form.outputPicker, &form.previewButton}) {
    EXPECT_FALSE(static_cast<const QPushButton*>(b->NativeWidget())->autoDefault());
  }
}

TEST_F(EditorTest, TabVisitsTheControlsInDesignedOrderAndOnlyTheCheckedRadioButton) {
  auto tabRound = [&] {
    std::vector<const QWidget*> visited;
    form.textArea.SetFocus();
    for (int i = 0; i < 15; ++i) {
      QWidget* focus = QApplication::focusWidget();
      visited.push_back(focus);
      // In the text Tab types a tab; Ctrl+Tab moves on.
      QTest::keyClick(focus, Qt::Key_Tab,
                      focus == form.textArea.NativeWidget() ? Qt::ControlModifier : Qt::NoModifier);
    }
    return visited;
  };
  auto expected = [&](const RadioButton& checked, bool last) {
    std::vector<const QWidget*> order;
    const Control* before[] = {&form.textArea, &form.inputName, &form.inputPicker};
    for (const Control* c : before) order.push_back(c->NativeWidget());
    if (!last) order.push_back(checked.NativeWidget());
    for (const Control* c :
         {&form.newButton, &form.loadButton, &form.saveButton, &form.buildButton, &form.exitButton}) {
      order.push_back(static_cast<const Control*>(c)->NativeWidget());
    }
    if (last) order.push_back(checked.NativeWidget());
    for (const Control* c : std::initializer_list<const Control*>{
             &form.wrapBox, &form.inputFileBox, &form.outputName, &form.outputPicker, &form.previewButton}) {
      order.push_back(c->NativeWidget());
    }
    order.push_back(form.textArea.NativeWidget());
    return order;
  };
  EXPECT_EQ(tabRound(), expected(form.turboCButton, false));
  Click(form.dosTextButton);
  EXPECT_EQ(tabRound(), expected(form.dosTextButton, true));
  Click(form.dosProgramButton);
  EXPECT_EQ(tabRound(), expected(form.dosProgramButton, true));
  EXPECT_EQ(form.statusLine.NativeWidget()->focusPolicy(), Qt::NoFocus);
}

// The text is for DOS, where tabs matter: Tab types one. Ctrl+Tab and Shift+Tab leave the
// text, forwards and back, as in other editors.
TEST_F(EditorTest, TabTypesATabAndCtrlTabOrShiftTabMoveTheFocus) {
  QWidget* text = form.textArea.NativeWidget();
  form.textArea.SetFocus();
  Type("a");
  QTest::keyClick(text, Qt::Key_Tab);
  Type("b");
  EXPECT_EQ(form.textArea.Text(), "a\tb");
  EXPECT_EQ(QApplication::focusWidget(), text);
  EXPECT_TRUE(Modified(form));
  const struct {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    const Control* focus;
  } moves[] = {
      {Qt::Key_Tab, Qt::ControlModifier, &form.inputName},
      {Qt::Key_Backtab, Qt::ShiftModifier, &form.previewButton},
      {Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier, &form.previewButton},
  };
  for (const auto& move : moves) {
    form.textArea.SetFocus();
    QTest::keyClick(text, move.key, move.modifiers);
    EXPECT_EQ(QApplication::focusWidget(), move.focus->NativeWidget());
  }
  EXPECT_EQ(form.textArea.Text(), "a\tb");
}

TEST_F(EditorTest, StartsEmptyWithTurboCChecked) {
  EXPECT_EQ(form.textArea.Text(), "");
  EXPECT_TRUE(form.textArea.NativeWidget()->isEnabled());
  EXPECT_EQ(form.inputName.Text(), "");
  EXPECT_EQ(form.outputName.Text(), "README.C");
  EXPECT_FALSE(form.inputFileBox.Checked());
  EXPECT_TRUE(form.turboCButton.Checked());
  EXPECT_FALSE(form.turboPascalButton.Checked() || form.quickBasicButton.Checked() ||
               form.dosTextButton.Checked() || form.dosProgramButton.Checked());
  EXPECT_EQ(StatusText(form.statusLine), "");
  EXPECT_FALSE(Modified(form));
  EXPECT_EQ(DocumentName(form), "Projet1.txt");
  EXPECT_EQ(QApplication::focusWidget(), form.textArea.NativeWidget());
}

TEST_F(EditorTest, RadioButtonsProposeTheirNameOnlyWhenTheyBecomeChecked) {
  QTest::mouseClick(form.quickBasicButton.NativeWidget(), Qt::LeftButton, {}, QPoint(6, 8));
  EXPECT_EQ(form.outputName.Text(), "README.BAS");
  form.outputName.SetText("MINE.BAS");
  QTest::mouseClick(form.quickBasicButton.NativeWidget(), Qt::LeftButton, {}, QPoint(6, 8));
  EXPECT_EQ(form.outputName.Text(), "MINE.BAS");
  Click(form.turboPascalButton);
  EXPECT_EQ(form.outputName.Text(), "README.PAS");
  EXPECT_EQ(form.CheckedChoice(), OutputChoice::TurboPascal);
  EXPECT_FALSE(form.quickBasicButton.Checked());
  Click(form.dosTextButton);
  EXPECT_EQ(form.outputName.Text(), "README.TXT");
}

TEST_F(EditorTest, InputCheckBoxGreysTheTextAreaAndKeepsItsText) {
  Type("abc");
  Click(form.inputFileBox);
  EXPECT_FALSE(form.textArea.NativeWidget()->isEnabled());
  EXPECT_EQ(form.textArea.Text(), "abc");
  Click(form.inputFileBox);
  EXPECT_TRUE(form.textArea.NativeWidget()->isEnabled());
  EXPECT_EQ(form.textArea.Text(), "abc");
}

// "Wrap long lines" belongs to the document: its builds break the long lines, and New starts
// without it.
TEST_F(EditorTest, TheWrapBoxBreaksTheDocumentsLongLinesUntilNew) {
  EXPECT_FALSE(form.wrapBox.Checked());
  const std::string line = std::string(75, 'a') + " bcdefgh";
  form.textArea.SetText(line);
  Click(form.dosTextButton);
  form.outputName.SetText(Path("out.txt"));
  Click(form.buildButton);
  EXPECT_EQ(test::ReadBytes(Path("out.txt")), line);
  Click(form.wrapBox);
  Click(form.buildButton);
  EXPECT_EQ(test::ReadBytes(Path("out.txt")), std::string(75, 'a') + "\r\nbcdefgh");
  dialogs.confirmAnswers = {ConfirmAnswer::No};
  Click(form.newButton);
  EXPECT_FALSE(form.wrapBox.Checked());
}

TEST_F(EditorTest, InputPickerPutsTheChosenPathAndCancelChangesNothing) {
  const std::string chosen = Path("in.txt");
  dialogs.fileAnswers = {std::nullopt, chosen, std::nullopt};
  Click(form.inputPicker);
  EXPECT_EQ(form.inputName.Text(), "");
  Click(form.inputPicker);
  EXPECT_EQ(form.inputName.Text(), chosen);
  EXPECT_FALSE(form.inputFileBox.Checked());
  Click(form.inputPicker);
  EXPECT_EQ(form.inputName.Text(), chosen);
  const FileDialogSettings shown = {FileDialogKind::Open, "Select File", "",
                                    "Texts (*.txt *.md *.nfo *.diz *.me *.1st "
                                    "README*)|*.txt;*.md;*.nfo;*.diz;*.me;*.1st;README*|All Files (*.*)|*.*",
                                    1};
  EXPECT_EQ(dialogs.fileDialogs.at(0), shown);
}

TEST_F(EditorTest, EachOutputChoiceProposesItsNameAndTheOutputPickerItsFilter) {
  struct Row {
    RadioButton* button;
    OutputChoice choice;
    const char* name;
    const char* filter;
  };
  const Row table[] = {
      {&form.turboPascalButton, OutputChoice::TurboPascal, "README.PAS",
       "Pascal Files (*.pas)|*.PAS|All Files (*.*)|*.*"},
      {&form.quickBasicButton, OutputChoice::QuickBasic, "README.BAS",
       "QBasic Files (*.bas)|*.BAS|All Files (*.*)|*.*"},
      {&form.dosTextButton, OutputChoice::DosText, "README.TXT",
       "Text Files (*.txt)|*.TXT|All Files (*.*)|*.*"},
      {&form.dosProgramButton, OutputChoice::DosProgram, "README.COM",
       "DOS Programs (*.com)|*.COM|All Files (*.*)|*.*"},
      {&form.turboCButton, OutputChoice::TurboC, "README.C", "C Files (*.C)|*.C|All Files (*.*)|*.*"},
  };
  for (const Row& row : table) {
    SCOPED_TRACE(row.name);
    Click(*row.button);
    EXPECT_EQ(form.CheckedChoice(), row.choice);
    EXPECT_EQ(form.outputName.Text(), row.name);
    // A chosen name goes into the output name; Cancel puts the default name back.
    dialogs.fileAnswers = {Path("mine.out"), std::nullopt};
    Click(form.outputPicker);
    EXPECT_EQ(form.outputName.Text(), Path("mine.out"));
    Click(form.outputPicker);
    EXPECT_EQ(form.outputName.Text(), row.name);
    // The picker opens again in the folder it was last used in.
    const FileDialogSettings shown = {FileDialogKind::Save,    "Select File", row.name, row.filter, 1,
                                      dir.path().toStdString()};
    EXPECT_EQ(dialogs.fileDialogs.back(), shown);
  }
}

TEST_F(EditorTest, APickersTitleCarriesOverToLoadAndSave) {
  dialogs.fileAnswers = {std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt};
  form.OnLoad();  // Load...
  form.OnSave();  // Save...
  form.OnPickInput();
  form.OnPickOutput();
  form.OnLoad();
  form.OnSave();
  ASSERT_EQ(dialogs.fileDialogs.size(), 6u);
  EXPECT_EQ(dialogs.fileDialogs[0].title, "");
  EXPECT_EQ(dialogs.fileDialogs[1].title, "");
  EXPECT_EQ(dialogs.fileDialogs[4].title, "Select File");
  EXPECT_EQ(dialogs.fileDialogs[5].title, "Select File");
  EXPECT_EQ(dialogs.fileDialogs[5].filter, "Text Files (*.txt)|*.TXT|All Files (*.*)|*.*");
  EXPECT_EQ(dialogs.fileDialogs[5].fileName, "Projet1.txt");
}

TEST_F(EditorTest, BuildFromTheTextReproducesTheWorkedPascalExample) {
  Type("It's");
  QTest::keyClick(form.textArea.NativeWidget(), Qt::Key_Return);
  Type("done");
  Click(form.turboPascalButton);
  form.outputName.SetText(Path("README.PAS"));
  Click(form.buildButton);
  const std::string expected =
      "{ README   By Morvanel}\r\n\r\nUSES CRT;\r\n\r\nVar  a:Char;\r\n\r\nProcedure Touche;\r\nBegin\r\n"
      "  Repeat Until Keypressed;\r\n  a:=ReadKey;\r\n  If a=#0 Then a:=ReadKey;\r\nEnd;\r\n\r\nBegin\r\n  "
      "ClrScr;\r\n"
      "  Writeln('It'+chr(39)+'s');\r\n  Writeln('done');\r\nEnd.\r\n";
  EXPECT_EQ(test::ReadBytes(Path("README.PAS")), expected);
  EXPECT_TRUE(dialogs.errors.empty());
  EXPECT_EQ(form.NativeWidget()->cursor().shape(), Qt::ArrowCursor);
  EXPECT_EQ(form.textArea.Text(), "It's\r\ndone");  // a build leaves the document alone
  EXPECT_TRUE(Modified(form));

  form.outputName.SetText(Path("missing/README.PAS"));
  Click(form.buildButton);
  ASSERT_EQ(dialogs.errors.size(), 1u);
  EXPECT_EQ(dialogs.errors[0].caption, kApplicationTitle);
  EXPECT_EQ(dialogs.errors[0].text, "The folder does not exist.\n" + Path("missing/README.PAS"));
  EXPECT_EQ(form.NativeWidget()->cursor().shape(), Qt::ArrowCursor);
}

// The window that a build's output is closed under, as its cursor shows then.
const EditorWindow* watchedForm = nullptr;
std::vector<Qt::CursorShape> cursorsAtClose;

int NoteTheCursor(FaultPoint point, const std::string&) {
  if (point == FaultPoint::Close) cursorsAtClose.push_back(watchedForm->NativeWidget()->cursor().shape());
  return 0;
}

TEST_F(EditorTest, BuildShowsTheHourglassWhileItRuns) {
  Type("text");
  form.outputName.SetText(Path("README.C"));
  watchedForm = &form;
  cursorsAtClose.clear();
  {
    const test::ScopedFaults watching(NoteTheCursor);
    Click(form.buildButton);
  }
  EXPECT_EQ(cursorsAtClose, std::vector<Qt::CursorShape>{Qt::WaitCursor});
  EXPECT_EQ(form.NativeWidget()->cursor().shape(), Qt::ArrowCursor);
}

TEST_F(EditorTest, ATextTooLongForQuickBasicIsReportedAndNothingWritten) {
  test::WriteBytes(Path("README.BAS"), "kept");
  std::string text;
  for (int i = 0; i < 6553 * 23; ++i) text += "line\r\n";
  form.textArea.SetText(text);
  Click(form.quickBasicButton);
  form.outputName.SetText(Path("README.BAS"));
  form.statusLine.SetText("Loaded");
  Click(form.buildButton);
  ASSERT_EQ(dialogs.errors.size(), 1u);
  EXPECT_EQ(dialogs.errors[0].caption, kApplicationTitle);
  EXPECT_TRUE(dialogs.errors[0].text.starts_with("The text is too long for Quick Basic"))
      << dialogs.errors[0].text;
  EXPECT_EQ(test::ReadBytes(Path("README.BAS")), "kept");
  EXPECT_EQ(StatusText(form.statusLine), "");
  EXPECT_EQ(form.NativeWidget()->cursor().shape(), Qt::ArrowCursor);
}

// Build never writes over the file the text comes from: the document's loaded or saved
// file, or the input file. A default output name that is that file is proposed with a
// word on the status line, and Build refuses it; the file stays as it was.
TEST_F(EditorTest, BuildNeverWritesOverTheTextsOwnFile) {
  QDir::setCurrent(dir.path());
  const std::string readme = "Caf\xC3\xA9 \xE2\x80\x94 read me\n";
  test::WriteBytes(Path("README.TXT"), readme);
  const std::string own = "README.TXT is the text's own file. Choose another output name.";
  struct Case {
    const char* name;
    std::function<void()> makeItTheText;
  };
  const Case cases[] = {
      {"loaded",
       [&] {
         dialogs.fileAnswers = {Path("README.TXT")};
         Click(form.loadButton);
       }},
      {"saved",
       [&] {
         Type("saved text");
         dialogs.fileAnswers = {Path("README.TXT")};
         Click(form.saveButton);
       }},
      {"the input file",
       [&] {
         form.inputName.SetText(Path("README.TXT"));
         Click(form.inputFileBox);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    form.Reset();
    c.makeItTheText();
    const std::string before = test::ReadBytes(Path("README.TXT"));
    dialogs.errors.clear();
    Click(form.dosTextButton);  // "Dos Text File": README.TXT
    EXPECT_EQ(form.outputName.Text(), "README.TXT");
    EXPECT_EQ(StatusText(form.statusLine), own);
    Click(form.buildButton);
    ASSERT_EQ(dialogs.errors.size(), 1u);
    EXPECT_EQ(dialogs.errors[0].text, own);
    EXPECT_EQ(StatusText(form.statusLine), "");
    EXPECT_EQ(test::ReadBytes(Path("README.TXT")), before);
    EXPECT_EQ(form.NativeWidget()->cursor().shape(), Qt::ArrowCursor);
    // Another name builds.
    form.outputName.SetText("DOS.TXT");
    Click(form.buildButton);
    EXPECT_EQ(dialogs.errors.size(), 1u);
    EXPECT_TRUE(test::Exists(Path("DOS.TXT")));
  }
  // Loading the file that the output names says so as well.
  form.Reset();
  Click(form.dosTextButton);
  dialogs.fileAnswers = {Path("README.TXT")};
  Click(form.loadButton);
  EXPECT_EQ(StatusText(form.statusLine),
            "Loaded " + Path("README.TXT") + " (Windows-1252, no line ends). " + own);
}

TEST_F(EditorTest, BuildReadsTheInputFileWhileTheBoxIsChecked) {
  test::WriteBytes(Path("in.txt"), "from file");
  Type("from editor");
  form.inputName.SetText(Path("in.txt"));
  Click(form.dosTextButton);
  form.outputName.SetText(Path("out.txt"));
  Click(form.inputFileBox);
  Click(form.buildButton);
  EXPECT_EQ(test::ReadBytes(Path("out.txt")), "from file");
  Click(form.inputFileBox);
  Click(form.buildButton);
  EXPECT_EQ(test::ReadBytes(Path("out.txt")), "from editor");
}

TEST_F(EditorTest, ExitAsksOnlyForAModifiedDocumentAndStopsOnCancel) {
  int exits = 0;
  form.SetExitHook([&] { ++exits; });
  Click(form.exitButton);
  EXPECT_EQ(exits, 1);
  EXPECT_TRUE(dialogs.confirmations.empty());

  Type("x");
  dialogs.confirmAnswers = {ConfirmAnswer::Cancel, ConfirmAnswer::Yes, ConfirmAnswer::Yes, ConfirmAnswer::No};
  dialogs.fileAnswers = {std::nullopt, Path("missing/x.txt")};
  Click(form.exitButton);  // Cancel
  Click(form.exitButton);  // Yes, then Cancel in the save dialog
  Click(form.exitButton);  // Yes, and the save fails
  EXPECT_EQ(exits, 1);
  EXPECT_EQ(dialogs.errors.size(), 1u);
  Click(form.exitButton);  // No
  EXPECT_EQ(exits, 2);
  EXPECT_EQ(form.textArea.Text(), "x");
  EXPECT_EQ(dialogs.confirmations, std::vector<std::string>(4, "Do you want to save before?"));
}

// The status line: what Build, Load... and Save... did, with full paths.
TEST_F(EditorTest, BuildSaysWhereItWroteAndHowManyScreensAndLines) {
  // 30 lines: the program pauses once, after the 23rd.
  std::string text;
  for (int i = 1; i <= 30; ++i) text += "line " + std::to_string(i) + (i < 30 ? "\r\n" : "");
  form.textArea.SetText(text);
  Click(form.turboPascalButton);
  form.outputName.SetText(Path("README.PAS"));
  Click(form.buildButton);
  EXPECT_EQ(StatusText(form.statusLine), "Wrote " + Path("README.PAS") + ": 2 screens, 30 lines.");

  // A name without a folder goes to the current folder, and the line says which.
  QDir::setCurrent(dir.path());
  form.textArea.SetText("one");
  form.outputName.SetText("OUT.PAS");
  Click(form.buildButton);
  EXPECT_EQ(StatusText(form.statusLine), "Wrote " + Path("OUT.PAS") + ": 1 screen, 1 line.");

  // A Ctrl-Z inside the text ends what is built, and the line says so.
  form.textArea.SetText(
      "one\x1A"
      "two");
  Click(form.buildButton);
  EXPECT_EQ(StatusText(form.statusLine),
            "Wrote " + Path("OUT.PAS") +
                ": 1 screen, 1 line. The text ends at a Ctrl-Z at byte 4; 3 bytes after it "
                "were not built.");

  // A failed build leaves no stale success on the line; the error box tells.
  form.outputName.SetText(Path("missing/README.PAS"));
  Click(form.buildButton);
  EXPECT_EQ(dialogs.errors.size(), 1u);
  EXPECT_EQ(StatusText(form.statusLine), "");
}

TEST_F(EditorTest, LoadAndSaveSayWhichFileAndInWhichFormat) {
  test::WriteBytes(Path("notes.txt"), "a\r\nb\r\n");
  dialogs.fileAnswers = {Path("notes.txt"), Path("copy.txt"), std::nullopt, std::nullopt};
  Click(form.loadButton);
  EXPECT_EQ(StatusText(form.statusLine), "Loaded " + Path("notes.txt") + " (Windows-1252, CR LF line ends).");
  Click(form.saveButton);
  EXPECT_EQ(StatusText(form.statusLine), "Saved " + Path("copy.txt") + " (Windows-1252, CR LF line ends).");
  // Cancel in a dialog did nothing, and the line still says what was done last.
  Click(form.saveButton);
  Click(form.loadButton);
  EXPECT_EQ(StatusText(form.statusLine), "Saved " + Path("copy.txt") + " (Windows-1252, CR LF line ends).");
  EXPECT_TRUE(dialogs.errors.empty());
}

// The text area is made for DOS screens: a fixed-pitch font, and the caret's place as a
// DOS screen counts columns, one a character, a tab to the next multiple of 8, a combining
// accent none (it is composed with its letter).
TEST_F(EditorTest, TheStatusLineShowsTheCaretInDosColumns) {
  // Every advance equal, whatever Qt's fixed-pitch flag says of the font.
  const QFontMetricsF metrics(form.textArea.NativeWidget()->font());
  for (const QChar c : QStringLiteral("iWm.é"))
    EXPECT_EQ(metrics.horizontalAdvance(c), metrics.horizontalAdvance(u'x')) << int(c.unicode());
  EXPECT_EQ(RightText(form.statusLine), "Ln 1, Col 1");
  form.textArea.SetText("ab\tc\r\ne\xCC\x81t\xC3\xA9 \xF0\x9F\x98\x80x", Encoding::Utf8, LineEnds::CrLf);
  form.textArea.SetFocus();
  struct Step {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    const char* shown;
  };
  const Step steps[] = {
      {Qt::Key_Right, Qt::NoModifier, "Ln 1, Col 2"},
      {Qt::Key_Right, Qt::NoModifier, "Ln 1, Col 3"},
      {Qt::Key_Right, Qt::NoModifier, "Ln 1, Col 9"},  // past the tab
      {Qt::Key_Right, Qt::NoModifier, "Ln 1, Col 10"},
      {Qt::Key_End, Qt::ControlModifier, "Ln 2, Col 7"},  // the accent takes no column, the emoji one
      {Qt::Key_Left, Qt::NoModifier, "Ln 2, Col 6"},
      {Qt::Key_Left, Qt::NoModifier, "Ln 2, Col 5"},
      {Qt::Key_Home, Qt::NoModifier, "Ln 2, Col 1"},
  };
  for (const Step& step : steps) {
    QTest::keyClick(form.textArea.NativeWidget(), step.key, step.modifiers);
    EXPECT_EQ(RightText(form.statusLine), step.shown);
  }
  form.textArea.SetText("x");
  EXPECT_EQ(RightText(form.statusLine), "Ln 1, Col 1");

  // Columns after the build's translation: before the y of each line.
  const std::pair<const char*, const char*> translated[] = {
      {"x\xE2\x80\xA6y", "Ln 1, Col 5"},              // x...y
      {"\xE2\x82\xACy", "Ln 1, Col 4"},               // EURy
      {"a\xE2\x80\x8By", "Ln 1, Col 2"},              // a zero-width space takes none
      {"\xE4\xB8\xAD\xE6\x96\x87y", "Ln 1, Col 10"},  // zhong weny
  };
  for (const auto& [line, shown] : translated) {
    form.textArea.SetText(line);
    QTest::keyClick(form.textArea.NativeWidget(), Qt::Key_End);
    QTest::keyClick(form.textArea.NativeWidget(), Qt::Key_Left);
    EXPECT_EQ(RightText(form.statusLine), shown) << line;
  }

  // On a long line the count goes on from columns kept along the line; an edit before them
  // makes them count anew: the tab at the start, selected and typed over.
  form.textArea.SetText("\t" + std::string(600, 'a'));
  const Step edits[] = {
      {Qt::Key_End, Qt::NoModifier, "Ln 1, Col 609"}, {Qt::Key_Left, Qt::NoModifier, "Ln 1, Col 608"},
      {Qt::Key_Home, Qt::NoModifier, "Ln 1, Col 1"},  {Qt::Key_Right, Qt::ShiftModifier, "Ln 1, Col 9"},
      {Qt::Key_X, Qt::NoModifier, "Ln 1, Col 2"},     {Qt::Key_End, Qt::NoModifier, "Ln 1, Col 602"},
  };
  for (const Step& step : edits) {
    QTest::keyClick(form.textArea.NativeWidget(), step.key, step.modifiers);
    EXPECT_EQ(RightText(form.statusLine), step.shown);
  }
}

// An enlarged editor gives the room to the text area; the controls keep their distance
// to the edges they stand by, and the window is never smaller than designed.
TEST_F(EditorTest, AnEnlargedWindowGivesTheTextAreaTheRoom) {
  QWidget* window = form.NativeWidget();
  const QSize designed = window->size();  // the first size, wide enough for 80 columns
  EXPECT_EQ(window->minimumSize(), designed);
  EXPECT_GE(designed.width(), 537 - Form::kFrameWidth);
  EXPECT_EQ(designed.height(), 467 - Form::kFrameHeight);
  const Bounds text = Geometry(form.textArea), exit = Geometry(form.exitButton),
               status = Geometry(form.statusLine), input = Geometry(form.inputName),
               turboC = Geometry(form.turboCButton);
  window->resize(designed + QSize(100, 60));
  QApplication::processEvents();
  const auto same = [](Bounds a, Bounds b) {
    return a.left == b.left && a.top == b.top && a.width == b.width && a.height == b.height;
  };
  EXPECT_TRUE(same(Geometry(form.textArea), {text.left, text.top, text.width + 100, text.height + 60}));
  EXPECT_TRUE(same(Geometry(form.exitButton), {exit.left + 100, exit.top + 60, exit.width, exit.height}));
  EXPECT_TRUE(
      same(Geometry(form.statusLine), {status.left, status.top + 60, status.width + 100, status.height}));
  EXPECT_TRUE(same(Geometry(form.inputName), input));
  EXPECT_TRUE(
      same(Geometry(form.turboCButton), {turboC.left + 100, turboC.top, turboC.width, turboC.height}));
  window->resize(designed);
  QApplication::processEvents();
  EXPECT_TRUE(same(Geometry(form.exitButton), exit));
}

TEST(StatusText, CountsInWordsAndNamesTheFormat) {
  const CtrlZEnd none, closing{40, 0}, joined{40, 12};
  EXPECT_EQ(BuiltText("/out/README.PAS", {3, 58, 0, none}), "Wrote /out/README.PAS: 3 screens, 58 lines.");
  EXPECT_EQ(BuiltText("/out/README.PAS", {41, 902, 0, none, true, {"/out/README01.PAS", "/out/README02.PAS"}}),
            "Wrote /out/README.PAS and 2 units, README01.PAS\u2013README02.PAS: 41 screens, 902 lines.");
  EXPECT_EQ(BuiltText("/out/README.COM", {1, 1, 2, closing}),
            "Wrote /out/README.COM: 1 screen, 1 line. 2 characters have no DOS letter and show as ?");
  EXPECT_EQ(BuiltText("/out/README.COM", {1, 1, 2, joined}),
            "Wrote /out/README.COM: 1 screen, 1 line. 2 characters have no DOS letter and show as ?. "
            "The text ends at a Ctrl-Z at byte 40; 12 bytes after it were not built.");
  EXPECT_EQ(NoDosLetterText(1), "1 character has no DOS letter and shows as ?");
  EXPECT_EQ(NoDosLetterText(0), "");
  EXPECT_EQ(PreviewText({5, 90, 0, none}, 5), "");
  EXPECT_EQ(PreviewText({12, 90, 0, none}, 10), "The preview holds the first 10 of 12 screens.");
  EXPECT_EQ(
      PreviewText({228000, 228000, 2, none}, 10000),
      "2 characters have no DOS letter and show as ?; the preview holds the first 10000 of 228000 screens.");
  EXPECT_EQ(
      PreviewText({12, 90, 0, joined}, 10),
      "The preview holds the first 10 of 12 screens. The text ends at a Ctrl-Z at byte 40; 12 bytes after it "
      "were not built.");
  EXPECT_EQ(DocumentText("Loaded", "/t/notes.txt", {Encoding::Utf8, false, LineEnds::Lf}),
            "Loaded /t/notes.txt (UTF-8, LF line ends).");
  EXPECT_EQ(DocumentText("Saved", "/t/notes.txt", {Encoding::Utf8, true, LineEnds::CrLf}),
            "Saved /t/notes.txt (UTF-8 with byte-order mark, CR LF line ends).");
  EXPECT_EQ(DocumentText("Saved", "/t/../t/a.txt", {}), "Saved /t/a.txt (Windows-1252, CR LF line ends).");
}

}  // namespace
}  // namespace lumifold
