// SPDX-License-Identifier: MIT
// The text area: exact bytes in and out, typing, pasting and copying, and what it reports.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QKeyEvent>
#include <QMimeData>
#include <QScrollBar>
#include <QTest>

#include "platform/windows/form.h"
#include "platform/windows/line_layout.h"
#include "platform/windows/memo_widget.h"
#include "platform/windows/text_area.h"

namespace lumifold {
namespace {

using Ends = LineEnds;

class TextAreaTest : public ::testing::Test {
 protected:
  void SetUp() override {
    memo.OnUserEdit([this] { ++edits; });
    memo.OnBecameUtf8([this] { ++becameUtf8; });
    form.Show();
    memo.SetFocus();
  }
  // Letters as a keyboard layout that has them gives them.
  void TypeLetters(const QString& letters) {
    for (const QChar c : letters) {
      QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
      QApplication::sendEvent(memo.NativeWidget(), &press);
    }
  }
  void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(memo.NativeWidget(), key, modifiers);
  }
  MemoWidget* Native() { return static_cast<MemoWidget*>(memo.NativeWidget()); }

  Form form{"Text", {0, 0, 300, 300}};
  TextArea memo{form, {0, 0, 250, 200}};
  Button other{form, "Other", {260, 0, 30, 25}};
  int edits = 0;
  int becameUtf8 = 0;
};

TEST_F(TextAreaTest, GivesBackExactlyTheBytesItWasGiven) {
  std::string everyByte;
  for (int b = 0; b < 256; ++b) everyByte += static_cast<char>(b);
  const std::string cases[] = {
      "",
      everyByte,
      everyByte + everyByte,
      "\r\n",
      "a\r\nb\r\n",
      "\r",
      "\n",
      "\r\r\n",
      "\n\r",
      "a\rb\nc\r\n\r\n",
      {"\0\0", 2},
      "\x81\x8D\x8F\x90\x9D",
      "\xA0\t\x7F\x1A",
      "ab\x1A"
      "cd",
  };
  for (const std::string& bytes : cases) {
    memo.SetText(bytes, Encoding::Cp1252, Ends::CrLf);
    EXPECT_EQ(memo.Text(), bytes) << testing::PrintToString(bytes);
  }
  // Valid UTF-8 of every kind, the characters Qt's own text widgets take for line ends
  // and frames among them, and the pictures that show control bytes.
  const std::string utf8[] = {
      "caf\xC3\xA9",
      "a\xE2\x80\xA8"
      "b\xE2\x80\xA9"
      "c\r\n",                                                   // U+2028, U+2029
      "\xEF\xB7\x90\xEF\xB7\x91",                                // U+FDD0, U+FDD1
      "\xE2\x90\x9A \x1A \xE2\x90\x80 " + std::string(1, '\0'),  // the picture of Ctrl-Z, Ctrl-Z
      "\xF0\x9F\x98\x80\r\n\xE4\xB8\xAD\r",                      // beyond the BMP; a lone CR
      "no last line end\r\nx\xC3\xA9",
      "\xEF\xBF\xBD\xEF\xBF\xBE",
  };
  for (const std::string& bytes : utf8) {
    for (const Ends ends : {Ends::CrLf, Ends::Lf}) {
      if (ends == Ends::Lf && bytes.find('\r') != std::string::npos) continue;
      memo.SetText(bytes, Encoding::Utf8, ends);
      EXPECT_EQ(memo.Text(), bytes) << testing::PrintToString(bytes);
    }
  }
  EXPECT_EQ(edits, 0);  // text set by the program is no user edit
}

// Copying out of the text area gives the characters as they are shown: each control byte
// and lone line end as its picture, never '?'.
TEST_F(TextAreaTest, CopyingGivesTheCharactersShown) {
  const struct {
    std::string bytes;
    Encoding encoding;
    QString shown;
  } cases[] = {
      {std::string("a\nb\rc\0d\te\x1A\r\nf", 13), Encoding::Cp1252, u"a\u240Ab\u240Dc\u2400d\te\u241A\nf"_qs},
      {"\x80\x81\xE9", Encoding::Cp1252, u"\u20AC\u0081\u00E9"_qs},
      {"\xE2\x90\x9A\x1A\xC4\x85\xE2\x80\xA8", Encoding::Utf8, u"\u241A\u241A\u0105\u2028"_qs},
  };
  for (const auto& c : cases) {
    memo.SetText(c.bytes, c.encoding, Ends::CrLf);
    Native()->SelectAll();
    Native()->Copy();
    EXPECT_EQ(QApplication::clipboard()->text(), c.shown) << testing::PrintToString(c.bytes);
  }
}

TEST_F(TextAreaTest, TypingReportsEachCharacterAndEnterStartsALine) {
  memo.SetText({}, Encoding::Cp1252, Ends::CrLf);
  QTest::keyClicks(memo.NativeWidget(), "ab");
  Key(Qt::Key_Return);
  Key(Qt::Key_Return, Qt::ShiftModifier);
  TypeLetters(u"é€"_qs);
  EXPECT_EQ(memo.Text(), "ab\r\n\r\n\xE9\x80");  // code page 1252
  EXPECT_EQ(becameUtf8, 0);
  // A letter the code page lacks makes the document UTF-8, letters and line ends kept.
  TypeLetters(u"ą"_qs);
  EXPECT_EQ(becameUtf8, 1);
  EXPECT_EQ(memo.Text(), "ab\r\n\r\n\xC3\xA9\xE2\x82\xAC\xC4\x85");
  Key(Qt::Key_Backspace);
  EXPECT_EQ(memo.Text(), "ab\r\n\r\n\xC3\xA9\xE2\x82\xAC") << "it stays UTF-8";
  EXPECT_EQ(edits, 8);  // each key an edit
  EXPECT_EQ(becameUtf8, 1);
}

// A tab is typed like a letter, as a DOS text needs; Ctrl+Tab leaves the text area.
TEST_F(TextAreaTest, DeleteAndArrowsTypeNothingTabTypesATab) {
  QApplication::setActiveWindow(form.NativeWidget());
  memo.SetFocus();
  ASSERT_TRUE(memo.NativeWidget()->hasFocus());
  memo.SetText("abc");
  Key(Qt::Key_Home);
  Key(Qt::Key_Right);
  Key(Qt::Key_Delete);
  EXPECT_EQ(memo.Text(), "ac");
  EXPECT_EQ(edits, 1);
  Key(Qt::Key_Tab);
  EXPECT_EQ(memo.Text(), "a\tc");
  EXPECT_EQ(edits, 2);
  EXPECT_TRUE(memo.NativeWidget()->hasFocus());
  Key(Qt::Key_Tab, Qt::ControlModifier);
  EXPECT_EQ(memo.Text(), "a\tc");
  EXPECT_FALSE(memo.NativeWidget()->hasFocus());
}

// However many combining marks pile on a letter, they are drawn inside its row: the row
// above looks as it does without them.
TEST_F(TextAreaTest, CombiningMarksStayInTheirRow) {
  other.SetFocus();  // no caret in the picture
  const auto topRow = [this](const std::string& secondLine) {
    memo.SetText("top\r\n" + secondLine, Encoding::Utf8, Ends::CrLf);
    QWidget* viewport = Native()->viewport();
    const int rowBottom = 4 + QFontMetrics(Native()->font()).lineSpacing();
    return viewport->grab().toImage().copy(0, 0, viewport->width(), rowBottom);
  };
  std::string piled = "a";
  for (int i = 0; i < 500; ++i) piled += "\xCC\x81";  // U+0301, an acute accent
  EXPECT_EQ(topRow(piled), topRow("a"));
}

// The caret moves by whole characters: a letter with its combining accent, a character
// beyond the BMP, a control byte; Backspace takes back one of them at a time.
TEST_F(TextAreaTest, TheCaretMovesByWholeCharacters) {
  memo.SetText(
      "e\xCC\x81\xF0\x9F\x98\x80"
      "ab cd\r\nline two",
      Encoding::Utf8, Ends::CrLf);
  Key(Qt::Key_Right);
  Key(Qt::Key_Right);
  TypeLetters(u"|"_qs);
  EXPECT_EQ(memo.Text(), "e\xCC\x81\xF0\x9F\x98\x80|ab cd\r\nline two");
  Key(Qt::Key_Right, Qt::ControlModifier);
  TypeLetters(u"#"_qs);
  EXPECT_EQ(memo.Text(), "e\xCC\x81\xF0\x9F\x98\x80|ab #cd\r\nline two");
  Key(Qt::Key_End);
  Key(Qt::Key_Down);
  TypeLetters(u"!"_qs);
  EXPECT_EQ(memo.Text(), "e\xCC\x81\xF0\x9F\x98\x80|ab #cd\r\nline two!");
  Key(Qt::Key_Home, Qt::ControlModifier);
  Key(Qt::Key_End, Qt::ShiftModifier);
  Key(Qt::Key_Delete);
  EXPECT_EQ(memo.Text(), "\r\nline two!");
  memo.SetText("a\xCC\x81", Encoding::Utf8, Ends::CrLf);
  Key(Qt::Key_End);
  Key(Qt::Key_Backspace);
  EXPECT_EQ(memo.Text(), "a");
}

// A click puts the caret at the character boundary nearest to it, Shift+click selects up
// to there, a double click selects a word.
TEST_F(TextAreaTest, TheMouseSetsTheCaretAndSelects) {
  memo.SetText("first line\r\nsecond line", Encoding::Cp1252, Ends::CrLf);
  QWidget* viewport = Native()->viewport();
  const QRect second = Native()->CaretRectAt({1, 0});
  QTest::mouseClick(viewport, Qt::LeftButton, {}, QPoint(1, second.center().y()));
  EXPECT_EQ(Native()->Caret(), (TextPosition{1, 0}));
  const QRect lineEnd = Native()->CaretRectAt({1, 11});
  QTest::mouseClick(viewport, Qt::LeftButton, Qt::ShiftModifier,
                    QPoint(lineEnd.x() + 30, lineEnd.center().y()));
  EXPECT_EQ(Native()->SelectedLines(), LineList{u"second line"_qs});
  const QRect word = Native()->CaretRectAt({0, 2});
  QTest::mouseDClick(viewport, Qt::LeftButton, {}, word.center());
  EXPECT_EQ(Native()->SelectedLines(), LineList{u"first"_qs});
  TypeLetters(u"1st"_qs);
  EXPECT_EQ(memo.Text(), "1st line\r\nsecond line");
}

TEST_F(TextAreaTest, ReportsEditsMadeWithoutTyping) {
  memo.SetText("abc");
  Key(Qt::Key_End);
  Key(Qt::Key_Left);
  Key(Qt::Key_Delete);
  EXPECT_EQ(edits, 1);
  Native()->Undo();
  EXPECT_EQ(edits, 2);
  EXPECT_EQ(memo.Text(), "abc");
  Native()->Redo();
  EXPECT_EQ(edits, 3);
  Native()->SelectAll();
  Native()->Cut();
  EXPECT_EQ(edits, 4);
  Native()->Paste();
  EXPECT_EQ(edits, 5);
  EXPECT_EQ(memo.Text(), "ab");
}

// Characters typed one after the other are taken back together, and redo puts them back.
TEST_F(TextAreaTest, UndoTakesBackTypingWhole) {
  memo.SetText("start", Encoding::Cp1252, Ends::CrLf);
  Key(Qt::Key_End);
  QTest::keyClicks(memo.NativeWidget(), " of a");
  Key(Qt::Key_Return);
  QTest::keyClicks(memo.NativeWidget(), "line");
  Key(Qt::Key_Left);
  QTest::keyClicks(memo.NativeWidget(), "s");
  EXPECT_EQ(memo.Text(),
            "start of a\r\nlins"
            "e");
  Native()->Undo();
  EXPECT_EQ(memo.Text(), "start of a\r\nline");
  Native()->Undo();
  EXPECT_EQ(memo.Text(), "start");
  Native()->Redo();
  Native()->Redo();
  EXPECT_EQ(memo.Text(), "start of a\r\nlinse");
}

TEST_F(TextAreaTest, PastedTextKeepsEveryCharacter) {
  memo.SetText({}, Encoding::Cp1252, Ends::CrLf);
  QApplication::clipboard()->setText(u"x\r\ny\nz\r\u00E9\x01\u20AC"_qs);
  Native()->Paste();
  EXPECT_EQ(memo.Text(), "x\r\ny\r\nz\r\n\xE9\x01\x80");
  EXPECT_EQ(becameUtf8, 0) << "the code page holds all of it";

  // A character the code page lacks, or a control picture pasted from elsewhere: the
  // document becomes UTF-8 and keeps each as it is.
  QApplication::clipboard()->setText(u"\u0105\u241A"_qs);
  Native()->Paste();
  EXPECT_EQ(becameUtf8, 1);
  EXPECT_EQ(memo.Text(), "x\r\ny\r\nz\r\n\xC3\xA9\x01\xE2\x82\xAC\xC4\x85\xE2\x90\x9A");

  // Copying inside the text area keeps every byte, control bytes included.
  memo.SetText(std::string("a\0\nb\x1A", 5), Encoding::Cp1252, Ends::CrLf);
  Native()->SelectAll();
  Native()->Copy();
  Native()->MoveCaret({0, 5});
  Native()->Paste();
  EXPECT_EQ(memo.Text(), std::string("a\0\nb\x1A"
                                     "a\0\nb\x1A",
                                     10));
  EXPECT_EQ(becameUtf8, 1);
}

// A line of a megabyte is one line, moved in and typed in like any other; the view
// scrolls sideways to the caret.
TEST_F(TextAreaTest, ALongLineStaysOneLine) {
  std::string line;
  for (int i = 0; line.size() < (1 << 20); ++i) line += "word" + std::to_string(i) + ' ';
  memo.SetText(line + "\r\nnext", Encoding::Cp1252, Ends::CrLf);
  QScrollBar* sideways = Native()->horizontalScrollBar();
  EXPECT_EQ(sideways->value(), 0);
  EXPECT_GT(sideways->maximum(), 100000);
  Key(Qt::Key_End);
  EXPECT_GT(sideways->value(), 100000);
  TypeLetters(u"!"_qs);
  Key(Qt::Key_Home);
  EXPECT_EQ(sideways->value(), 0);
  TypeLetters(u"^"_qs);
  Key(Qt::Key_Down);
  Key(Qt::Key_End);
  TypeLetters(u"$"_qs);
  EXPECT_EQ(memo.Text(), "^" + line + "!\r\nnext$");
}

// A long line is measured again only from its first change on: every place in it
// stands where a line measured afresh puts it.
TEST(LineLayout, AChangedLongLineMeasuresAsANewOne) {
  QString line;
  for (int i = 0; line.size() < 3000; ++i)
    line += i % 150 == 0 ? u"\tword "_qs : i % 11 == 0 ? u"e\u0301 \U0001F600 "_qs : u"café "_qs;
  TextLines text;
  text.SetLines({line});
  const LineLayout layout(QApplication::font(), 80);
  const auto expectFresh = [&](const char* after) {
    SCOPED_TRACE(after);
    TextLines fresh;
    fresh.SetLines({text.Line(0)});
    EXPECT_DOUBLE_EQ(layout.Width(text, 0), layout.Width(fresh, 0));
    for (qsizetype column = 0; column <= text.Line(0).size(); column += 97) {
      EXPECT_DOUBLE_EQ(layout.X(text, {0, column}), layout.X(fresh, {0, column})) << column;
    }
  };
  expectFresh("the first measure");
  text.Insert({0, 1500}, {u"\tmore"_qs});
  expectFresh("an insert in the middle");
  text.Remove({0, 2900}, {0, 2990});
  expectFresh("a removal near the end");
  text.Insert({0, 3}, {u"x"_qs});
  expectFresh("an insert at the start");
  text.Remove({0, 100}, text.End());
  expectFresh("a line cut short");
}

// A screen reader reads the text area as an editable text, with its caret and selection,
// and may change it as typing would.
TEST_F(TextAreaTest, AssistiveTechnologyReadsAndEditsTheText) {
  memo.SetText("first\r\nsecond", Encoding::Cp1252, Ends::CrLf);
  QAccessibleInterface* area = QAccessible::queryAccessibleInterface(memo.NativeWidget());
  ASSERT_NE(area, nullptr);
  EXPECT_EQ(area->role(), QAccessible::EditableText);
  EXPECT_TRUE(area->state().multiLine);
  QAccessibleTextInterface* text = area->textInterface();
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->characterCount(), 12);
  EXPECT_EQ(text->text(3, 9), u"st\nsec"_qs);
  text->setCursorPosition(8);
  EXPECT_EQ(Native()->Caret(), (TextPosition{1, 2}));
  text->setSelection(0, 1, 4);
  int start = 0, end = 0;
  text->selection(0, &start, &end);
  EXPECT_EQ(std::pair(start, end), std::pair(1, 4));
  area->editableTextInterface()->replaceText(6, 7, u"ς"_qs);
  EXPECT_EQ(memo.Text(),
            "first\r\n\xCF\x82"
            "econd");
  EXPECT_EQ(becameUtf8, 1);
  EXPECT_EQ(edits, 1);
}

}  // namespace
}  // namespace lumifold
