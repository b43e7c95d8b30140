// SPDX-License-Identifier: MIT
// The way through the three windows: start-up, the welcome and contact windows, the
// editor's Exit with its save-before question, closes by the frame, and the end of the
// desktop session.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QGuiApplication>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/application_title.h"
#include "app/contact_lines.h"
#include "app/window_flow.h"
#include "platform/windows/application.h"
#include "platform/windows/dialogs.h"
#include "platform/windows/settings_file.h"
#include "tests/editor_fixture.h"
#include "tests/scripted_dialogs.h"
#include "tests/test_support.h"

namespace lumifold {
namespace {

enum class Shown { None, Welcome, Editor, Contact, Several };

const char* Name(Shown shown) {
  switch (shown) {
    case Shown::None: return "none";
    case Shown::Welcome: return "welcome";
    case Shown::Editor: return "editor";
    case Shown::Contact: return "contact";
    case Shown::Several: return "several";
  }
  return "?";
}

constexpr const char* kTyped = "It's\r\ndone";
constexpr const char* kQuestion = "Do you want to save before?";

// The program just started: its windows created, the welcome window shown.
class WindowFlow : public ::testing::Test {
 protected:
  void SetUp() override { windows.welcome.Show(); }
  // A file chosen in a dialog makes its folder the current one; the next test starts here,
  // and with nothing remembered (the end of the session keeps the settings).
  void TearDown() override {
    QDir::setCurrent(startFolder_);
    QFile::remove(QString::fromStdString(SettingsFile::FileName()));
  }

  // The one window that is visible.
  Shown Visible() const {
    const bool welcome = windows.welcome.Visible(), editor = windows.editor.Visible(),
               contact = windows.contact.Visible();
    if (welcome + editor + contact > 1) return Shown::Several;
    return welcome ? Shown::Welcome : editor ? Shown::Editor : contact ? Shown::Contact : Shown::None;
  }

  void GoToEditor() {
    Click(windows.welcome.okButton);
    ASSERT_STREQ(Name(Visible()), Name(Shown::Editor));
  }

  void TypeTwoLines() {
    QWidget* memo = windows.editor.textArea.NativeWidget();
    QTest::keyClicks(memo, "It's");
    QTest::keyClick(memo, Qt::Key_Return);
    QTest::keyClicks(memo, "done");
    ASSERT_TRUE(Modified(windows.editor));
  }

  // Closes a window by its frame; true when it closed.
  static bool FrameClose(Form& form) { return form.NativeWidget()->close(); }

  // Runs `action` inside the event loop, as a click would; true when the program then
  // ended the loop with exit code 0. One that goes on is stopped after a while with 1.
  // Qt's own quit on closing the last window is off, so that only the program ends it.
  static bool EndsTheProgram(const std::function<void()>& action) {
    QApplication::setQuitOnLastWindowClosed(false);
    QTimer stillRunning;
    stillRunning.setSingleShot(true);
    QObject::connect(&stillRunning, &QTimer::timeout, [] { QApplication::exit(1); });
    stillRunning.start(10000);
    QTimer::singleShot(0, qApp, action);
    const int code = Application::Run();
    QApplication::setQuitOnLastWindowClosed(true);
    return code == 0;
  }

  std::string Path(const char* name) const { return folder.filePath(QString::fromUtf8(name)).toStdString(); }

  QTemporaryDir folder;
  ScriptedDialogs dialogs;
  ProgramWindows windows;

 private:
  QString startFolder_ = QDir::currentPath();
};

TEST(StartUp, CreatesTheThreeWindowsHiddenAndTheEditorInItsFirstState) {
  ProgramWindows windows;
  EXPECT_EQ(Caption(windows.welcome), "Lumifold");
  EXPECT_EQ(Caption(windows.editor), kApplicationTitle);
  EXPECT_EQ(Caption(windows.contact), "Contact");
  EXPECT_FALSE(windows.welcome.Visible());
  EXPECT_FALSE(windows.editor.Visible());
  EXPECT_FALSE(windows.contact.Visible());
  // The editor was reset while the windows were created.
  EXPECT_FALSE(Modified(windows.editor));
  EXPECT_EQ(DocumentName(windows.editor), "Projet1.txt");
  EXPECT_EQ(windows.editor.outputName.Text(), "README.C");
}

struct LabelRow {
  const char* caption;
  int left, top, points;
  bool bold;
};

// Each label of a window: caption, place and font, and that it fits inside the window.
void ExpectLabels(const Form& form, const std::vector<const Label*>& labels,
                  const std::vector<LabelRow>& rows) {
  ASSERT_EQ(labels.size(), rows.size());
  const int clientWidth = form.NativeWidget()->width();
  for (size_t i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE(rows[i].caption);
    const Bounds b = Geometry(*labels[i]);
    const QFont font = labels[i]->NativeWidget()->font();
    EXPECT_EQ(Caption(*labels[i]), rows[i].caption);
    EXPECT_EQ(b.left, rows[i].left);
    EXPECT_EQ(b.top, rows[i].top);
    EXPECT_EQ(font.pointSize(), rows[i].points);
    EXPECT_EQ(font.bold(), rows[i].bold);
    EXPECT_LE(b.left + b.width, clientWidth);
  }
}

void ExpectButton(const Button& button, const char* caption, Bounds bounds) {
  SCOPED_TRACE(caption);
  EXPECT_EQ(Caption(button), caption);
  const Bounds b = Geometry(button);
  EXPECT_EQ(QRect(b.left, b.top, b.width, b.height),
            QRect(bounds.left, bounds.top, bounds.width, bounds.height));
}

void ExpectOuterBounds(const Form& form, Bounds outer) {
  const QWidget* w = form.NativeWidget();
  EXPECT_EQ(w->pos(), QPoint(outer.left, outer.top));
  EXPECT_EQ(w->size(), QSize(outer.width - Form::kFrameWidth, outer.height - Form::kFrameHeight));
}

// On activation the focus goes to the first button; Tab moves it along the order.
void ExpectTabOrder(Form& form, const std::vector<const Button*>& order) {
  form.Show();
  QApplication::setActiveWindow(form.NativeWidget());
  for (const Button* button : order) {
    EXPECT_EQ(QApplication::focusWidget(), button->NativeWidget()) << Caption(*button);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  }
  form.Hide();
}

TEST_F(WindowFlow, WelcomeWindowLayout) {
  const WelcomeWindow& f = windows.welcome;
  ExpectOuterBounds(f, {303, 216, 226, 194});
  // The text names all five outputs.
  ExpectLabels(f, {&f.heading, &f.firstLine, &f.secondLine, &f.thirdLine, &f.fourthLine},
               {{kApplicationTitle.data(), 24, 8, 14, false},
                {"This program builds a readme file in", 8, 36, 10, false},
                {"C++, Turbo Pascal or Quick Basic,", 8, 56, 10, false},
                {"a DOS text file or a DOS program", 8, 76, 10, false},
                {"from a windows text.", 8, 96, 10, false}});
  ExpectButton(f.okButton, "Ok", {16, 128, 57, 25});
  ExpectButton(f.exitButton, "Exit", {144, 128, 57, 25});
  ExpectTabOrder(windows.welcome, {&f.okButton, &f.exitButton});
}

TEST_F(WindowFlow, ContactWindowLayoutWithTheProjectsContactLines) {
  const ContactWindow& f = windows.contact;
  ExpectOuterBounds(f, {266, 169, 261, 284});
  ExpectLabels(f,
               {&f.pleaseLine, &f.sendLine, &f.makerLine, &f.contactLine1, &f.contactLine2, &f.contactLine3,
                &f.contactLine4},
               {{"If you like this program please", 8, 16, 12, true},
                {"send a contribution to:", 8, 40, 12, true},
                {"Morvanel", 48, 72, 12, false},
                {kContactLines[0].data(), 48, 96, 12, false},
                {kContactLines[1].data(), 48, 120, 12, false},
                {kContactLines[2].data(), 48, 144, 12, false},
                {kContactLines[3].data(), 48, 184, 12, false}});
  ExpectButton(f.okButton, "OK", {88, 216, 49, 25});
  ExpectTabOrder(windows.contact, {&f.okButton});
}

// Enter presses the focused button of each window as a click does; no button is a
// default one, so Enter elsewhere presses nothing.
TEST_F(WindowFlow, EnterPressesTheFocusedButtonInEachWindow) {
  QApplication::setActiveWindow(windows.welcome.NativeWidget());
  windows.welcome.okButton.SetFocus();
  QTest::keyClick(windows.welcome.okButton.NativeWidget(), Qt::Key_Return);
  ASSERT_STREQ(Name(Visible()), Name(Shown::Editor));

  // In the editor Enter goes into the text, whichever button was pressed last.
  Click(windows.editor.newButton);
  windows.editor.textArea.SetFocus();
  QTest::keyClick(windows.editor.textArea.NativeWidget(), Qt::Key_Return);
  EXPECT_EQ(windows.editor.textArea.Text(), "\r\n");
  EXPECT_STREQ(Name(Visible()), Name(Shown::Editor));
  windows.editor.exitButton.SetFocus();
  dialogs.confirmAnswers = {ConfirmAnswer::No};
  QTest::keyClick(windows.editor.exitButton.NativeWidget(), Qt::Key_Enter);  // the keypad's
  ASSERT_STREQ(Name(Visible()), Name(Shown::Contact));

  QApplication::setActiveWindow(windows.contact.NativeWidget());
  EXPECT_TRUE(EndsTheProgram([this] {
    windows.contact.okButton.SetFocus();
    QTest::keyClick(windows.contact.okButton.NativeWidget(), Qt::Key_Return);
  }));
}

TEST_F(WindowFlow, OkShowsTheEditorAndTheWelcomeWindowNeverAgain) {
  EXPECT_STREQ(Name(Visible()), Name(Shown::Welcome));
  GoToEditor();
  Click(windows.editor.exitButton);
  EXPECT_STREQ(Name(Visible()), Name(Shown::Contact));
  EXPECT_TRUE(dialogs.confirmations.empty());
}

// The editor's Exit, by its button or by its frame, for each answer to the question.
struct ExitRow {
  const char* name;
  bool byFrame;
  bool typed;
  std::deque<ConfirmAnswer> answers;
  std::deque<std::optional<std::string>> saveAs;  // file names relative to the test folder
  Shown next;
  bool saved;
  size_t errors;
};

// A failing row is named in the output by its name, not as a dump of its bytes.
void PrintTo(const ExitRow& row, std::ostream* out) { *out << row.name; }

class EditorExit : public WindowFlow, public ::testing::WithParamInterface<ExitRow> {};

TEST_P(EditorExit, FollowsTheAnswerAndNeverLosesTheText) {
  const ExitRow& row = GetParam();
  GoToEditor();
  if (row.typed) TypeTwoLines();
  dialogs.confirmAnswers = row.answers;
  for (const auto& name : row.saveAs)
    dialogs.fileAnswers.push_back(name ? std::optional(Path(name->c_str())) : name);

  if (row.byFrame) {
    EXPECT_EQ(FrameClose(windows.editor), row.next != Shown::Editor);
  } else {
    Click(windows.editor.exitButton);
  }

  EXPECT_STREQ(Name(Visible()), Name(row.next));
  EXPECT_EQ(dialogs.confirmations, std::vector<std::string>(row.typed ? 1 : 0, kQuestion));
  EXPECT_EQ(dialogs.errors.size(), row.errors);
  EXPECT_EQ(windows.editor.textArea.Text(), row.typed ? kTyped : "");
  EXPECT_EQ(test::Exists(Path("saved.txt")) ? test::ReadBytes(Path("saved.txt")) : "",
            row.saved ? kTyped : "");
  // Only a save clears the mark: the question comes again after No or Cancel.
  EXPECT_EQ(Modified(windows.editor), row.typed && !row.saved);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, EditorExit,
    ::testing::Values(
        ExitRow{"NothingTyped", false, false, {}, {}, Shown::Contact, false, 0},
        ExitRow{"YesSaves", false, true, {ConfirmAnswer::Yes}, {"saved.txt"}, Shown::Contact, true, 0},
        ExitRow{"YesThenCancelInTheSaveDialog",
                false,
                true,
                {ConfirmAnswer::Yes},
                {std::nullopt},
                Shown::Editor,
                false,
                0},
        ExitRow{"YesButTheSaveFails",
                false,
                true,
                {ConfirmAnswer::Yes},
                {"missing/saved.txt"},
                Shown::Editor,
                false,
                1},
        ExitRow{"No", false, true, {ConfirmAnswer::No}, {}, Shown::Contact, false, 0},
        ExitRow{"Cancel", false, true, {ConfirmAnswer::Cancel}, {}, Shown::Editor, false, 0},
        ExitRow{"FrameNothingTyped", true, false, {}, {}, Shown::Contact, false, 0},
        ExitRow{"FrameYesSaves", true, true, {ConfirmAnswer::Yes}, {"saved.txt"}, Shown::Contact, true, 0},
        ExitRow{"FrameYesButTheSaveFails",
                true,
                true,
                {ConfirmAnswer::Yes},
                {"missing/saved.txt"},
                Shown::Editor,
                false,
                1},
        ExitRow{"FrameNo", true, true, {ConfirmAnswer::No}, {}, Shown::Contact, false, 0},
        ExitRow{"FrameCancel", true, true, {ConfirmAnswer::Cancel}, {}, Shown::Editor, false, 0}),
    [](const ::testing::TestParamInfo<ExitRow>& info) { return info.param.name; });

// The ways that end the program at once: nothing is asked, the exit code is 0.
TEST_F(WindowFlow, WelcomeExitEndsTheProgram) {
  EXPECT_TRUE(EndsTheProgram([this] { Click(windows.welcome.exitButton); }));
}

TEST_F(WindowFlow, WelcomeFrameCloseEndsTheProgram) {
  EXPECT_TRUE(EndsTheProgram([this] { FrameClose(windows.welcome); }));
}

TEST_F(WindowFlow, ContactOkEndsTheProgramWithTheTextUnsavedAndNothingAsked) {
  GoToEditor();
  TypeTwoLines();
  dialogs.confirmAnswers = {ConfirmAnswer::No};
  Click(windows.editor.exitButton);
  ASSERT_STREQ(Name(Visible()), Name(Shown::Contact));
  EXPECT_TRUE(EndsTheProgram([this] { Click(windows.contact.okButton); }));
  EXPECT_EQ(dialogs.confirmations.size(), 1u);
}

TEST_F(WindowFlow, ContactFrameCloseEndsTheProgram) {
  GoToEditor();
  Click(windows.editor.exitButton);
  EXPECT_TRUE(EndsTheProgram([this] { FrameClose(windows.contact); }));
}

// The end of the desktop session, as the session manager asks it; an I/O error is shown
// by the dispatch point, as the application's hook runs it.
class SessionEnd : public WindowFlow {
 protected:
  bool MayEnd() {
    bool mayEnd = false;
    Dispatch([&] { mayEnd = windows.SessionMayEnd(); });
    return mayEnd;
  }
};

TEST_F(SessionEnd, AsksNothingWithoutUnsavedTyping) {
  EXPECT_TRUE(MayEnd());
  GoToEditor();
  EXPECT_TRUE(MayEnd());
  EXPECT_TRUE(dialogs.confirmations.empty());
}

TEST_F(SessionEnd, UnsavedTypingGetsTheQuestionAndCancelKeepsTheProgram) {
  GoToEditor();
  TypeTwoLines();
  dialogs.confirmAnswers = {ConfirmAnswer::Cancel, ConfirmAnswer::Yes, ConfirmAnswer::Yes};
  dialogs.fileAnswers = {Path("missing/saved.txt"), Path("saved.txt")};
  EXPECT_FALSE(MayEnd());  // Cancel
  EXPECT_FALSE(MayEnd());  // Yes, and the save fails
  EXPECT_EQ(dialogs.errors.size(), 1u);
  EXPECT_STREQ(Name(Visible()), Name(Shown::Editor));
  EXPECT_EQ(windows.editor.textArea.Text(), kTyped);
  const QString settings = QString::fromStdString(SettingsFile::FileName());
  EXPECT_FALSE(QFile::exists(settings));
  EXPECT_TRUE(MayEnd());                 // Yes, saved
  EXPECT_TRUE(QFile::exists(settings));  // kept for the next session
  EXPECT_EQ(test::ReadBytes(Path("saved.txt")), kTyped);
  EXPECT_EQ(dialogs.confirmations.size(), 3u);
}

TEST_F(SessionEnd, AfterNoTheWindowsCloseWithoutAskingAgain) {
  GoToEditor();
  TypeTwoLines();
  dialogs.confirmAnswers = {ConfirmAnswer::No};
  EXPECT_TRUE(MayEnd());
  EXPECT_TRUE(FrameClose(windows.editor));
  EXPECT_EQ(dialogs.confirmations.size(), 1u);
}

// `lumifold FILE`: the editor at once, with the file loaded as Load... loads it.
struct StartRow {
  const char* name;
  const char* file;
  std::optional<std::string> bytes;  // nothing: the file is missing
  std::string shown;                 // the text area's text after the start
  std::string status;                // the status line's, after the file's full name
  std::string error;                 // the error box's first line
};

void PrintTo(const StartRow& row, std::ostream* out) { *out << row.name; }

class StartWithFile : public ::testing::Test, public ::testing::WithParamInterface<StartRow> {
 protected:
  void TearDown() override { QDir::setCurrent(startFolder_); }

  QTemporaryDir folder;
  ScriptedDialogs dialogs;
  ProgramWindows windows;

 private:
  QString startFolder_ = QDir::currentPath();
};

TEST_P(StartWithFile, ShowsTheEditorWithTheFileLoaded) {
  const StartRow& row = GetParam();
  const std::string path = folder.filePath(row.file).toStdString();
  if (row.bytes) test::WriteBytes(path, *row.bytes);
  windows.OpenAtStart({path});
  EXPECT_FALSE(windows.welcome.Visible());
  EXPECT_TRUE(windows.editor.Visible());
  EXPECT_EQ(windows.editor.textArea.Text(), row.shown);
  EXPECT_EQ(StatusText(windows.editor.statusLine), row.status.empty() ? "" : "Loaded " + path + row.status);
  EXPECT_EQ(dialogs.errors.empty() ? "" : dialogs.errors[0].text,
            row.error.empty() ? "" : row.error + "\n" + path);
  EXPECT_FALSE(Modified(windows.editor));
}

INSTANTIATE_TEST_SUITE_P(
    Rows, StartWithFile,
    ::testing::Values(StartRow{"Good", "notes.txt", "Caf\xC3\xA9\n", "Caf\xC3\xA9\n",
                               " (UTF-8, LF line ends).", ""},
                      // Every byte kept, as Load... keeps it in a code-page-1252 document.
                      StartRow{"Binary", "tool.bin",
                               std::string("\x7F"
                                           "ELF\x02\x00\xFF\r\n",
                                           9),
                               std::string("\x7F"
                                           "ELF\x02\x00\xFF\r\n",
                                           9),
                               " (Windows-1252, CR LF line ends).", ""},
                      StartRow{"Missing", "missing.txt", std::nullopt, "", "", "File not found."}),
    [](const ::testing::TestParamInfo<StartRow>& info) { return info.param.name; });

// What the program remembers from one run to the next, in a settings file of the tests'
// own (see the tests' main), removed after each test.
class Remembering : public WindowFlow {
 protected:
  // The folder that each dialog opens in, as the scripted dialogs see it (cancelled).
  static std::vector<std::string> DialogFolders(EditorWindow& editor) {
    ScriptedDialogs probe;
    probe.fileAnswers = {std::nullopt, std::nullopt, std::nullopt};
    Click(editor.loadButton);
    Click(editor.saveButton);
    Click(editor.outputPicker);
    std::vector<std::string> folders;
    for (const FileDialogSettings& shown : probe.fileDialogs) folders.push_back(shown.folder);
    return folders;
  }
};

TEST_F(Remembering, TheEditorsPlaceOutputAndDialogFoldersComeBackNextTime) {
  for (const char* sub : {"texts", "saved", "built"}) QDir(folder.path()).mkdir(sub);
  test::WriteBytes(Path("texts/a.txt"), "a\r\n");
  // Wider than the first window, which holds 80 columns of text.
  windows.editor.Place({{40, 30, 720, 500}, false});
  Click(windows.editor.quickBasicButton);
  dialogs.fileAnswers = {Path("texts/a.txt"), Path("saved/b.txt"), Path("built/OUT.BAS")};
  Click(windows.editor.loadButton);
  Click(windows.editor.saveButton);
  Click(windows.editor.outputPicker);
  ASSERT_TRUE(dialogs.errors.empty());
  windows.RememberSettings();

  ProgramWindows next;
  EXPECT_EQ(next.editor.CurrentPlacement().bounds, (Bounds{40, 30, 720, 500}));
  EXPECT_EQ(next.editor.CheckedChoice(), OutputChoice::QuickBasic);
  EXPECT_EQ(next.editor.outputName.Text(), "README.BAS");
  EXPECT_EQ(DialogFolders(next.editor),
            (std::vector<std::string>{Path("texts"), Path("saved"), Path("built")}));
}

TEST_F(Remembering, AMaximisedEditorComesBackMaximisedOverItsNormalPlace) {
  windows.editor.Place({{40, 30, 720, 500}, true});
  windows.RememberSettings();
  ProgramWindows next;
  EXPECT_TRUE(next.editor.CurrentPlacement().maximized);
  EXPECT_EQ(next.editor.CurrentPlacement().bounds, (Bounds{40, 30, 720, 500}));
}

TEST_F(Remembering, APlaceOffTheScreensComesBackOnTheScreen) {
  const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
  for (const Bounds away :
       {Bounds{5000, 4000, 600, 480}, Bounds{-3000, -200, 600, 480}, Bounds{0, 0, 9000, 9000}}) {
    windows.editor.Place({away, false});
    windows.RememberSettings();
    ProgramWindows next;
    const QWidget* w = next.editor.NativeWidget();
    EXPECT_TRUE(screen.contains(QRect(w->pos(), w->size() + QSize(Form::kFrameWidth, Form::kFrameHeight))))
        << away.left << "," << away.top << " " << away.width << "x" << away.height;
  }
}

TEST_F(Remembering, ADamagedSettingsFileIsIgnoredAndReplaced) {
  const QString file = QString::fromStdString(SettingsFile::FileName());
  QDir().mkpath(QFileInfo(file).absolutePath());
  // What comes before the damage reads well, and is ignored all the same.
  test::WriteBytes(file.toStdString(), "[editor]\noutput=basic\n[folders\n\x01\xFF\xFE garbage\n");
  {
    ProgramWindows damaged;  // starts as designed
    EXPECT_EQ(damaged.editor.NativeWidget()->pos(), QPoint(177, 118));
    EXPECT_EQ(damaged.editor.CheckedChoice(), OutputChoice::TurboC);
    Click(damaged.editor.turboPascalButton);
    damaged.RememberSettings();
  }
  ProgramWindows next;
  EXPECT_EQ(next.editor.CheckedChoice(), OutputChoice::TurboPascal);
  EXPECT_EQ(test::ReadBytes(file.toStdString()).find("garbage"), std::string::npos);
}

TEST_F(Remembering, NonsenseValuesLeaveTheEditorAsDesigned) {
  SettingsFile settings;
  for (const char* key : {"editor/left", "editor/top", "editor/width", "editor/height"})
    settings.SetValue(key, "-");
  settings.SetValue("editor/output", "fortran");
  settings.Save();
  ProgramWindows next;
  EXPECT_EQ(next.editor.NativeWidget()->pos(), QPoint(177, 118));
  EXPECT_EQ(next.editor.outputName.Text(), "README.C");
}

}  // namespace
}  // namespace lumifold
