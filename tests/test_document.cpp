// The document commands New, Load... and Save..., the save-before question and the
// modified state, run through the editor window with scripted dialogs.
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

#include <QClipboard>
#include <QPlainTextEdit>
#include <QProcess>

#include "document/document_commands.h"
#include "tests/editor_fixture.h"

namespace lumifold {
namespace {

using DocumentTest = EditorTest;

TEST_F(DocumentTest, NewAsksOnlyForAModifiedDocumentAndEmptiesIt) {
  form.Edit1.SetText("in.txt");
  form.CheckBox1.Click();
  form.RadioButton2.Click();
  form.Button1.Click();
  EXPECT_TRUE(dialogs.confirmations.empty());
  EXPECT_EQ(form.Edit1.Text(), "");
  EXPECT_FALSE(form.CheckBox1.Checked());
  EXPECT_TRUE(form.Memo1.Enabled());
  EXPECT_EQ(form.Edit2.Text(), "README.PAS");  // the output stays as it was
  EXPECT_TRUE(form.RadioButton2.Checked());
}

TEST_F(DocumentTest, NewFollowsTheAnswerToTheQuestion) {
  struct Case {
    ConfirmAnswer answer;
    bool dialogAccepted;
    bool emptied;
  };
  const Case cases[] = {
      {ConfirmAnswer::Cancel, false, false},
      {ConfirmAnswer::No, false, true},
      {ConfirmAnswer::Yes, true, true},
      {ConfirmAnswer::Yes, false, false},  // Cancel in the save dialog cancels New too
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.answer) * 2 + c.dialogAccepted);
    form.FormCreate();
    std::filesystem::remove(Path("old.txt"));
    form.Edit1.SetText("in.txt");
    Type("old");
    dialogs.confirmAnswers = {c.answer};
    if (c.answer == ConfirmAnswer::Yes) {
      dialogs.fileAnswers = {c.dialogAccepted ? std::optional(Path("old.txt")) : std::nullopt};
    }
    form.Button1.Click();
    EXPECT_EQ(form.Memo1.Text(), c.emptied ? "" : "old");
    EXPECT_EQ(form.Edit1.Text(), c.emptied ? "" : "in.txt");
    EXPECT_EQ(document.Modified, !c.emptied);
    EXPECT_EQ(document.SaveCancelled, !c.emptied);
    EXPECT_EQ(document.DocumentName, "Projet1.txt");
    EXPECT_EQ(std::filesystem::exists(Path("old.txt")), c.dialogAccepted);
    if (c.dialogAccepted) {
      EXPECT_EQ(ReadFile(Path("old.txt")), "old");
    }
  }
}

TEST_F(DocumentTest, SaveWritesTheTextByteForByteUnderTheChosenName) {
  dialogs.fileAnswers = {std::nullopt, Path("a.txt"), Path("empty.txt")};
  Type("ab");
  QTest::keyClick(form.Memo1.NativeWidget(), Qt::Key_Return);
  form.Button3.Click();  // Cancel
  EXPECT_FALSE(std::filesystem::exists(Path("Projet1.txt")));
  EXPECT_EQ(document.DocumentName, "Projet1.txt");
  EXPECT_TRUE(document.Modified);
  form.Button3.Click();
  EXPECT_EQ(ReadFile(Path("a.txt")), "ab\r\n");
  EXPECT_EQ(document.DocumentName, Path("a.txt"));
  EXPECT_FALSE(document.Modified);
  EXPECT_EQ(dialogs.fileDialogs[1].fileName, "Projet1.txt");
  form.Memo1.SetText({});
  form.Button3.Click();  // saves whether or not the text was changed
  EXPECT_TRUE(std::filesystem::exists(Path("empty.txt")));
  EXPECT_EQ(ReadFile(Path("empty.txt")), "");
  EXPECT_EQ(dialogs.fileDialogs[2].fileName, Path("a.txt"));
}

TEST_F(DocumentTest, LoadAsksAfterTheOpenDialogAndFollowsTheAnswer) {
  WriteFile(Path("new.txt"), "new");
  struct Case {
    ConfirmAnswer answer;
    bool loaded;
  };
  for (const Case& c : {Case{ConfirmAnswer::Cancel, false}, Case{ConfirmAnswer::No, true},
                        Case{ConfirmAnswer::Yes, true}}) {
    SCOPED_TRACE(static_cast<int>(c.answer));
    form.FormCreate();
    dialogs.order.clear();
    Type("old");
    dialogs.confirmAnswers = {c.answer};
    dialogs.fileAnswers = {Path("new.txt")};
    if (c.answer == ConfirmAnswer::Yes) dialogs.fileAnswers.push_back(Path("old.txt"));
    form.Button2.Click();
    EXPECT_EQ(form.Memo1.Text(), c.loaded ? "new\r\n" : "old");
    EXPECT_EQ(document.DocumentName, c.loaded ? Path("new.txt") : "Projet1.txt");
    // A load leaves Modified alone: only the save after Yes clears it.
    EXPECT_EQ(document.Modified, c.answer != ConfirmAnswer::Yes);
    const std::vector<std::string> order =
        c.answer == ConfirmAnswer::Yes ? std::vector<std::string>{"open", "confirm", "save"}
                                       : std::vector<std::string>{"open", "confirm"};
    EXPECT_EQ(dialogs.order, order);
  }
  EXPECT_EQ(ReadFile(Path("old.txt")), "old");
  EXPECT_EQ(dialogs.fileDialogs.back().fileName, "Projet1.txt");  // the current name, not the one to load
}

TEST_F(DocumentTest, LoadCancelledOrOfAMissingFile) {
  Type("old");
  dialogs.fileAnswers = {std::nullopt};
  form.Button2.Click();
  EXPECT_EQ(form.Memo1.Text(), "old");
  EXPECT_TRUE(dialogs.confirmations.empty());

  form.FormCreate();
  dialogs.fileAnswers = {Path("missing.txt")};
  form.Button2.Click();
  EXPECT_EQ(form.Memo1.Text(), "");
  EXPECT_EQ(document.DocumentName, Path("missing.txt"));
  EXPECT_TRUE(dialogs.errors.empty());
  EXPECT_EQ(dialogs.fileDialogs.back().fileName, "");
  EXPECT_EQ(dialogs.fileDialogs.back().filter, "Text Files (*.txt)|*.TXT|All Files (*.*)|*.*");
}

TEST_F(DocumentTest, LoadCutsTheFileIntoLines) {
  const std::string long_line(1000, 'x');
  const std::string edge(127, 'e');  // the line end falls across the 128th byte
  const struct {
    std::string file;
    std::string text;
  } cases[] = {
      {"", ""},
      {"abc", "abc\r\n"},
      {"a\r\nb\r\n", "a\r\nb\r\n"},
      {"a\rb\r", "a\r\nb\r\n"},
      {"a\nb\n", "a\nb\n\r\n"},
      {"a\r\r\nb", "a\r\n\r\nb\r\n"},
      {"ab\r\ncd\x1A" "ef\r\n", "ab\r\ncd\r\n"},
      {"\x1A" "abc", ""},
      {long_line + "\r\n", long_line + "\r\n"},
      {std::string("a\0b\r\nc", 6), std::string("a\0b\r\nc\r\n", 8)},
      {edge + "\r\n" + edge + "\r" + edge, edge + "\r\n" + edge + "\r\n" + edge + "\r\n"},
      {edge + "x\r\ny", edge + "x\r\ny\r\n"},
  };
  for (const auto& c : cases) {
    WriteFile(Path("cut.txt"), c.file);
    dialogs.fileAnswers = {Path("cut.txt")};
    form.Button2.Click();
    EXPECT_EQ(form.Memo1.Text(), c.text) << testing::PrintToString(c.file);
  }
  EXPECT_EQ(document.LineBuffer, "y");  // the last line read
  EXPECT_FALSE(document.Modified);
  EXPECT_TRUE(dialogs.errors.empty());
}

TEST_F(DocumentTest, AReadErrorDuringALoadIsReported) {
  Type("old");
  document.Modified = false;
  // Opens like a file, and its first read fails.
  dialogs.fileAnswers = {"/proc/self/mem"};
  form.Button2.Click();
  ASSERT_EQ(dialogs.errors.size(), 1u);
  EXPECT_EQ(dialogs.errors[0].text, "I/O error 30.");
  EXPECT_EQ(form.Memo1.Text(), "");
  EXPECT_EQ(document.DocumentName, "/proc/self/mem");
}

TEST_F(DocumentTest, LoadThenSaveGivesBackTheFileByteForByte) {
  std::string file;
  for (int b = 0; b < 256; ++b) {
    if (b == 0x1A || b == '\r') continue;
    file += static_cast<char>(b);
    if (b % 16 == 15) file += "\r\n";
  }
  file += "\r\n";
  WriteFile(Path("all.txt"), file);
  dialogs.fileAnswers = {Path("all.txt"), Path("copy.txt")};
  form.Button2.Click();
  form.Button3.Click();
  EXPECT_EQ(ReadFile(Path("copy.txt")), file);
}

TEST_F(DocumentTest, TypingAndEditingMarkTheDocumentModifiedAndCommandsDoNot) {
  auto* memo = static_cast<QPlainTextEdit*>(form.Memo1.NativeWidget());
  WriteFile(Path("some.txt"), "some text");
  dialogs.fileAnswers = {Path("some.txt")};
  form.Button2.Click();
  EXPECT_FALSE(document.Modified);

  const std::function<void()> changes[] = {
      [&] { Type("a"); },
      [&] { QTest::keyClick(memo, Qt::Key_Backspace); },  // even with nothing to delete
      [&] { QTest::keyClick(memo, Qt::Key_Return); },
      [&] { QTest::keyClick(memo, Qt::Key_Delete); },
      [&] { memo->paste(); },
      [&] {
        Type("b");
        document.Modified = false;
        memo->undo();
      },
  };
  QApplication::clipboard()->setText("pasted");
  for (const auto& change : changes) {
    document.Modified = false;
    memo->moveCursor(QTextCursor::Start);
    change();
    EXPECT_TRUE(document.Modified);
  }
  document.Modified = false;
  memo->moveCursor(QTextCursor::End);
  QTest::keyClick(memo, Qt::Key_Delete);  // nothing to delete, nothing typed
  QTest::keyClick(memo, Qt::Key_Left);
  EXPECT_FALSE(document.Modified);
  form.Button1.Click();
  EXPECT_FALSE(document.Modified);
}

// Root ignores file permissions, so as root the test runs again in a child as the
// user nobody, where they apply.
bool RanAsNobody() {
  if (geteuid() != 0) return false;
  const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
  const QString filter = QString("--gtest_filter=%1.%2").arg(test->test_suite_name(), test->name());
  QProcess child;
  child.setProcessChannelMode(QProcess::ForwardedChannels);
  child.setWorkingDirectory("/");
  child.start("setpriv", {"--reuid=65534", "--regid=65534", "--clear-groups",
                          QFile::symLinkTarget("/proc/self/exe"), filter});
  EXPECT_TRUE(child.waitForFinished(60000));
  EXPECT_EQ(child.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(child.exitCode(), 0);
  return true;
}

TEST_F(DocumentTest, AFailedSaveIsReportedAndLosesNothing) {
  if (RanAsNobody()) return;
  WriteFile(Path("read-only.txt"), "kept");
  ASSERT_EQ(::chmod(Path("read-only.txt").c_str(), 0444), 0);
  std::filesystem::create_directory(Path("locked"));
  ASSERT_EQ(::chmod(Path("locked").c_str(), 0555), 0);
  const std::string big(1000, 'z');  // more than one 128-byte piece
  const struct {
    std::string name;
    const char* message;
  } cases[] = {
      {Path("read-only.txt"), "File access denied."},
      {Path("locked/new.txt"), "File access denied."},
      {Path("missing/new.txt"), "Invalid filename."},
      {"/dev/full", "I/O error 112."},
  };
  Type("typed");
  form.Memo1.SetText(big);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    dialogs.errors.clear();
    dialogs.fileAnswers = {c.name};
    form.Button3.Click();
    ASSERT_EQ(dialogs.errors.size(), 1u);
    EXPECT_EQ(dialogs.errors[0].caption, "Lumifold 1.00");
    EXPECT_EQ(dialogs.errors[0].text, c.message);
    EXPECT_EQ(form.Memo1.Text(), big);
    EXPECT_TRUE(document.Modified);
  }
  EXPECT_EQ(ReadFile(Path("read-only.txt")), "kept");
}

TEST_F(DocumentTest, AFailedSaveAfterYesEndsTheCommandThatAsked) {
  WriteFile(Path("other.txt"), "other");
  Type("mine");
  dialogs.confirmAnswers = {ConfirmAnswer::Yes, ConfirmAnswer::Yes};
  dialogs.fileAnswers = {Path("missing/a.txt"), Path("other.txt"), Path("missing/b.txt")};
  form.Button1.Click();  // New
  form.Button2.Click();  // Load...
  EXPECT_EQ(form.Memo1.Text(), "mine");
  EXPECT_TRUE(document.Modified);
  EXPECT_EQ(dialogs.errors.size(), 2u);
}

}  // namespace
}  // namespace lumifold
