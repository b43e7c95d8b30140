// SPDX-License-Identifier: MIT
// The text area's widget on the paths the keyboard does not take: input methods, the
// mouse's selection and paste, the context menu, drag and drop; and right-to-left letters
// drawn where the caret and a click take them to be.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QInputMethodEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QTest>
#include <QTimer>
#include <map>

#include "platform/windows/form.h"
#include "platform/windows/memo_widget.h"
#include "platform/windows/text_area.h"

namespace lumifold {
namespace {

// Whether a picture holds more than one colour.
bool HasInk(const QImage& image) {
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      if (image.pixel(x, y) != image.pixel(0, 0)) return true;
    }
  }
  return false;
}

class MemoTest : public ::testing::Test {
 protected:
  void SetUp() override {
    memo.OnUserEdit([this] { ++edits; });
    form.Show();
    QApplication::setActiveWindow(form.NativeWidget());
    memo.SetFocus();
  }
  MemoWidget* Native() { return static_cast<MemoWidget*>(memo.NativeWidget()); }
  QWidget* Viewport() { return Native()->viewport(); }
  // The boundary before `p`, in the viewport.
  QPoint PointAt(TextPosition p) { return Native()->CaretRectAt(p).center(); }
  void Send(QEvent& event) { QApplication::sendEvent(Viewport(), &event); }
  void SetUtf8(const QString& text) {
    memo.SetText(text.toUtf8().toStdString(), Encoding::Utf8, LineEnds::CrLf);
  }

  Form form{"Text", {0, 0, 400, 300}};
  TextArea memo{form, {0, 0, 380, 250}};
  int edits = 0;
};

// What an input method composes is shown at the caret and is not yet text; what it
// commits goes in as typed, in place of the text before the caret it replaces.
TEST_F(MemoTest, AnInputMethodComposesThenCommits) {
  memo.SetText("ab");  // code page 1252
  Native()->MoveCaret({0, 1});
  const QRect caret = Native()->CaretRectAt({0, 1});
  const QImage before = Viewport()->grab().toImage();
  QInputMethodEvent compose(u"nihao"_qs, {});
  QApplication::sendEvent(Native(), &compose);
  EXPECT_EQ(memo.Text(), "ab");
  EXPECT_EQ(edits, 0);
  // Drawn over "b", right of where the caret blinks.
  const QRect composed(caret.right() + 2, caret.top(), 3 * caret.height() / 2, caret.height());
  EXPECT_NE(Viewport()->grab().toImage().copy(composed), before.copy(composed));

  struct Step {
    QString commit;
    int replaceFrom, replaceLength;
    std::string text;
    qsizetype caret;
  };
  const Step steps[] = {
      {u"\u4F60"_qs, 0, 0,
       "a\xE4\xBD\xA0"
       "b",
       2},  // the document becomes UTF-8
      {u"\u60A8"_qs, -1, 1,
       "a\xE6\x82\xA8"
       "b",
       2},                         // the character before is replaced
      {{}, -1, 1, "ab", 1},        // and taken out
      {u"xy"_qs, 0, 1, "axy", 3},  // the one after replaced
  };
  int step = 0;
  for (const Step& s : steps) {
    SCOPED_TRACE(step++);
    QInputMethodEvent commit;
    commit.setCommitString(s.commit, s.replaceFrom, s.replaceLength);
    QApplication::sendEvent(Native(), &commit);
    EXPECT_EQ(memo.Text(), s.text);
    EXPECT_EQ(Native()->Caret(), (TextPosition{0, s.caret}));
    EXPECT_EQ(edits, step);
  }
  EXPECT_EQ(memo.NativeWidget()->inputMethodQuery(Qt::ImSurroundingText).toString(), u"axy"_qs);
  EXPECT_EQ(memo.NativeWidget()->inputMethodQuery(Qt::ImCursorPosition).toInt(), 3);
}

// Pressing, moving with the button held and releasing selects from the press to the release.
TEST_F(MemoTest, DraggingTheMouseSelects) {
  memo.SetText("first line\r\nsecond line");
  QTest::mousePress(Viewport(), Qt::LeftButton, {}, PointAt({0, 2}));
  for (const TextPosition to : {TextPosition{0, 8}, TextPosition{1, 6}}) {
    QMouseEvent move(QEvent::MouseMove, PointAt(to), Viewport()->mapToGlobal(PointAt(to)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    Send(move);
  }
  QTest::mouseRelease(Viewport(), Qt::LeftButton, {}, PointAt({1, 6}));
  EXPECT_EQ(Native()->SelectedLines(), (LineList{u"rst line"_qs, u"second"_qs}));
  EXPECT_EQ(Native()->Caret(), (TextPosition{1, 6}));
  EXPECT_EQ(edits, 0);
}

// The middle button pastes the X11 selection where it is pressed.
TEST_F(MemoTest, TheMiddleButtonPastesTheSelection) {
  QClipboard* clipboard = QApplication::clipboard();
  if (!clipboard->supportsSelection()) GTEST_SKIP() << "this platform has no X11 selection";
  memo.SetText("abcd");
  clipboard->setText(u"XY"_qs, QClipboard::Selection);
  QTest::mouseClick(Viewport(), Qt::MiddleButton, {}, PointAt({0, 2}));
  EXPECT_EQ(memo.Text(), "abXYcd");
  EXPECT_EQ(edits, 1);
}

// The context menu's commands are enabled when they would do something, and do it.
TEST_F(MemoTest, TheContextMenuOffersWhatWouldDoSomething) {
  const auto menuOf = [&] {
    std::map<QString, QAction*> actions;
    auto menu = Native()->StandardContextMenu();
    for (QAction* action : menu->actions()) {
      if (!action->isSeparator()) actions[action->text().remove(u'&')] = action;
    }
    return std::pair(std::move(menu), actions);
  };
  const auto enabled = [&] {
    auto [menu, actions] = menuOf();
    QStringList on;
    for (const auto& [text, action] : actions) {
      if (action->isEnabled()) on += text;
    }
    return on.join(u',').toStdString();
  };
  const auto run = [&](const QString& text) {
    auto [menu, actions] = menuOf();
    ASSERT_TRUE(actions.count(text)) << text.toStdString();
    actions[text]->trigger();
  };
  memo.SetText("abc");
  QApplication::clipboard()->clear();
  EXPECT_EQ(enabled(), "Select All");
  QApplication::clipboard()->setText(u"z"_qs);
  EXPECT_EQ(enabled(), "Paste,Select All");
  run(u"Select All"_qs);
  EXPECT_EQ(enabled(), "Copy,Cut,Delete,Paste,Select All");
  run(u"Copy"_qs);
  EXPECT_EQ(QApplication::clipboard()->text(), u"abc"_qs);
  run(u"Delete"_qs);
  EXPECT_EQ(memo.Text(), "");
  EXPECT_EQ(enabled(), "Paste,Select All,Undo");
  run(u"Undo"_qs);
  EXPECT_EQ(memo.Text(), "abc");
  EXPECT_EQ(enabled(), "Copy,Cut,Delete,Paste,Redo,Select All") << "the selection is back";
  run(u"Redo"_qs);
  run(u"Paste"_qs);
  EXPECT_EQ(memo.Text(), "abc");
  run(u"Select All"_qs);
  run(u"Cut"_qs);
  EXPECT_EQ(memo.Text(), "");
  EXPECT_EQ(QApplication::clipboard()->text(), u"abc"_qs);
  EXPECT_EQ(edits, 5);  // Delete, Undo, Redo, Paste, Cut
  // A disabled text area offers nothing.
  memo.SetEnabled(false);
  EXPECT_EQ(enabled(), "");
  memo.SetEnabled(true);
}

// Text dragged in from another program goes in where it is dropped and is selected; data
// without text is refused.
TEST_F(MemoTest, TextDroppedFromOutsideGoesInWhereItIsDropped) {
  memo.SetText("abcd");
  QMimeData text;
  text.setText(u"XY"_qs);
  QDragEnterEvent enter(PointAt({0, 2}), Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
  Send(enter);
  EXPECT_TRUE(enter.isAccepted());
  QDragMoveEvent move(PointAt({0, 2}), Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
  Send(move);
  EXPECT_TRUE(move.isAccepted());
  QDropEvent drop(QPointF(PointAt({0, 2})), Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
  Send(drop);
  EXPECT_TRUE(drop.isAccepted());
  EXPECT_EQ(memo.Text(), "abXYcd");
  EXPECT_EQ(Native()->SelectedLines(), LineList{u"XY"_qs});
  EXPECT_EQ(edits, 1);

  QMimeData bytes;
  bytes.setData(QStringLiteral("application/octet-stream"), QByteArrayLiteral("XY"));
  QDragEnterEvent refused(PointAt({0, 2}), Qt::CopyAction, &bytes, Qt::LeftButton, Qt::NoModifier);
  Send(refused);
  EXPECT_FALSE(refused.isAccepted());
}

// Where a drop lands once the text dragged within the area has gone out of it.
TEST(TextLines, APlaceAfterRemovedTextMovesUpWithTheRest) {
  struct Case {
    TextPosition at, from, to, expected;
  };
  const Case cases[] = {
      {{0, 2}, {0, 4}, {0, 8}, {0, 2}},   // before: stays
      {{0, 4}, {0, 4}, {0, 8}, {0, 4}},   // at its start
      {{0, 6}, {0, 4}, {0, 8}, {0, 4}},   // inside: its start
      {{0, 13}, {0, 4}, {0, 8}, {0, 9}},  // after, on its line
      {{2, 5}, {0, 4}, {2, 1}, {0, 8}},   // after, on the line where it ends
      {{3, 5}, {0, 4}, {2, 1}, {1, 5}},   // on a line below
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.at.line << ':' << c.at.column);
    EXPECT_EQ(TextLines::AfterRemoval(c.at, c.from, c.to), c.expected);
  }
}

// The selection dragged to another place in the area moves there; dropped inside itself
// it stays. The drag runs the platform's own loop until the button is released.
TEST_F(MemoTest, TheSelectionDraggedWithinTheAreaMoves) {
  QWindow* window = form.NativeWidget()->windowHandle();
  ASSERT_NE(window, nullptr);
  const auto inWindow = [&](QPoint p) { return Viewport()->mapTo(form.NativeWidget(), p); };
  struct Case {
    TextPosition target;
    std::string text;
  };
  const Case cases[] = {
      {{0, 13}, "one threetwo "},
      {{0, 0}, "two one three"},
      {{0, 6}, "one two three"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    memo.SetText("one two three");
    Native()->MoveCaret({0, 4});
    Native()->MoveCaret({0, 8}, true);
    const QPoint target = PointAt(c.target);
    bool dropped = false;
    QTimer during;  // fires inside the drag's loop
    during.setSingleShot(true);
    QObject::connect(&during, &QTimer::timeout, [&] {
      dropped = true;
      QTest::mouseMove(window, inWindow(target + QPoint(1, 0)));
      QTest::mouseMove(window, inWindow(target));
      QTest::mouseRelease(window, Qt::LeftButton, {}, inWindow(target));
    });
    during.start(0);
    QTest::mousePress(Viewport(), Qt::LeftButton, {}, PointAt({0, 5}));
    QMouseEvent away(QEvent::MouseMove, PointAt({0, 5}) + QPoint(30, 0),
                     Viewport()->mapToGlobal(PointAt({0, 5})), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    Send(away);
    if (!dropped) GTEST_SKIP() << "this platform ends a drag at once (Qt's offscreen platform does)";
    EXPECT_EQ(memo.Text(), c.text);
  }
}

// Hebrew and Arabic letters stand where the caret and a click take them to be: a click in
// the left of a letter's place puts the caret before it, in the right after it, and what
// is drawn in that place is that letter, as it is drawn with nothing after it.
TEST_F(MemoTest, AClickLandsOnTheRightToLeftLetterDrawnThere) {
  Native()->clearFocus();  // no caret in the pictures
  // "ab", Hebrew alef bet gimel, Arabic ain reh beh yeh, "cd".
  const QString line = u"ab \u05D0\u05D1\u05D2 \u0639\u0631\u0628\u064A cd"_qs;
  SetUtf8(line);
  const QImage whole = Viewport()->grab().toImage();
  for (qsizetype k = 3; k < line.size() - 3; ++k) {
    if (line[k] == u' ') continue;
    SCOPED_TRACE(k);
    SetUtf8(line);
    const QRect before = Native()->CaretRectAt({0, k}), after = Native()->CaretRectAt({0, k + 1});
    const int width = after.x() - before.x();
    ASSERT_GT(width, 2);
    QTest::mouseClick(Viewport(), Qt::LeftButton, {}, QPoint(before.x() + width / 4, before.center().y()));
    EXPECT_EQ(Native()->Caret(), (TextPosition{0, k}));
    QTest::mouseClick(Viewport(), Qt::LeftButton, {}, QPoint(after.x() - width / 4, before.center().y()));
    EXPECT_EQ(Native()->Caret(), (TextPosition{0, k + 1}));
    // A pixel in from each side, for the ink of a neighbour that reaches over.
    const QRect place(before.x() + 1, before.y(), width - 2, before.height());
    SetUtf8(line.left(k + 1));
    const QImage alone = Viewport()->grab().toImage().copy(place);
    EXPECT_EQ(whole.copy(place), alone);
    EXPECT_TRUE(HasInk(alone));
  }
}

}  // namespace
}  // namespace lumifold
