// SPDX-License-Identifier: MIT
// The document commands New, Load... and Save..., the save-before question and the
// modified state, run through the editor window with scripted dialogs.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QClipboard>
#include <QKeyEvent>
#include <QProcess>
#include <filesystem>
#include <functional>

#include "app/application_title.h"
#include "app/status_text.h"
#include "document/document_commands.h"
#include "document/document_format.h"
#include "generate/build_program.h"
#include "platform/files/physical_memory.h"
#include "tests/editor_fixture.h"

namespace lumifold {
namespace {

using DocumentTest = EditorTest;

TEST_F(DocumentTest, NewAsksOnlyForAModifiedDocumentAndEmptiesIt) {
  form.inputName.SetText("in.txt");
  Click(form.inputFileBox);
  Click(form.turboPascalButton);
  Click(form.newButton);
  EXPECT_TRUE(dialogs.confirmations.empty());
  EXPECT_EQ(form.inputName.Text(), "");
  EXPECT_FALSE(form.inputFileBox.Checked());
  EXPECT_TRUE(form.textArea.NativeWidget()->isEnabled());
  EXPECT_EQ(form.outputName.Text(), "README.PAS");  // the output stays as it was
  EXPECT_TRUE(form.turboPascalButton.Checked());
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
    form.Reset();
    std::filesystem::remove(Path("old.txt"));
    form.inputName.SetText("in.txt");
    Type("old");
    dialogs.confirmAnswers = {c.answer};
    if (c.answer == ConfirmAnswer::Yes) {
      dialogs.fileAnswers = {c.dialogAccepted ? std::optional(Path("old.txt")) : std::nullopt};
    }
    Click(form.newButton);
    EXPECT_EQ(form.textArea.Text(), c.emptied ? "" : "old");
    EXPECT_EQ(form.inputName.Text(), c.emptied ? "" : "in.txt");
    EXPECT_EQ(Modified(form), !c.emptied);
    EXPECT_EQ(DocumentName(form), "Projet1.txt");
    EXPECT_EQ(std::filesystem::exists(Path("old.txt")), c.dialogAccepted);
    if (c.dialogAccepted) {
      EXPECT_EQ(test::ReadBytes(Path("old.txt")), "old");
    }
  }
}

TEST_F(DocumentTest, SaveWritesTheTextByteForByteUnderTheChosenName) {
  dialogs.fileAnswers = {std::nullopt, Path("a.txt"), Path("empty.txt")};
  Type("ab");
  QTest::keyClick(form.textArea.NativeWidget(), Qt::Key_Return);
  Click(form.saveButton);  // Cancel
  EXPECT_FALSE(std::filesystem::exists(Path("Projet1.txt")));
  EXPECT_EQ(DocumentName(form), "Projet1.txt");
  EXPECT_TRUE(Modified(form));
  Click(form.saveButton);
  EXPECT_EQ(test::ReadBytes(Path("a.txt")), "ab\r\n");
  EXPECT_EQ(DocumentName(form), Path("a.txt"));
  EXPECT_FALSE(Modified(form));
  EXPECT_EQ(dialogs.fileDialogs[1].fileName, "Projet1.txt");
  form.textArea.SetText({});
  Click(form.saveButton);  // saves whether or not the text was changed
  EXPECT_TRUE(std::filesystem::exists(Path("empty.txt")));
  EXPECT_EQ(test::ReadBytes(Path("empty.txt")), "");
  EXPECT_EQ(dialogs.fileDialogs[2].fileName, Path("a.txt"));
}

TEST_F(DocumentTest, LoadAsksAfterTheOpenDialogAndFollowsTheAnswer) {
  test::WriteBytes(Path("new.txt"), "new");
  struct Case {
    ConfirmAnswer answer;
    bool loaded;
  };
  for (const Case& c :
       {Case{ConfirmAnswer::Cancel, false}, Case{ConfirmAnswer::No, true}, Case{ConfirmAnswer::Yes, true}}) {
    SCOPED_TRACE(static_cast<int>(c.answer));
    form.Reset();
    dialogs.order.clear();
    Type("old");
    dialogs.confirmAnswers = {c.answer};
    dialogs.fileAnswers = {Path("new.txt")};
    if (c.answer == ConfirmAnswer::Yes) dialogs.fileAnswers.push_back(Path("old.txt"));
    Click(form.loadButton);
    EXPECT_EQ(form.textArea.Text(), c.loaded ? "new\r\n" : "old");
    EXPECT_EQ(DocumentName(form), c.loaded ? Path("new.txt") : "Projet1.txt");
    // A load leaves Modified alone: only the save after Yes clears it.
    EXPECT_EQ(Modified(form), c.answer != ConfirmAnswer::Yes);
    const std::vector<std::string> order = c.answer == ConfirmAnswer::Yes
                                               ? std::vector<std::string>{"open", "confirm", "save"}
                                               : std::vector<std::string>{"open", "confirm"};
    EXPECT_EQ(dialogs.order, order);
  }
  EXPECT_EQ(test::ReadBytes(Path("old.txt")), "old");
  EXPECT_EQ(dialogs.fileDialogs.back().fileName, "Projet1.txt");  // the current name, not the one to load
}

TEST_F(DocumentTest, LoadCancelledOrOfAMissingFile) {
  Type("old");
  dialogs.fileAnswers = {std::nullopt};
  Click(form.loadButton);
  EXPECT_EQ(form.textArea.Text(), "old");
  EXPECT_TRUE(dialogs.confirmations.empty());

  // A file that cannot be opened is reported before anything is asked or changed.
  dialogs.fileAnswers = {Path("missing.txt")};
  Click(form.loadButton);
  EXPECT_EQ(form.textArea.Text(), "old");
  EXPECT_TRUE(Modified(form));
  EXPECT_EQ(DocumentName(form), "Projet1.txt");
  EXPECT_TRUE(dialogs.confirmations.empty());
  ASSERT_EQ(dialogs.errors.size(), 1u);
  EXPECT_EQ(dialogs.errors[0].text, "File not found.\n" + Path("missing.txt"));
  EXPECT_EQ(dialogs.fileDialogs.back().fileName, "");
  EXPECT_EQ(dialogs.fileDialogs.back().filter,
            "Texts (*.txt *.md *.nfo *.diz *.me *.1st README*)|*.txt;*.md;*.nfo;*.diz;*.me;*.1st;README*|All "
            "Files (*.*)|*.*");
}

TEST_F(DocumentTest, LoadCutsTheFileIntoLines) {
  const std::string longLine(1000, 'x');
  const std::string edge(127, 'e');  // the line end falls across the 128th byte
  const struct {
    std::string file;
    std::string text;
  } cases[] = {
      {"", ""},
      {"abc", "abc\r\n"},
      {"a\r\nb\r\n", "a\r\nb\r\n"},
      {"a\rb\r", "a\rb\r"},      // a lone CR stays in its line, and ends the last one
      {"a\nb\r\n", "a\nb\r\n"},  // a lone LF beside a CR stays in its line
      {"a\r\r\nb", "a\r\r\nb\r\n"},
      {"ab\r\ncd\x1A"
       "ef\r\n",
       "ab\r\ncd\x1A"
       "ef\r\n"},  // a Ctrl-Z inside is kept, with all after it
      {"\x1A"
       "abc",
       "\x1A"
       "abc\r\n"},
      {"ab\r\n\x1A", "ab\r\n"},  // the end mark is the format's
      {longLine + "\r\n", longLine + "\r\n"},
      {std::string("a\0b\r\nc", 6), std::string("a\0b\r\nc\r\n", 8)},
      {edge + "\r\n" + edge + "\r" + edge, edge + "\r\n" + edge + "\r" + edge + "\r\n"},
      {edge + "x\r\ny", edge + "x\r\ny\r\n"},
  };
  for (const auto& c : cases) {
    test::WriteBytes(Path("cut.txt"), c.file);
    dialogs.fileAnswers = {Path("cut.txt")};
    Click(form.loadButton);
    EXPECT_EQ(form.textArea.Text(), c.text) << testing::PrintToString(c.file);
  }
  EXPECT_FALSE(Modified(form));
  EXPECT_TRUE(dialogs.errors.empty());
}

TEST_F(DocumentTest, AReadErrorDuringALoadIsReported) {
  Type("old");
  dialogs.confirmAnswers = {ConfirmAnswer::No};  // the text typed may go
  // Opens like a file, and its first read fails.
  dialogs.fileAnswers = {"/proc/self/mem"};
  Click(form.loadButton);
  ASSERT_EQ(dialogs.errors.size(), 1u);
  EXPECT_EQ(dialogs.errors[0].text, "The disk could not be read.\n/proc/self/mem");
  EXPECT_EQ(form.textArea.Text(), "");
  EXPECT_EQ(DocumentName(form), "/proc/self/mem");
}

TEST_F(DocumentTest, LoadThenSaveGivesBackTheFileByteForByte) {
  std::string file;
  for (int b = 0; b < 256; ++b) {
    if (b == '\r') continue;
    file += static_cast<char>(b);
    if (b % 16 == 15) file += "\r\n";
  }
  file += "\r\n";
  for (const std::string& bytes :
       {file, file + "\x1A", std::string("\x1A"), std::string("a\x1A\r\n\x1A\r\n\x1A")}) {
    test::WriteBytes(Path("all.txt"), bytes);
    dialogs.fileAnswers = {Path("all.txt"), Path("copy.txt")};
    Click(form.loadButton);
    Click(form.saveButton);
    EXPECT_EQ(test::ReadBytes(Path("copy.txt")), bytes) << testing::PrintToString(bytes);
  }
}

// Load... finds the file's format, or takes the encoding chosen in its dialog, and Save...
// writes it back: a load and a save with no edit give back the file's bytes, stray bytes of
// a UTF-8 text, lone CRs and lone surrogates included. A build from the editor reads what
// the file holds.
TEST_F(DocumentTest, LoadThenSaveKeepsEachFormat) {
  using Ends = LineEnds;
  const struct {
    const char* what;
    std::string file;
    DocumentFormat format;
    QString shown;
    std::string said;     // what the status line says of the file loaded
    int asked = 0;        // the encoding chosen in the Load dialog: 0 Automatic
    bool binary = false;  // the file holds a NUL
  } cases[] = {
      {"code page 1252, CR LF",
       "Caf\xE9\r\nna\xEFve\n\r\n",
       {},
       u"Café\nnaïve\u240A\n"_qs,
       "Windows-1252, CR LF and LF line ends"},
      {"code page 1252, LF",
       "Caf\xE9\nna\xEFve\n",
       {Encoding::Cp1252, false, Ends::Lf},
       u"Café\nnaïve\n"_qs,
       "Windows-1252, LF line ends"},
      {"code page 1252, lone CRs and CR CR LF",
       "Caf\xE9\rna\xEFve\r\r\nend\r",
       {},
       u"Café\u240Dnaïve\u240D\nend\u240D"_qs,
       "Windows-1252, CR LF and CR line ends"},
      {"UTF-8, CR LF",
       "Caf\xC3\xA9\r\n\xE2\x82\xAC 5\r\n",
       {Encoding::Utf8, false, Ends::CrLf},
       u"Café\n€ 5\n"_qs,
       "UTF-8, CR LF line ends"},
      {"UTF-8, LF, with a byte-order mark",
       "\xEF\xBB\xBF"
       "ab\xF0\x9D\x84\x9E\n",
       {Encoding::Utf8, true, Ends::Lf},
       u"ab𝄞\n"_qs,
       "UTF-8 with byte-order mark, LF line ends"},
      {"UTF-8 with control bytes and a real control picture",
       std::string("\xE2\x90\x80=\0\x01\tx\xC3\xA9\n", 11),
       {Encoding::Utf8, false, Ends::Lf},
       QString(),
       "UTF-8, LF line ends",
       0,
       true},
      {"UTF-8, lone CR and LF in a CR LF text",
       "\xC3\xA9\r\na\nb\r\n",
       {Encoding::Utf8, false, Ends::CrLf},
       u"é\na\u240Ab\n"_qs,
       "UTF-8, CR LF and LF line ends"},
      {"UTF-8, LF, no last line end",
       "a\nb\xC3\xA9",
       {Encoding::Utf8, false, Ends::Lf},
       QString(),
       "UTF-8, LF line ends"},
      {"UTF-8, one line", "\xC3\xA9", {Encoding::Utf8, false, Ends::CrLf}, QString(), "UTF-8, no line ends"},
      {"UTF-8, a lone CR",
       "\xC3\xA9\ra\r\n",
       {Encoding::Utf8, false, Ends::CrLf},
       u"é\u240Da\n"_qs,
       "UTF-8, CR LF and CR line ends"},
      {"UTF-8, the characters Qt's text widgets take for line ends and frames",
       "\xE2\x80\xA8|\xE2\x80\xA9|\xEF\xB7\x90|\xEF\xB7\x91\n",
       {Encoding::Utf8, false, Ends::Lf},
       u"\u2028|\u2029|\uFDD0|\uFDD1\n"_qs,
       "UTF-8, LF line ends"},
      {"UTF-8, a Ctrl-Z inside and at the end",
       "\xC3\xA9\x1A"
       "after\r\n\x1A",
       {Encoding::Utf8, false, Ends::CrLf, true},
       u"é\u241Aafter\n"_qs,
       "UTF-8, CR LF line ends"},
      {"code page 1252, the end mark",
       "Caf\xE9\r\n\x1A",
       {Encoding::Cp1252, false, Ends::CrLf, true},
       u"Café\n"_qs,
       "Windows-1252, CR LF line ends"},
      {"a byte-order mark alone",
       "\xEF\xBB\xBF",
       {Encoding::Utf8, true, Ends::CrLf},
       QString(),
       "UTF-8 with byte-order mark, no line ends"},
      {"as many UTF-8 letters as stray bytes",
       "\xC3\xA9 \xE9\n",
       {Encoding::Cp1252, false, Ends::Lf},
       u"Ã© é\n"_qs,
       "Windows-1252, LF line ends"},
      {"mostly UTF-8, its stray bytes kept",
       "\xE2\x80\x98q\xE2\x80\x99 caf\xC3\xA9 \x93x\r\n",
       {Encoding::Utf8, false, Ends::CrLf},
       u"‘q’ café “x\n"_qs,
       "UTF-8, CR LF line ends"},
      {"overlong", "\xC0\xAF\r\n", {}, QString(), "Windows-1252, CR LF line ends"},
      {"a surrogate", "\xED\xA0\x80\r\n", {}, QString(), "Windows-1252, CR LF line ends"},
      {"above U+10FFFF", "\xF4\x90\x80\x80\r\n", {}, QString(), "Windows-1252, CR LF line ends"},
      {"ASCII with LF",
       "plain\n",
       {Encoding::Cp1252, false, Ends::Lf},
       QString(),
       "Windows-1252, LF line ends"},
      {"UTF-16 LE by its mark, a lone surrogate kept",
       std::string("\xFF\xFE"
                   "C\0\xE9\0\r\0\n\0\x1A\x04\x00\xD8",
                   12),
       {Encoding::Utf16Le, true, Ends::CrLf},
       QString(),
       "UTF-16 LE with byte-order mark, CR LF line ends"},
      {"UTF-16 BE by its mark",
       std::string("\xFE\xFF\0C\0\xE9\0\n", 8),
       {Encoding::Utf16Be, true, Ends::Lf},
       u"Cé\n"_qs,
       "UTF-16 BE with byte-order mark, LF line ends"},
      {"UTF-16 without a mark, as chosen",
       std::string("C\0\xE9\0", 4),
       {Encoding::Utf16Le, false, Ends::CrLf},
       u"Cé"_qs,
       "UTF-16 LE, no line ends",
       4},
      {"DOS code page 437, as chosen",
       "\x82t\x82 \x9A\xB0\r\n",
       {Encoding::Cp437, false, Ends::CrLf},
       u"été Ü░\n"_qs,
       "DOS code page 437, CR LF line ends",
       3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    test::WriteBytes(Path("in.txt"), c.file);
    std::filesystem::remove(Path("out.txt"));
    dialogs.fileAnswers = {Path("in.txt"), Path("out.txt")};
    dialogs.optionAnswers = {c.asked};
    Click(form.loadButton);
    EXPECT_EQ(StatusText(form.statusLine),
              "Loaded " + Path("in.txt") + " (" + c.said + ")." +
                  (c.binary ? " It holds NUL characters: it looks like a binary file." : ""));
    if (!c.shown.isNull()) {
      EXPECT_EQ(ShownText(), c.shown);
    }
    Click(form.saveButton);
    EXPECT_EQ(test::ReadBytes(Path("out.txt")), c.file);

    // The editor's text builds as the saved file does through "Input From File:".
    Click(form.dosTextButton);
    form.outputName.SetText(Path("from-editor.txt"));
    Click(form.buildButton);
    BuildRequest request;
    request.source = SourceKind::InputFile;
    request.inputName = Path("out.txt");
    request.outputName = Path("from-file.txt");
    request.output = OutputChoice::DosText;
    if (c.asked != 0) request.from.encoding = c.format.encoding;
    BuildProgram(request);
    EXPECT_EQ(test::ReadBytes(Path("from-editor.txt")), test::ReadBytes(Path("from-file.txt")));
  }
  EXPECT_TRUE(dialogs.errors.empty());
  EXPECT_EQ(dialogs.offeredOptions.back(), "Encoding:|Automatic|UTF-8|Windows-1252|DOS code page 437|UTF-16");

  // New starts a code-page-1252 document with CR LF line ends again.
  Click(form.newButton);
  TypeLetters(u"\u00E9"_qs);
  QTest::keyClick(Memo(), Qt::Key_Return);
  dialogs.fileAnswers = {Path("new.txt")};
  Click(form.saveButton);
  EXPECT_EQ(test::ReadBytes(Path("new.txt")), "\xE9\r\n");
}

// A UTF-8 document takes any character and Enter starts a line of the document's kind.
// A code-page-1252 document saves as before while it only takes characters the code
// page has; the first one it lacks makes it UTF-8, with its line ends, and the status
// line says so.
TEST_F(DocumentTest, TypingFollowsTheDocumentsFormat) {
  const struct {
    std::string file;
    QString typed;
    std::string saved;
    bool becomesUtf8;
    int asked = 0;  // the encoding chosen in the Load dialog: 0 Automatic, 3 DOS
  } cases[] = {
      {"\xC3\xA9\n", u"ő€"_qs, "\xC3\xA9\n\xC5\x91\xE2\x82\xAC\n", false},
      // The stray bytes of a mostly-UTF-8 text stay as they were.
      {"\xE2\x80\x98q\xE2\x80\x99 caf\xC3\xA9 \x93x\n", u"ő"_qs,
       "\xE2\x80\x98q\xE2\x80\x99 caf\xC3\xA9 \x93x\n\xC5\x91\n", false},
      {std::string("\xFF\xFE"
                   "a\0\n\0",
                   6),
       u"ő"_qs,
       std::string("\xFF\xFE"
                   "a\0\n\0\x51\x01\n\0",
                   10),
       false},
      {"\x82\r\n", u"é"_qs, "\x82\r\n\x82\r\n", false, 3},
      {"\x82\r\n", u"€"_qs, "\xC3\xA9\r\n\xE2\x82\xAC\r\n", true, 3},
      {"\xC3\xA9\r\n", u"ő€"_qs, "\xC3\xA9\r\n\xC5\x91\xE2\x82\xAC\r\n", false},
      {"\xE9\n", u"ü€"_qs, "\xE9\n\xFC\x80\n", false},
      {"\xE9\n", u"ő€"_qs, "\xC3\xA9\n\xC5\x91\xE2\x82\xAC\n", true},
      {"\xE9\r\n", u"€ő"_qs, "\xC3\xA9\r\n\xE2\x82\xAC\xC5\x91\r\n", true},
      {"\xE9\x1A\r\n\x1A", u"Ж"_qs, "\xC3\xA9\x1A\r\n\xD0\x96\r\n\x1A", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.file) + " + " + c.typed.toStdString());
    test::WriteBytes(Path("in.txt"), c.file);
    dialogs.fileAnswers = {Path("in.txt"), Path("out.txt")};  // the save before leaves it unmodified
    dialogs.optionAnswers = {c.asked};
    Click(form.loadButton);
    const std::string loaded = StatusText(form.statusLine);
    const DocumentFormat before =
        DetectFormat(c.file, c.asked ? kLoadEncodings[c.asked].encoding : std::nullopt);
    Memo()->MoveCaret(Memo()->Lines().End());
    TypeLetters(c.typed);
    QTest::keyClick(Memo(), Qt::Key_Return);
    EXPECT_EQ(StatusText(form.statusLine), c.becomesUtf8 ? std::string(kNowUtf8Text) : loaded);
    DocumentFormat after = before;
    if (c.becomesUtf8) after.encoding = Encoding::Utf8;
    Click(form.saveButton);
    EXPECT_EQ(test::ReadBytes(Path("out.txt")), c.saved);
    EXPECT_EQ(StatusText(form.statusLine), DocumentText("Saved", Path("out.txt"), after));
  }
}

// New starts a code-page-1252 document, which takes pasted text whole as well.
TEST_F(DocumentTest, ANewDocumentKeepsWhatIsPastedIntoIt) {
  QApplication::clipboard()->setText(u"Ελληνικά, русский, 中文 \u241A"_qs);
  Memo()->Paste();
  EXPECT_EQ(StatusText(form.statusLine), kNowUtf8Text);
  EXPECT_EQ(ShownText(), u"Ελληνικά, русский, 中文 \u241A"_qs);
  dialogs.fileAnswers = {Path("pasted.txt")};
  Click(form.saveButton);
  EXPECT_EQ(
      test::ReadBytes(Path("pasted.txt")),
      "\xCE\x95\xCE\xBB\xCE\xBB\xCE\xB7\xCE\xBD\xCE\xB9\xCE\xBA\xCE\xAC, "
      "\xD1\x80\xD1\x83\xD1\x81\xD1\x81\xD0\xBA\xD0\xB8\xD0\xB9, \xE4\xB8\xAD\xE6\x96\x87 \xE2\x90\x9A");
}

// A Load... that cannot go on says why and changes nothing: no save-before question,
// the text, Modified and the document's name as they were. The window program reads
// only regular files, so nothing can freeze it, and refuses at once a file that the
// memory cannot hold.
TEST_F(DocumentTest, ALoadThatCannotGoOnAsksNothingAndChangesNothing) {
  std::filesystem::create_directory(Path("folder"));
  ASSERT_EQ(::mkfifo(Path("fifo").c_str(), 0600), 0);
  const int endless = ::open(Path("fifo").c_str(), O_RDWR | O_CLOEXEC);  // a writer that never ends
  test::WriteBytes(Path("huge.txt"), "");
  std::filesystem::resize_file(Path("huge.txt"),
                               std::max<std::uintmax_t>(PhysicalMemory(), 1ull << 40));  // sparse
  const struct {
    std::string name;
    std::string error;
  } cases[] = {
      {Path("missing.txt"), "File not found.\n" + Path("missing.txt")},
      {Path("no-folder/a.txt"), "The folder does not exist.\n" + Path("no-folder/a.txt")},
      {Path("folder"), "File access denied.\n" + Path("folder")},
      {Path("fifo"), "File access denied.\n" + Path("fifo")},
      {"/dev/zero", "File access denied.\n/dev/zero"},
      {Path("huge.txt"), "Not enough memory to load " + Path("huge.txt") + "."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    form.Reset();
    Type("old");
    dialogs.errors.clear();
    dialogs.fileAnswers = {c.name};
    Click(form.loadButton);
    ASSERT_EQ(dialogs.errors.size(), 1u);
    EXPECT_EQ(dialogs.errors[0].text, c.error);
    EXPECT_TRUE(dialogs.confirmations.empty());
    EXPECT_EQ(form.textArea.Text(), "old");
    EXPECT_TRUE(Modified(form));
    EXPECT_EQ(DocumentName(form), "Projet1.txt");
  }
  ::close(endless);
}

TEST_F(DocumentTest, TypingAndEditingMarkTheDocumentModifiedAndCommandsDoNot) {
  MemoWidget* memo = Memo();
  test::WriteBytes(Path("some.txt"), "some text");
  dialogs.fileAnswers = {Path("some.txt")};
  Click(form.loadButton);
  EXPECT_FALSE(Modified(form));

  const auto save = [&] {
    dialogs.fileAnswers = {Path("saved.txt")};
    Click(form.saveButton);
  };
  const std::function<void()> changes[] = {
      [&] { Type("a"); },
      [&] { QTest::keyClick(memo, Qt::Key_Backspace); },  // even with nothing to delete
      [&] { QTest::keyClick(memo, Qt::Key_Return); },
      [&] { QTest::keyClick(memo, Qt::Key_Delete); },
      [&] { memo->Paste(); },
      [&] {
        Type("b");
        save();
        memo->Undo();
      },
  };
  QApplication::clipboard()->setText("pasted");
  for (const auto& change : changes) {
    save();
    memo->MoveCaret({});
    change();
    EXPECT_TRUE(Modified(form));
  }
  save();
  memo->MoveCaret(memo->Lines().End());
  QTest::keyClick(memo, Qt::Key_Delete);  // nothing to delete, nothing typed
  QTest::keyClick(memo, Qt::Key_Left);
  EXPECT_FALSE(Modified(form));
  Click(form.newButton);
  EXPECT_FALSE(Modified(form));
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
  test::WriteBytes(Path("read-only.txt"), "kept");
  ASSERT_EQ(::chmod(Path("read-only.txt").c_str(), 0444), 0);
  std::filesystem::create_directory(Path("locked"));
  ASSERT_EQ(::chmod(Path("locked").c_str(), 0555), 0);
  const std::string big(70000, 'z');  // more than one 64 KiB piece
  const struct {
    std::string name;
    const char* message;
  } cases[] = {
      {Path("read-only.txt"), "File access denied."},
      {Path("locked/new.txt"), "File access denied."},
      {Path("missing/new.txt"), "The folder does not exist."},
      {"/dev/full", "Disk full."},
  };
  Type("typed");
  form.textArea.SetText(big);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    dialogs.errors.clear();
    dialogs.fileAnswers = {c.name};
    Click(form.saveButton);
    ASSERT_EQ(dialogs.errors.size(), 1u);
    EXPECT_EQ(dialogs.errors[0].caption, kApplicationTitle);
    EXPECT_EQ(dialogs.errors[0].text, c.message + ("\n" + c.name));
    EXPECT_EQ(form.textArea.Text(), big);
    EXPECT_TRUE(Modified(form));
  }
  EXPECT_EQ(test::ReadBytes(Path("read-only.txt")), "kept");
}

// A failed Save... leaves the document its own file: Build still refuses to write over
// it, and the next Save... proposes it again.
TEST_F(DocumentTest, AFailedSaveKeepsTheDocumentsName) {
  test::WriteBytes(Path("notes.txt"), "my notes\r\n");
  dialogs.fileAnswers = {Path("notes.txt"), "/dev/full"};
  Click(form.loadButton);
  Type("more ");
  Click(form.saveButton);
  ASSERT_EQ(dialogs.errors.size(), 1u);
  EXPECT_EQ(DocumentName(form), Path("notes.txt"));

  Click(form.turboPascalButton);
  form.outputName.SetText(Path("notes.txt"));
  Click(form.buildButton);
  ASSERT_EQ(dialogs.errors.size(), 2u);
  EXPECT_EQ(dialogs.errors[1].text,
            Path("notes.txt") + " is the text's own file. Choose another output name.");
  EXPECT_EQ(test::ReadBytes(Path("notes.txt")), "my notes\r\n");
}

TEST_F(DocumentTest, AFailedSaveAfterYesEndsTheCommandThatAsked) {
  test::WriteBytes(Path("other.txt"), "other");
  Type("mine");
  dialogs.confirmAnswers = {ConfirmAnswer::Yes, ConfirmAnswer::Yes};
  dialogs.fileAnswers = {Path("missing/a.txt"), Path("other.txt"), Path("missing/b.txt")};
  Click(form.newButton);   // New
  Click(form.loadButton);  // Load...
  EXPECT_EQ(form.textArea.Text(), "mine");
  EXPECT_TRUE(Modified(form));
  EXPECT_EQ(dialogs.errors.size(), 2u);
}

}  // namespace
}  // namespace lumifold
