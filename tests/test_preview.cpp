// SPDX-License-Identifier: MIT
// The preview: the screens it shows are the captured ones of what Build would build,
// its keys turn them, its caption counts them.
#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QPixmap>
#include <QTest>
#include <span>

#include "app/application_title.h"
#include "generate/screen_capture.h"
#include "generate/viewer_text.h"
#include "platform/files/io_error.h"
#include "tests/editor_fixture.h"

namespace lumifold {
namespace {

// A row of a screen as text, without its trailing blanks.
std::string Row(std::span<const ScreenCell> cells, int row) {
  std::string text;
  for (int column = 0; column < kScreenColumns; ++column) {
    text += static_cast<char>(cells[row * kScreenColumns + column].byte);
  }
  return text.substr(0, text.find_last_not_of(' ') + 1);
}

std::string TopRow(std::span<const ScreenCell> cells) { return Row(cells, 0); }

// Whether the screen shows its cursor at (row, column), or none for a negative row: it
// looks as a screen with the same cells and that cursor looks.
bool ShowsCursorAt(const DosScreen& screen, int row, int column) {
  Form form("Reference", {0, 0, DosScreen::kWidth, DosScreen::kHeight});
  DosScreen reference(form, 0, 0);
  reference.SetCells(screen.Cells());
  reference.SetCursor(row, column);
  return screen.NativeWidget()->grab().toImage() == reference.NativeWidget()->grab().toImage();
}

class PreviewTest : public EditorTest {
 protected:
  PreviewWindow& preview = form.Preview();

  void ExpectShows(const Screen& screen) {
    const std::span<const ScreenCell> cells = preview.screen.Cells();
    ASSERT_EQ(cells.size(), screen.size());
    for (std::size_t i = 0; i < cells.size(); ++i) {
      if (cells[i].byte != screen[i].byte || cells[i].noDosLetter != screen[i].noDosLetter) {
        ADD_FAILURE() << "row " << i / kScreenColumns << ", column " << i % kScreenColumns << ": shows "
                      << int(cells[i].byte) << (cells[i].noDosLetter ? " marked" : "") << ", captured "
                      << int(screen[i].byte) << (screen[i].noDosLetter ? " marked" : "");
        return;
      }
    }
  }

  void Press(Qt::Key key) { QTest::keyClick(preview.screen.NativeWidget(), key); }
};

TEST_F(PreviewTest, ShowsEveryCapturedScreenOfTheEditorTextInTurn) {
  // Long lines go on in the next row, and every byte value has its place.
  std::string text = test::NumberedLines(50) + "\r\n" + std::string(200, 'x') + "\r\n";
  for (int b = 1; b < 256; ++b) text += b == '\r' || b == '\n' ? ' ' : static_cast<char>(b);
  form.textArea.SetText(text);
  Click(form.dosTextButton);  // "Dos Text File" is shown a screenful at a time too
  const BuildRequest request = form.RequestFromControls();
  const CapturedScreens expected = CaptureScreens(request, request.output);
  ASSERT_GE(expected.screens.size(), 3u);

  Click(form.previewButton);
  EXPECT_TRUE(preview.Visible());
  EXPECT_EQ(preview.NativeWidget()->focusWidget(), preview.screen.NativeWidget());
  const std::size_t count = expected.screens.size();
  for (std::size_t i = 0; i < count; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(Caption(preview), "Preview - screen " + std::to_string(i + 1) + " of " + std::to_string(count));
    ExpectShows(expected.screens[i]);
    Press(Qt::Key_Space);
  }
  EXPECT_TRUE(dialogs.errors.empty());
  EXPECT_EQ(form.NativeWidget()->cursor().shape(), Qt::ArrowCursor);
  EXPECT_FALSE(Modified(form));
}

TEST_F(PreviewTest, KeysTurnThePagesStopAtBothEndsAndEscCloses) {
  form.textArea.SetText(test::NumberedLines(100));  // four pauses: five screens
  Click(form.previewButton);
  struct Step {
    Qt::Key key;
    int screen;
  };
  const Step steps[] = {
      {Qt::Key_Right, 2},  {Qt::Key_Space, 3}, {Qt::Key_PageDown, 4}, {Qt::Key_PageDown, 5},
      {Qt::Key_Space, 5},  {Qt::Key_Left, 4},  {Qt::Key_PageUp, 3},   {Qt::Key_Home, 1},
      {Qt::Key_PageUp, 1}, {Qt::Key_End, 5},   {Qt::Key_Tab, 5},
  };
  EXPECT_EQ(Caption(preview), "Preview - screen 1 of 5");
  for (const Step& step : steps) {
    Press(step.key);
    EXPECT_EQ(Caption(preview), "Preview - screen " + std::to_string(step.screen) + " of 5")
        << QTest::toString(QKeySequence(step.key));
  }
  EXPECT_EQ(TopRow(preview.screen.Cells()), "line 77");
  Press(Qt::Key_Escape);
  EXPECT_FALSE(preview.Visible());

  // A new preview starts at the first screen of the text as it is now.
  form.textArea.SetText("short");
  Click(form.previewButton);
  EXPECT_TRUE(preview.Visible());
  EXPECT_EQ(Caption(preview), "Preview - screen 1 of 1");
  EXPECT_EQ(TopRow(preview.screen.Cells()), "short");

  // Leaving the editor closes it too.
  form.SetExitHook([] {});
  Click(form.exitButton);
  EXPECT_FALSE(preview.Visible());
}

TEST_F(PreviewTest, ShowsTheInputFileWhileTheBoxIsCheckedAndReportsOneItCannotRead) {
  test::WriteBytes(Path("in.txt"), "from file");
  form.textArea.SetText("from editor");
  form.inputName.SetText(Path("in.txt"));
  Click(form.inputFileBox);
  Click(form.previewButton);
  EXPECT_EQ(TopRow(preview.screen.Cells()), "from file");
  form.statusLine.SetText("Wrote an earlier build.");

  // A failed preview, like any failed command, leaves no word of the last one on the
  // status line, and no window showing a text that is not the one asked for.
  form.inputName.SetText(Path("missing.txt"));
  Click(form.previewButton);
  ASSERT_EQ(dialogs.errors.size(), 1u);
  EXPECT_EQ(dialogs.errors[0].caption, kApplicationTitle);
  EXPECT_EQ(dialogs.errors[0].text, "File not found.\n" + Path("missing.txt"));
  EXPECT_FALSE(preview.Visible());
  EXPECT_EQ(StatusText(form.statusLine), "");
  EXPECT_EQ(form.NativeWidget()->cursor().shape(), Qt::ArrowCursor);
}

// For "Dos Program" the preview is README.COM's viewer: the model's screens, colours and
// cursor, key after key; Esc at the Find prompt closes the prompt, Esc then the preview.
TEST_F(PreviewTest, ShowsTheViewerOfTheDosProgram) {
  form.textArea.SetText(test::NumberedLines(60) + "\r\nA fox in \xE9t\xE9 \x80\x81");
  Click(form.dosProgramButton);
  dialogs.fileAnswers = {Path("notes.txt")};
  Click(form.saveButton);
  DosViewer model = ViewerOf(form.RequestFromControls(), nullptr);
  Click(form.previewButton);
  ASSERT_TRUE(preview.Visible());
  EXPECT_EQ(Caption(preview), "Preview - Dos Program");
  EXPECT_EQ(StatusText(form.statusLine), "1 character has no DOS letter and shows as ?");

  const auto expectModel = [&](const char* after) {
    SCOPED_TRACE(after);
    const std::span<const ScreenCell> cells = preview.screen.Cells();
    const std::vector<ScreenCell> expected = model.Cells();
    ASSERT_EQ(cells.size(), expected.size());
    for (std::size_t i = 0; i < cells.size(); ++i) {
      if (cells[i].byte != expected[i].byte || cells[i].attribute != expected[i].attribute ||
          cells[i].noDosLetter != expected[i].noDosLetter) {
        ADD_FAILURE() << "row " << i / 80 << ", column " << i % 80;
        return;
      }
    }
    EXPECT_TRUE(ShowsCursorAt(preview.screen, -1, 0));
  };
  expectModel("the start");
  EXPECT_EQ(TopRow(preview.screen.Cells()), std::string(35, ' ') + "notes.txt");

  struct Step {
    Qt::Key key;  // or, with Qt::Key_unknown, a typed character
    BiosKey bios;
  };
  const Step steps[] = {
      {Qt::Key_Down, bios_key::kDown},         {Qt::Key_PageDown, bios_key::kPageDown},
      {Qt::Key_Space, bios_key::kSpace},       {Qt::Key_Up, bios_key::kUp},
      {Qt::Key_PageUp, bios_key::kPageUp},     {Qt::Key_End, bios_key::kEnd},
      {Qt::Key_Home, bios_key::kHome},         {Qt::Key_unknown, bios_key::Typed('/')},
      {Qt::Key_unknown, bios_key::Typed('F')}, {Qt::Key_unknown, bios_key::Typed('o')},
      {Qt::Key_unknown, bios_key::Typed('x')}, {Qt::Key_Backspace, bios_key::kBackspace},
      {Qt::Key_unknown, bios_key::Typed('x')}, {Qt::Key_Return, bios_key::kEnter},
  };
  for (const Step& step : steps) {
    if (step.key == Qt::Key_unknown) {
      QTest::keyClick(preview.screen.NativeWidget(), static_cast<char>(step.bios));
    } else {
      QTest::keyClick(preview.screen.NativeWidget(), step.key);
    }
    model.Press(step.bios);
    expectModel(QKeySequence(step.key).toString().toStdString().c_str());
  }
  EXPECT_EQ(Row(preview.screen.Cells(), 1), "line 39");  // at the fox, in the last screen
  // A letter typed as DOS has it.
  QTest::keyClick(preview.screen.NativeWidget(), '/');
  QKeyEvent typed(QEvent::KeyPress, Qt::Key_Eacute, Qt::NoModifier, QString::fromUtf8("\xC3\xA9"));
  QApplication::sendEvent(preview.screen.NativeWidget(), &typed);
  EXPECT_EQ(preview.screen.Cells()[24 * 80 + 7].byte, 0x82);
  QTest::keyClick(preview.screen.NativeWidget(), Qt::Key_Escape);
  EXPECT_TRUE(preview.Visible());
  QTest::keyClick(preview.screen.NativeWidget(), Qt::Key_Escape);
  EXPECT_FALSE(preview.Visible());

  // Another output shows its screens again.
  Click(form.dosTextButton);
  Click(form.previewButton);
  EXPECT_EQ(Caption(preview), "Preview - screen 1 of 3");
  EXPECT_TRUE(ShowsCursorAt(preview.screen, -1, 0));
}

// The preview stops where a build stops, at a Ctrl-Z, and says what it left out.
TEST_F(PreviewTest, SaysWhatACtrlZLeftOut) {
  test::WriteBytes(Path("joined.txt"),
                   "first\r\n\x1A"
                   "second\r\n");
  dialogs.fileAnswers = {Path("joined.txt")};
  Click(form.loadButton);
  Click(form.previewButton);
  EXPECT_EQ(TopRow(preview.screen.Cells()), "first");
  EXPECT_EQ(StatusText(form.statusLine),
            "The text ends at a Ctrl-Z at byte 8; 8 bytes after it were not built.");
}

// A long text's viewer shows its first screen having read only the start of the text; it
// reads the rest while the window is idle, and only then says what the build would.
TEST_F(PreviewTest, TheViewerOfALongTextReadsOnWhileIdle) {
  const std::string text = test::NumberedLines(40000) + "\r\nlast \xF0\x9F\x98\x80";
  test::WriteBytes(Path("long.txt"), text);
  form.inputName.SetText(Path("long.txt"));
  Click(form.inputFileBox);
  Click(form.dosProgramButton);
  Click(form.previewButton);
  EXPECT_EQ(Row(preview.screen.Cells(), 1), "line 1");
  EXPECT_EQ(StatusText(form.statusLine), "");
  for (int i = 0; i < 10000 && StatusText(form.statusLine).empty(); ++i) QApplication::processEvents();
  EXPECT_EQ(StatusText(form.statusLine), "1 character has no DOS letter and shows as ?");
  // Then it counts the rows, and the help line gives the text's lines.
  for (int i = 0; i < 10000 && !Row(preview.screen.Cells(), 24).starts_with(" Line 1 of"); ++i)
    QApplication::processEvents();
  EXPECT_TRUE(Row(preview.screen.Cells(), 24).starts_with(" Line 1 of 40001"))
      << Row(preview.screen.Cells(), 24);
  QTest::keyClick(preview.screen.NativeWidget(), Qt::Key_End);
  EXPECT_EQ(Row(preview.screen.Cells(), 23), "last ?");
}

TEST(PreviewWindow, MarksTheCharactersWithNoDosLetter) {
  PreviewWindow preview;
  Screen screen;
  screen[0] = {.byte = 'A'};
  screen[kScreenColumns + 3] = {.byte = '?', .noDosLetter = true};
  preview.ShowScreens({screen});
  const std::span<const ScreenCell> cells = preview.screen.Cells();
  EXPECT_EQ(cells[0].byte, 'A');
  EXPECT_FALSE(cells[0].noDosLetter);
  EXPECT_EQ(cells[kScreenColumns + 3].byte, '?');
  EXPECT_TRUE(cells[kScreenColumns + 3].noDosLetter);
  EXPECT_EQ(Caption(preview), "Preview - screen 1 of 1");
  const QSize client = preview.NativeWidget()->size();
  EXPECT_EQ(client, QSize(DosScreen::kWidth, DosScreen::kHeight));
}

}  // namespace
}  // namespace lumifold
