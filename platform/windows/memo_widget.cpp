// SPDX-License-Identifier: MIT
// The text area's text and its editing commands, and what keeps the caret blinking. The
// keys and input methods, the mouse and drags, the layout and the painting each have a
// file of their own (memo_*.cpp).
#include "platform/windows/memo_widget.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QScrollBar>
#include <QStyleHints>

#include "platform/windows/application.h"
#include "platform/windows/cp1252.h"
#include "platform/windows/text_transfer.h"
#include "platform/windows/window_font.h"

namespace lumifold {
namespace {

// Returns false at the first UTF-16 unit whose table entry is negative (-1, a character the code
// page lacks). A piece of empty lines returns true.
bool HoldsOnly(const LineList& piece, const std::array<std::int16_t, 0x10000>& codePage) {
  for (const QString& line : piece) {
    for (const QChar c : line) {
      if (codePage[c.unicode()] < 0) return false;
    }
  }
  return true;
}

// Tells a listening assistive technology that the text from `at` changed from `removed`
// to `inserted`; that the caret or the selection moved.
void AccessibleTextChanged(MemoWidget* memo, TextPosition at, const LineList& removed,
                           const LineList& inserted) {
  if (!QAccessible::isActive()) return;
  // Offsets are counted in the text before the change, from the start of the document, so the
  // listener can match `removed` against what it already holds.
  QAccessibleTextUpdateEvent event(memo, OffsetOf(memo->Lines(), at), Joined(removed), Joined(inserted));
  QAccessible::updateAccessibility(&event);
}

void AccessibleCaretMoved(MemoWidget* memo) {
  if (!QAccessible::isActive()) return;
  const TextLines& lines = memo->Lines();
  // With a selection, its ends are sent lowest first, whichever of anchor and caret is lower. The
  // caret's own offset is set separately so a selection made backwards keeps its caret side.
  if (memo->Anchor() != memo->Caret()) {
    QAccessibleTextSelectionEvent selection(memo, OffsetOf(lines, std::min(memo->Anchor(), memo->Caret())),
                                            OffsetOf(lines, std::max(memo->Anchor(), memo->Caret())));
    selection.setCursorPosition(OffsetOf(lines, memo->Caret()));
    QAccessible::updateAccessibility(&selection);
  } else {
    QAccessibleTextCursorEvent cursor(memo, OffsetOf(lines, memo->Caret()));
    QAccessible::updateAccessibility(&cursor);
  }
}

}  // namespace

MemoWidget::MemoWidget(QWidget* parent) : QAbstractScrollArea(parent) {
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  setFocusPolicy(Qt::StrongFocus);
  setAttribute(Qt::WA_InputMethodEnabled);
  setAcceptDrops(true);
  viewport()->setAcceptDrops(true);
  viewport()->setCursor(Qt::IBeamCursor);
  viewport()->setBackgroundRole(QPalette::Base);
  viewport()->setAutoFillBackground(true);
  // Fixed pitch, so that a table drawn with box characters lines up as on a DOS screen.
  QFont plain = TextFont();
  // changeEvent also strips kerning from any font set later, so the fixed columns hold.
  plain.setKerning(false);
  setFont(plain);
  LayoutChanged();
}

MemoWidget::~MemoWidget() = default;

void MemoWidget::SetLines(LineList lines) {
  // The whole text is copied only while a listener is active. Without one, a line of megabytes is
  // not copied twice for nothing.
  const bool listening = QAccessible::isActive();
  const LineList before = listening ? text_.Copy({}, text_.End()) : LineList();
  text_.SetLines(std::move(lines));
  if (listening) AccessibleTextChanged(this, {}, before, text_.Copy({}, text_.End()));
  // The history is cleared so that Undo cannot reach into a text that is no longer loaded.
  history_.Clear();
  caret_ = anchor_ = {};
  goalX_ = -1;
  preedit_.clear();
  LayoutChanged();
  verticalScrollBar()->setValue(0);
  horizontalScrollBar()->setValue(0);
  viewport()->update();
  // Called directly rather than through CaretMoved, and onUserEdit is not fired, because the
  // program set the text, not the user.
  if (onCaretMoved) onCaretMoved();
}

LineList MemoWidget::SelectedLines() const { return text_.Copy(SelectionStart(), SelectionEnd()); }

// ----- Editing

void MemoWidget::Replace(TextPosition from, TextPosition to, const LineList& piece, bool typed) {
  TextEdit edit;
  edit.at = from;
  // The caret and anchor before the edit are kept so Undo can restore the old selection, not just
  // the text.
  edit.caretBefore = caret_;
  edit.anchorBefore = anchor_;
  edit.typed = typed;
  if (from != to) edit.removed = text_.Remove(from, to);
  // The caret collapses at the end of what was inserted, so typing "ab" over a selection leaves
  // the caret just after "b".
  caret_ = anchor_ = text_.Insert(from, piece);
  edit.inserted = piece;
  AccessibleTextChanged(this, from, edit.removed, piece);
  history_.Record(std::move(edit));
  Edited();
}

void MemoWidget::InsertFromUser(LineList piece, bool typed) {
  // With no code page set, the CP1252 table decides. Once `utf8` is true the check is skipped for
  // good. It is set before the handler runs, so the handler sees it true.
  if (!utf8 && !HoldsOnly(piece, codePage ? *codePage : Cp1252ByteTable())) {
    utf8 = true;
    if (onBecameUtf8) Dispatch(onBecameUtf8);
  }
  Replace(SelectionStart(), SelectionEnd(), piece, typed);
}

void MemoWidget::RemoveSelectionOr(TextPosition from, TextPosition to) {
  if (HasSelection()) {
    from = SelectionStart();
    to = SelectionEnd();
  }
  // A piece of one empty line inserts nothing, so this only deletes. An empty range records no
  // edit at all.
  if (from != to) Replace(from, to, {QString()}, false);
}

void MemoWidget::Apply(const TextEdit& edit, bool forward) {
  // Redo (`forward`) takes out the text the edit removed, which Undo had put back, and inserts
  // what it inserted. Undo does the reverse. EndOf finds the end of `out` from `at` and the lines
  // of `out`.
  const LineList& out = forward ? edit.removed : edit.inserted;
  const LineList& in = forward ? edit.inserted : edit.removed;
  text_.Remove(edit.at, TextLines::EndOf(edit.at, out));
  const TextPosition end = text_.Insert(edit.at, in);
  AccessibleTextChanged(this, edit.at, out, in);
  // Redo leaves the caret collapsed after the new text. Undo restores both ends as they were
  // before the edit.
  caret_ = forward ? end : edit.caretBefore;
  anchor_ = forward ? end : edit.anchorBefore;
  Edited();
}

void MemoWidget::Edited() {
  goalX_ = -1;
  // The layout is refreshed before EnsureCaretVisible, so the scroll works from the new line
  // widths.
  LayoutChanged();
  EnsureCaretVisible();
  RestartBlink();
  viewport()->update();
  CaretMoved();
  if (onUserEdit) Dispatch(onUserEdit);
}

void MemoWidget::CaretMoved() {
  AccessibleCaretMoved(this);
  if (onCaretMoved) onCaretMoved();
}

void MemoWidget::TypeCharacters(const QString& text) { InsertFromUser(PieceFromText(text), true); }

// Backspace is a key typed: with nothing before the caret to take back, it still tells
// that the user edited.
void MemoWidget::Backspace() {
  const TextPosition from = PreviousCodePoint(caret_);
  // If the previous code point is the caret itself, the caret is at the very start and nothing is
  // removed.
  if (HasSelection() || from != caret_) return RemoveSelectionOr(from, caret_);
  if (onUserEdit) Dispatch(onUserEdit);
}

void MemoWidget::Undo() {
  if (history_.CanUndo()) Apply(history_.StepBack(), false);
}

void MemoWidget::Redo() {
  if (history_.CanRedo()) Apply(history_.StepForward(), true);
}

void MemoWidget::Copy() {
  // release() hands the mime data over to the clipboard.
  if (HasSelection()) QApplication::clipboard()->setMimeData(MimeDataFor(SelectedLines()).release());
}

void MemoWidget::Cut() {
  if (!HasSelection()) return;
  Copy();
  // Copy succeeded with a selection, so RemoveSelectionOr takes the selection. The caret pair is
  // never used.
  RemoveSelectionOr(caret_, caret_);
}

void MemoWidget::Paste() {
  const QMimeData* data = QApplication::clipboard()->mimeData();
  // The clipboard may hold no data, or no text.
  if (data && HoldsText(*data)) InsertFromUser(PieceFrom(*data), false);
}

void MemoWidget::SelectAll() {
  anchor_ = {};
  caret_ = text_.End();
  history_.EndTyping();
  SetPrimarySelection();
  viewport()->update();
  CaretMoved();
}

// ----- The caret's blink, the focus and the font

void MemoWidget::RestartBlink() {
  caretShown_ = true;
  const int flash = QGuiApplication::styleHints()->cursorFlashTime();
  if (hasFocus() && flash > 0) {
    // Each tick toggles the caret, so a full on-off cycle lasts the flash time: 1000 ms gives a
    // toggle every 500 ms. A zero flash time, or no focus, leaves the caret shown and still.
    blink_.start(flash / 2, this);
  } else {
    blink_.stop();
  }
}

void MemoWidget::focusInEvent(QFocusEvent* event) {
  QAbstractScrollArea::focusInEvent(event);
  RestartBlink();
  viewport()->update();
}

void MemoWidget::focusOutEvent(QFocusEvent* event) {
  QAbstractScrollArea::focusOutEvent(event);
  blink_.stop();
  viewport()->update();
}

void MemoWidget::timerEvent(QTimerEvent* event) {
  if (event->timerId() == blink_.timerId()) {
    caretShown_ = !caretShown_;
    // Only the caret's strip, widened by a pixel on each side, is repainted.
    viewport()->update(CaretRect().adjusted(-1, 0, 1, 0));
  } else if (event->timerId() == autoScroll_.timerId()) {
    // While a drag holds the mouse outside the text, each tick extends the selection toward the
    // last mouse point.
    MoveCaret(PositionAt(lastMouse_), true);
  } else {
    QAbstractScrollArea::timerEvent(event);
  }
}

void MemoWidget::changeEvent(QEvent* event) {
  QAbstractScrollArea::changeEvent(event);
  if (event->type() == QEvent::FontChange) {
    // setFont raises another FontChange. Returning here keeps the layout from being rebuilt twice;
    // the second pass, without kerning, does the rebuild.
    if (font().kerning()) {
      QFont plain = font();
      plain.setKerning(false);
      setFont(plain);  // comes back here
      return;
    }
    // The layout and the cached widths depend on the font, so they are rebuilt.
    layout_.reset();
    text_.ForgetMeasures();
    LayoutChanged();
  }
  viewport()->update();
}

}  // namespace lumifold
