// SPDX-License-Identifier: MIT
#pragma once

#include <QAbstractScrollArea>
#include <QBasicTimer>
#include <QPalette>
#include <QPoint>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>

#include "platform/windows/edit_history.h"
#include "platform/windows/line_layout.h"
#include "platform/windows/text_lines.h"

class QMenu;

namespace lumifold {

// The Qt side of the text area: a plain-text editor of its own, because Qt's lays out a
// whole line at each change and freezes for minutes on a line of megabytes. This one
// lays out only what is in view (LineLayout), so a line of any length loads, moves and
// takes typing at once. No wrap; both scroll bars always shown; Tab moves the focus on.
//
// Its member functions are defined by concern: the text and its editing in
// memo_widget.cpp, the caret's moves in memo_caret_moves.cpp, keys and input methods in
// memo_keys.cpp, the mouse and drag and drop in memo_mouse.cpp, where lines stand in
// memo_layout.cpp and the painting in memo_paint.cpp.
//
// It holds characters, not bytes: a control character is kept as itself and shown as its
// picture. What the user types, pastes or drops is kept whole; in a code-page-1252
// document, a character the code page lacks makes the document UTF-8 first.
class MemoWidget : public QAbstractScrollArea {
 public:
  explicit MemoWidget(QWidget* parent);
  ~MemoWidget() override;

  const TextLines& Lines() const { return text_; }
  // Text set by the program: no user edit, nothing to undo, the caret at the start.
  void SetLines(LineList lines);

  // Every change the user makes to the text, and Backspace with nothing to take back.
  std::function<void()> onUserEdit;
  // A code-page document has just become UTF-8 (`utf8` is true by then).
  std::function<void()> onBecameUtf8;
  // The caret moved, by the user or with a new text.
  std::function<void()> onCaretMoved;
  bool utf8 = false;  // the document takes any character; else only those of codePage
  const std::array<std::int16_t, 0x10000>* codePage = nullptr;  // by UTF-16 unit, its byte or -1

  // The editing commands, as the keys and the context menu give them.
  void Undo();
  void Redo();
  void Cut();
  void Copy();
  void Paste();
  void SelectAll();
  // Moves the caret, extending the selection from its other end when `select`.
  void MoveCaret(TextPosition to, bool select = false);
  TextPosition Caret() const { return caret_; }
  TextPosition Anchor() const { return anchor_; }  // the selection's other end
  LineList SelectedLines() const;
  // Text put in place of the selection as a paste would.
  void ReplaceSelection(LineList piece) { InsertFromUser(std::move(piece), false); }

  // Where things are in the viewport: the place nearest a point, the caret at a place;
  // and scrolling a place into view.
  TextPosition PositionAt(QPoint viewportPoint) const;
  QRect CaretRectAt(TextPosition p) const;
  void ShowPosition(TextPosition p);

  // Wide enough for the 80 columns of a DOS screen and the vertical scroll bar.
  QSize sizeHint() const override;

  // The menu that a right click shows: the editing commands, each enabled when it would
  // do something.
  std::unique_ptr<QMenu> StandardContextMenu();

 protected:
  bool event(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void inputMethodEvent(QInputMethodEvent* event) override;
  QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void scrollContentsBy(int dx, int dy) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dragLeaveEvent(QDragLeaveEvent* event) override;
  void dropEvent(QDropEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void timerEvent(QTimerEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  static constexpr int kMargin = 4;  // around the text, as in Qt's text widgets
  struct Paint;
  struct Run;

  bool HasSelection() const { return anchor_ != caret_; }
  TextPosition SelectionStart() const { return std::min(anchor_, caret_); }
  TextPosition SelectionEnd() const { return std::max(anchor_, caret_); }

  // The one way the user changes the text: `from`..`to` becomes `piece`.
  void Replace(TextPosition from, TextPosition to, const LineList& piece, bool typed);
  // Typed, pasted or dropped text in place of the selection.
  void InsertFromUser(LineList piece, bool typed);
  void RemoveSelectionOr(TextPosition from, TextPosition to);
  void Apply(const TextEdit& edit, bool forward);
  void Edited();
  void CaretMoved();
  void TypeCharacters(const QString& text);
  void Backspace();
  bool MoveByKey(const QKeyEvent* event);

  // Movement: by character (a letter with its combining marks), by word, by line.
  TextPosition NextCharacter(TextPosition p) const;
  TextPosition PreviousCharacter(TextPosition p) const;
  TextPosition PreviousCodePoint(TextPosition p) const;
  TextPosition NextWord(TextPosition p) const;
  TextPosition PreviousWord(TextPosition p) const;
  TextPosition LineOffset(TextPosition p, qsizetype lines);
  void SelectWordAt(TextPosition p);

  QRect CaretRect() const { return CaretRectAt(caret_); }
  int LineHeight() const { return lineHeight_; }
  int VisibleLines() const;
  void EnsureCaretVisible() { ShowPosition(caret_); }
  void LayoutChanged();
  void UpdateScrollBars();
  void RestartBlink();
  void StartDrag();
  void SetPrimarySelection();
  void LeftPress(QPoint point, bool extend, qint64 time);
  void PasteSelectionAt(TextPosition at);

  QPalette::ColorGroup PaintGroup() const;
  int LineTop(const Paint& paint, qsizetype line) const;
  void PaintGuide(Paint& paint) const;
  void PaintLine(Paint& paint, qsizetype line) const;
  void PaintCharacters(Paint& paint, qsizetype line, qsizetype selectedFrom, qsizetype selectedTo) const;
  void PaintRun(Paint& paint, const Run& run, int baseline) const;
  void PaintCaret(Paint& paint) const;
  void PaintPreedit(Paint& paint) const;

  TextLines text_;
  EditHistory history_;
  std::unique_ptr<LineLayout> layout_;
  double widest_ = 0;  // the widest line, for the horizontal scroll bar
  int lineHeight_ = 0;
  int ascent_ = 0;
  double columnWidth_ = 0;  // one column of the fixed-pitch font

  TextPosition caret_;
  TextPosition anchor_;
  double goalX_ = -1;  // where Up and Down aim, kept over short lines; -1: the caret's x
  QString preedit_;    // what an input method is composing at the caret

  bool caretShown_ = true;
  QBasicTimer blink_;
  QBasicTimer autoScroll_;
  bool selecting_ = false;  // a mouse drag selects
  bool mayDrag_ = false;    // a press inside the selection, which may start a drag
  QPoint pressPoint_;
  QPoint lastMouse_;
  qint64 lastDoubleClick_ = INT64_MIN / 2;  // when; for the triple click that selects a line
  bool droppedHere_ = false;                // a drag of ours ended inside this widget
  TextPosition dropCaret_{-1, -1};
};

}  // namespace lumifold
