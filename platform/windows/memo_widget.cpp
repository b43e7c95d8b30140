// SPDX-License-Identifier: MIT
#include "platform/windows/memo_widget.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDrag>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QScrollBar>
#include <QStyleHints>
#include <QTextBoundaryFinder>
#include <algorithm>
#include <cmath>

#include "platform/windows/application.h"
#include "platform/windows/cp1252.h"
#include "platform/windows/text_transfer.h"
#include "platform/windows/window_font.h"

namespace lumifold {
namespace {

constexpr int kMargin = 4;        // around the text, as in Qt's text widgets
constexpr int kTabColumns = 8;    // a tab moves to the next multiple of 8, as on a DOS screen
constexpr int kGuideColumn = 80;  // the width of a DOS screen
// Character and word boundaries are looked for this far around a place, so that a move in
// a line of megabytes reads a few hundred characters of it.
constexpr qsizetype kContext = 256;

// The keys that move the caret, and with Shift extend the selection.
struct MoveKey {
  QKeySequence::StandardKey move;
  QKeySequence::StandardKey select;
  enum Kind {
    kPrevious,
    kNext,
    kPreviousWord,
    kNextWord,
    kUp,
    kDown,
    kPageUp,
    kPageDown,
    kHome,
    kEnd,
    kTop,
    kBottom
  } kind;
};
constexpr MoveKey kMoveKeys[] = {
    {QKeySequence::MoveToPreviousChar, QKeySequence::SelectPreviousChar, MoveKey::kPrevious},
    {QKeySequence::MoveToNextChar, QKeySequence::SelectNextChar, MoveKey::kNext},
    {QKeySequence::MoveToPreviousWord, QKeySequence::SelectPreviousWord, MoveKey::kPreviousWord},
    {QKeySequence::MoveToNextWord, QKeySequence::SelectNextWord, MoveKey::kNextWord},
    {QKeySequence::MoveToPreviousLine, QKeySequence::SelectPreviousLine, MoveKey::kUp},
    {QKeySequence::MoveToNextLine, QKeySequence::SelectNextLine, MoveKey::kDown},
    {QKeySequence::MoveToPreviousPage, QKeySequence::SelectPreviousPage, MoveKey::kPageUp},
    {QKeySequence::MoveToNextPage, QKeySequence::SelectNextPage, MoveKey::kPageDown},
    {QKeySequence::MoveToStartOfLine, QKeySequence::SelectStartOfLine, MoveKey::kHome},
    {QKeySequence::MoveToEndOfLine, QKeySequence::SelectEndOfLine, MoveKey::kEnd},
    {QKeySequence::MoveToStartOfBlock, QKeySequence::SelectStartOfBlock, MoveKey::kHome},
    {QKeySequence::MoveToEndOfBlock, QKeySequence::SelectEndOfBlock, MoveKey::kEnd},
    {QKeySequence::MoveToStartOfDocument, QKeySequence::SelectStartOfDocument, MoveKey::kTop},
    {QKeySequence::MoveToEndOfDocument, QKeySequence::SelectEndOfDocument, MoveKey::kBottom},
};

constexpr QKeySequence::StandardKey kEditKeys[] = {
    QKeySequence::Undo,
    QKeySequence::Redo,
    QKeySequence::Cut,
    QKeySequence::Copy,
    QKeySequence::Paste,
    QKeySequence::SelectAll,
    QKeySequence::Delete,
    QKeySequence::DeleteStartOfWord,
    QKeySequence::DeleteEndOfWord,
    QKeySequence::InsertParagraphSeparator,
    QKeySequence::InsertLineSeparator,
};

// Text that a key gives to be typed, as Qt's own text widgets take it.
bool IsTextInput(const QKeyEvent* event) {
  const QString text = event->text();
  if (text.isEmpty()) return false;
  const QChar c = text[0];
  if (c.category() == QChar::Other_Format) return true;
  const auto modifiers = event->modifiers() & ~Qt::KeypadModifier;
  if (modifiers == Qt::ControlModifier || modifiers == (Qt::ShiftModifier | Qt::ControlModifier))
    return false;
  return c.isPrint() || c.category() == QChar::Other_PrivateUse || c == u'\t' ||
         (c.isHighSurrogate() && text.size() > 1 && text[1].isLowSurrogate());
}

bool HandlesKey(const QKeyEvent* event) {
  if (IsTextInput(event) || event->key() == Qt::Key_Backspace) return true;
  for (const auto key : kEditKeys) {
    if (event->matches(key)) return true;
  }
  for (const MoveKey& m : kMoveKeys) {
    if (event->matches(m.move) || event->matches(m.select)) return true;
  }
  return false;
}

bool HoldsOnly(const LineList& piece, const std::array<std::int16_t, 0x10000>& codePage) {
  for (const QString& line : piece) {
    for (const QChar c : line) {
      if (codePage[c.unicode()] < 0) return false;
    }
  }
  return true;
}

// A stretch of a line around a column, for the boundary finders.
struct Stretch {
  QString text;
  qsizetype offset;
};
Stretch Around(const QString& line, qsizetype column) {
  const qsizetype from = std::max<qsizetype>(0, column - kContext);
  const qsizetype to = std::min(line.size(), column + kContext);
  return {line.sliced(from, to - from), from};
}

// Tells a listening assistive technology that the text from `at` changed from `removed`
// to `inserted`; that the caret or the selection moved.
void AccessibleTextChanged(MemoWidget* memo, TextPosition at, const LineList& removed,
                           const LineList& inserted) {
  if (!QAccessible::isActive()) return;
  QAccessibleTextUpdateEvent event(memo, OffsetOf(memo->Lines(), at), Joined(removed), Joined(inserted));
  QAccessible::updateAccessibility(&event);
}

void AccessibleCaretMoved(MemoWidget* memo) {
  if (!QAccessible::isActive()) return;
  const TextLines& lines = memo->Lines();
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
  plain.setKerning(false);
  setFont(plain);
  LayoutChanged();
}

MemoWidget::~MemoWidget() = default;

void MemoWidget::SetLines(LineList lines) {
  const bool listening = QAccessible::isActive();
  const LineList before = listening ? text_.Copy({}, text_.End()) : LineList();
  text_.SetLines(std::move(lines));
  if (listening) AccessibleTextChanged(this, {}, before, text_.Copy({}, text_.End()));
  history_.Clear();
  caret_ = anchor_ = {};
  goalX_ = -1;
  preedit_.clear();
  LayoutChanged();
  verticalScrollBar()->setValue(0);
  horizontalScrollBar()->setValue(0);
  viewport()->update();
  if (onCaretMoved) onCaretMoved();
}

LineList MemoWidget::SelectedLines() const { return text_.Copy(SelectionStart(), SelectionEnd()); }

// ----- Editing

void MemoWidget::Replace(TextPosition from, TextPosition to, const LineList& piece, bool typed) {
  TextEdit edit;
  edit.at = from;
  edit.caretBefore = caret_;
  edit.anchorBefore = anchor_;
  edit.typed = typed;
  if (from != to) edit.removed = text_.Remove(from, to);
  caret_ = anchor_ = text_.Insert(from, piece);
  edit.inserted = piece;
  AccessibleTextChanged(this, from, edit.removed, piece);
  history_.Record(std::move(edit));
  Edited();
}

void MemoWidget::InsertFromUser(LineList piece, bool typed) {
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
  if (from != to) Replace(from, to, {QString()}, false);
}

void MemoWidget::Apply(const TextEdit& edit, bool forward) {
  const LineList& out = forward ? edit.removed : edit.inserted;
  const LineList& in = forward ? edit.inserted : edit.removed;
  text_.Remove(edit.at, TextLines::EndOf(edit.at, out));
  const TextPosition end = text_.Insert(edit.at, in);
  AccessibleTextChanged(this, edit.at, out, in);
  caret_ = forward ? end : edit.caretBefore;
  anchor_ = forward ? end : edit.anchorBefore;
  Edited();
}

void MemoWidget::Edited() {
  goalX_ = -1;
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

void MemoWidget::TypeCharacters(const QString& text) {
  InsertFromUser(PieceFromText(text), true);
}

// Backspace is a key typed: with nothing before the caret to take back, it still tells
// that the user edited.
void MemoWidget::Backspace() {
  const TextPosition from = PreviousCodePoint(caret_);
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
  if (HasSelection()) QApplication::clipboard()->setMimeData(MimeDataFor(SelectedLines()).release());
}

void MemoWidget::Cut() {
  if (!HasSelection()) return;
  Copy();
  RemoveSelectionOr(caret_, caret_);
}

void MemoWidget::Paste() {
  const QMimeData* data = QApplication::clipboard()->mimeData();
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

// ----- Moving

void MemoWidget::MoveCaret(TextPosition to, bool select) {
  caret_ = text_.Clamp(to);
  if (!select) anchor_ = caret_;
  history_.EndTyping();
  EnsureCaretVisible();
  RestartBlink();
  viewport()->update();
  CaretMoved();
}

TextPosition MemoWidget::NextCharacter(TextPosition p) const {
  const QString& line = text_.Line(p.line);
  if (p.column >= line.size()) return p.line + 1 < text_.LineCount() ? TextPosition{p.line + 1, 0} : p;
  const Stretch around = Around(line, p.column);
  QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, around.text);
  finder.setPosition(p.column - around.offset);
  const qsizetype next = finder.toNextBoundary();
  return {p.line, next < 0 ? p.column + 1 : around.offset + next};
}

TextPosition MemoWidget::PreviousCharacter(TextPosition p) const {
  if (p.column == 0) return p.line > 0 ? TextPosition{p.line - 1, text_.Line(p.line - 1).size()} : p;
  const Stretch around = Around(text_.Line(p.line), p.column);
  QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, around.text);
  finder.setPosition(p.column - around.offset);
  const qsizetype previous = finder.toPreviousBoundary();
  return {p.line, previous < 0 ? p.column - 1 : around.offset + previous};
}

// Backspace takes one character back, a combining mark on its own, as Qt's widgets do.
TextPosition MemoWidget::PreviousCodePoint(TextPosition p) const {
  if (p.column == 0) return PreviousCharacter(p);
  const QString& line = text_.Line(p.line);
  const bool pair =
      p.column >= 2 && line[p.column - 1].isLowSurrogate() && line[p.column - 2].isHighSurrogate();
  return {p.line, p.column - (pair ? 2 : 1)};
}

TextPosition MemoWidget::NextWord(TextPosition p) const {
  const QString& line = text_.Line(p.line);
  if (p.column >= line.size()) return NextCharacter(p);
  const Stretch around = Around(line, p.column);
  QTextBoundaryFinder finder(QTextBoundaryFinder::Word, around.text);
  finder.setPosition(p.column - around.offset);
  for (qsizetype next; (next = finder.toNextBoundary()) >= 0;) {
    if (finder.boundaryReasons() & QTextBoundaryFinder::StartOfItem) return {p.line, around.offset + next};
  }
  return {p.line, around.offset + around.text.size()};
}

TextPosition MemoWidget::PreviousWord(TextPosition p) const {
  if (p.column == 0) return PreviousCharacter(p);
  const Stretch around = Around(text_.Line(p.line), p.column);
  QTextBoundaryFinder finder(QTextBoundaryFinder::Word, around.text);
  finder.setPosition(p.column - around.offset);
  for (qsizetype previous; (previous = finder.toPreviousBoundary()) >= 0;) {
    if (finder.boundaryReasons() & QTextBoundaryFinder::StartOfItem)
      return {p.line, around.offset + previous};
  }
  return {p.line, around.offset};
}

TextPosition MemoWidget::LineOffset(TextPosition p, qsizetype lines) {
  if (goalX_ < 0) goalX_ = layout_->X(text_, p);
  const qsizetype line = std::clamp<qsizetype>(p.line + lines, 0, text_.LineCount() - 1);
  return {line, layout_->ColumnNearest(text_, line, goalX_)};
}

void MemoWidget::SelectWordAt(TextPosition p) {
  const Stretch around = Around(text_.Line(p.line), p.column);
  QTextBoundaryFinder finder(QTextBoundaryFinder::Word, around.text);
  finder.setPosition(p.column - around.offset);
  const qsizetype start = finder.isAtBoundary() && finder.boundaryReasons() & QTextBoundaryFinder::StartOfItem
                              ? finder.position()
                              : finder.toPreviousBoundary();
  finder.setPosition(p.column - around.offset);
  const qsizetype end = finder.toNextBoundary();
  anchor_ = {p.line, around.offset + std::max<qsizetype>(start, 0)};
  caret_ = {p.line, end < 0 ? p.column : around.offset + end};
  history_.EndTyping();
  SetPrimarySelection();
  viewport()->update();
  CaretMoved();
}

bool MemoWidget::MoveByKey(const QKeyEvent* event) {
  for (const MoveKey& key : kMoveKeys) {
    const bool select = event->matches(key.select);
    if (!select && !event->matches(key.move)) continue;
    TextPosition to = caret_;
    switch (key.kind) {
      case MoveKey::kPrevious:
        to = HasSelection() && !select ? SelectionStart() : PreviousCharacter(caret_);
        break;
      case MoveKey::kNext: to = HasSelection() && !select ? SelectionEnd() : NextCharacter(caret_); break;
      case MoveKey::kPreviousWord: to = PreviousWord(caret_); break;
      case MoveKey::kNextWord: to = NextWord(caret_); break;
      case MoveKey::kUp: to = LineOffset(caret_, -1); break;
      case MoveKey::kDown: to = LineOffset(caret_, 1); break;
      case MoveKey::kPageUp:
      case MoveKey::kPageDown: {
        const int page = key.kind == MoveKey::kPageUp ? -VisibleLines() : VisibleLines();
        to = LineOffset(caret_, page);
        verticalScrollBar()->setValue(verticalScrollBar()->value() + page);
        break;
      }
      case MoveKey::kHome: to = {caret_.line, 0}; break;
      case MoveKey::kEnd: to = {caret_.line, text_.Line(caret_.line).size()}; break;
      case MoveKey::kTop: to = {}; break;
      case MoveKey::kBottom: to = text_.End(); break;
    }
    const bool vertical = key.kind == MoveKey::kUp || key.kind == MoveKey::kDown ||
                          key.kind == MoveKey::kPageUp || key.kind == MoveKey::kPageDown;
    MoveCaret(to, select);
    if (!vertical) goalX_ = -1;  // Up and Down aim at the x they started from
    if (select) SetPrimarySelection();
    return true;
  }
  return false;
}

// ----- Keys and input methods

namespace {

// Alt with a character is the window's mnemonic, when it has one; AltGr, which Windows
// reports as Ctrl+Alt, still types.
bool IsMnemonic(const QKeyEvent* event) {
  return (event->modifiers() & Qt::AltModifier) && !(event->modifiers() & Qt::ControlModifier);
}

}  // namespace

bool MemoWidget::event(QEvent* event) {
  // Tab types a tab, which a DOS text needs; Ctrl+Tab, Ctrl+Shift+Tab and Shift+Tab move
  // the focus on, as in other editors.
  if (event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    const auto modifiers = key->modifiers() & ~Qt::KeypadModifier;
    if (key->key() == Qt::Key_Tab && modifiers == Qt::NoModifier) {
      if (isEnabled()) TypeCharacters(QStringLiteral("\t"));
      return true;
    }
    if ((key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) && (modifiers & Qt::ControlModifier)) {
      focusNextPrevChild(key->key() == Qt::Key_Tab && !(modifiers & Qt::ShiftModifier));
      return true;
    }
  }
  // Keys the text area uses are its own, whatever shortcut the window may give them.
  if (event->type() == QEvent::ShortcutOverride && HandlesKey(static_cast<QKeyEvent*>(event)) &&
      !IsMnemonic(static_cast<QKeyEvent*>(event))) {
    event->accept();
    return true;
  }
  return QAbstractScrollArea::event(event);
}

void MemoWidget::keyPressEvent(QKeyEvent* event) {
  if (event->matches(QKeySequence::Undo)) return Undo();
  if (event->matches(QKeySequence::Redo)) return Redo();
  if (event->matches(QKeySequence::Cut)) return Cut();
  if (event->matches(QKeySequence::Copy)) return Copy();
  if (event->matches(QKeySequence::Paste)) return Paste();
  if (event->matches(QKeySequence::SelectAll)) return SelectAll();
  if (MoveByKey(event)) return;
  if (event->matches(QKeySequence::DeleteStartOfWord)) return RemoveSelectionOr(PreviousWord(caret_), caret_);
  if (event->matches(QKeySequence::DeleteEndOfWord)) return RemoveSelectionOr(caret_, NextWord(caret_));
  if (event->matches(QKeySequence::Delete)) return RemoveSelectionOr(caret_, NextCharacter(caret_));
  if (event->key() == Qt::Key_Backspace) return Backspace();
  // Shift+Enter too starts a line: the document has one kind of line end.
  if (event->matches(QKeySequence::InsertParagraphSeparator) ||
      event->matches(QKeySequence::InsertLineSeparator)) {
    return InsertFromUser({QString(), QString()}, true);
  }
  if (IsTextInput(event)) return TypeCharacters(event->text());
  event->ignore();
}

void MemoWidget::inputMethodEvent(QInputMethodEvent* event) {
  const QString commit = event->commitString();
  if (!commit.isEmpty() || event->replacementLength() > 0) {
    if (event->replacementLength() > 0 && !HasSelection()) {
      const qsizetype from =
          std::clamp<qsizetype>(caret_.column + event->replacementStart(), 0, text_.Line(caret_.line).size());
      anchor_ = {caret_.line, from};
      caret_ = text_.Clamp({caret_.line, from + event->replacementLength()});
    }
    if (commit.isEmpty()) {
      RemoveSelectionOr(caret_, caret_);
    } else {
      TypeCharacters(commit);
    }
  }
  preedit_ = event->preeditString();
  viewport()->update();
  event->accept();
}

QVariant MemoWidget::inputMethodQuery(Qt::InputMethodQuery query) const {
  const Stretch around = Around(text_.Line(caret_.line), caret_.column);
  switch (query) {
    case Qt::ImEnabled: return isEnabled();
    case Qt::ImCursorRectangle: return CaretRect().translated(viewport()->pos());
    case Qt::ImFont: return font();
    case Qt::ImHints: return static_cast<int>(Qt::ImhMultiLine);
    case Qt::ImSurroundingText: return around.text;
    case Qt::ImCursorPosition: return static_cast<int>(caret_.column - around.offset);
    case Qt::ImAnchorPosition:
      return static_cast<int>(std::clamp(anchor_.line == caret_.line ? anchor_.column : caret_.column,
                                         around.offset, around.offset + around.text.size()) -
                              around.offset);
    case Qt::ImCurrentSelection: {
      const TextPosition from = SelectionStart();
      return text_.Copy(from, std::min(SelectionEnd(), text_.Clamp({from.line, from.column + kContext})))
          .front();
    }
    default: return QAbstractScrollArea::inputMethodQuery(query);
  }
}

// ----- Showing

int MemoWidget::VisibleLines() const { return std::max(1, (viewport()->height() - kMargin) / LineHeight()); }

QRect MemoWidget::CaretRectAt(TextPosition p) const {
  p = text_.Clamp(p);
  const int x =
      kMargin + static_cast<int>(std::lround(layout_->X(text_, p))) - horizontalScrollBar()->value();
  const int y = kMargin + static_cast<int>(p.line - verticalScrollBar()->value()) * LineHeight();
  return {x, y, 1, LineHeight()};
}

TextPosition MemoWidget::PositionAt(QPoint point) const {
  const int row = static_cast<int>(std::floor(static_cast<double>(point.y() - kMargin) / LineHeight()));
  const qsizetype line = std::clamp<qsizetype>(verticalScrollBar()->value() + row, 0, text_.LineCount() - 1);
  const double x = point.x() - kMargin + horizontalScrollBar()->value();
  return {line, layout_->ColumnNearest(text_, line, x)};
}

void MemoWidget::ShowPosition(TextPosition p) {
  p = text_.Clamp(p);
  QScrollBar* lines = verticalScrollBar();
  if (p.line < lines->value()) {
    lines->setValue(static_cast<int>(p.line));
  } else if (p.line >= lines->value() + VisibleLines()) {
    lines->setValue(static_cast<int>(p.line) - VisibleLines() + 1);
  }
  // A place out of view sideways comes to the middle, as in Qt's text widgets.
  QScrollBar* columns = horizontalScrollBar();
  const double x = layout_->X(text_, p);
  const int left = columns->value();
  if (x < left || x > left + viewport()->width() - 2 * kMargin - 1) {
    columns->setValue(static_cast<int>(std::lround(x)) - viewport()->width() / 2);
  }
}

QSize MemoWidget::sizeHint() const {
  const int columns = static_cast<int>(std::ceil(kGuideColumn * columnWidth_)) + 2 * kMargin + 1;
  return {columns + verticalScrollBar()->sizeHint().width() + 2 * frameWidth(),
          QAbstractScrollArea::sizeHint().height()};
}

void MemoWidget::LayoutChanged() {
  if (!layout_) {
    const QFontMetricsF metrics(font());
    columnWidth_ = metrics.horizontalAdvance(QLatin1Char(' '));
    layout_ = std::make_unique<LineLayout>(font(), kTabColumns * columnWidth_);
    lineHeight_ = std::max(1, static_cast<int>(std::ceil(metrics.lineSpacing())));
    ascent_ = static_cast<int>(std::ceil(metrics.ascent()));
  }
  widest_ = 0;
  for (qsizetype line = 0; line < text_.LineCount(); ++line)
    widest_ = std::max(widest_, layout_->Width(text_, line));
  UpdateScrollBars();
}

void MemoWidget::UpdateScrollBars() {
  QScrollBar* lines = verticalScrollBar();
  lines->setRange(0, std::max(0, static_cast<int>(text_.LineCount()) - VisibleLines()));
  lines->setPageStep(VisibleLines());
  lines->setSingleStep(1);
  QScrollBar* columns = horizontalScrollBar();
  const double content = std::min(widest_ + 2 * kMargin + 1, static_cast<double>(INT_MAX / 2));
  columns->setRange(0, std::max(0, static_cast<int>(std::ceil(content)) - viewport()->width()));
  columns->setPageStep(viewport()->width());
  columns->setSingleStep(20);
}

void MemoWidget::paintEvent(QPaintEvent* event) {
  QPainter painter(viewport());
  painter.setFont(font());
  const QPalette::ColorGroup group = !isEnabled()       ? QPalette::Disabled
                                     : isActiveWindow() ? QPalette::Active
                                                        : QPalette::Inactive;
  const QColor ink = palette().color(group, QPalette::Text);
  const QColor highlight = palette().color(group, QPalette::Highlight);
  const QColor highlightedInk = palette().color(group, QPalette::HighlightedText);
  const qsizetype first = verticalScrollBar()->value();
  // The part of the lines in view, in the lines' own x.
  const double left = horizontalScrollBar()->value();
  const double right = left + viewport()->width();
  const auto screenX = [&](double x) { return kMargin + x - left; };
  const TextPosition from = SelectionStart(), to = SelectionEnd();
  const double lineEndWidth = layout_->Advance(QStringLiteral(" "), 0, 0);
  // A faint guide where a DOS screen's line ends.
  QColor guide = ink;
  guide.setAlphaF(0.15f);
  painter.fillRect(
      QRectF(screenX(kGuideColumn * columnWidth_), event->rect().top(), 1, event->rect().height()), guide);

  for (qsizetype line = first; line < text_.LineCount(); ++line) {
    const int y = kMargin + static_cast<int>(line - first) * LineHeight();
    if (y > event->rect().bottom()) break;
    if (y + LineHeight() < event->rect().top()) continue;
    const QString& s = text_.Line(line);
    // Combining marks piled on a letter stay in its row rather than cover the rows above.
    painter.setClipRect(QRect(0, y, viewport()->width(), LineHeight()));
    const bool selectedLine = HasSelection() && line >= from.line && line <= to.line;
    const qsizetype selectedFrom = !selectedLine ? -1 : line == from.line ? from.column : 0;
    const qsizetype selectedTo = !selectedLine ? -1 : line == to.line ? to.column : s.size();
    if (selectedLine) {
      const double a = layout_->X(text_, {line, selectedFrom});
      const double b = layout_->X(text_, {line, selectedTo}) + (line != to.line ? lineEndWidth : 0);
      painter.fillRect(QRectF(screenX(a), y, b - a, LineHeight()), highlight);
    }
    // The characters in view, drawn in runs: a run ends at a tab and where the selection
    // starts or ends.
    double x = 0;
    qsizetype i = layout_->ColumnUnder(text_, line, left - kMargin, x);
    QString run;
    double runX = x;
    bool runSelected = false;
    const auto flush = [&] {
      if (run.isEmpty()) return;
      painter.setPen(runSelected ? highlightedInk : ink);
      painter.drawText(QPointF(screenX(runX), y + ascent_), run);
      run.clear();
    };
    for (; i < s.size(); ++i) {
      const double advance = layout_->Advance(s, i, x);
      if (x > right && advance > 0) break;
      const bool selected = i >= selectedFrom && i < selectedTo;
      const char16_t c = s[i].unicode();
      if (selected != runSelected || c == u'\t') {
        flush();
        runSelected = selected;
      }
      if (run.isEmpty()) runX = x;
      x += advance;
      if (c == u'\t') continue;
      const bool lone = QChar::isSurrogate(c) && advance > 0 &&
                        !(QChar::isHighSurrogate(c) && i + 1 < s.size() && s[i + 1].isLowSurrogate());
      const char16_t loneShown =
          IsStrayByteUnit(c) ? StrayByteShown(c) : char16_t(QChar::ReplacementCharacter);
      run += QChar(lone ? loneShown : ShownChar(c));
    }
    flush();
  }
  painter.setClipping(false);

  const auto drawCaret = [&](TextPosition at) {
    const int x = static_cast<int>(std::lround(screenX(layout_->X(text_, at))));
    painter.fillRect(QRect(x, kMargin + static_cast<int>(at.line - first) * LineHeight(), 1, LineHeight()),
                     ink);
  };
  if (!preedit_.isEmpty()) {
    const QRect at = CaretRect();
    QFont underlined = font();
    underlined.setUnderline(true);
    painter.setFont(underlined);
    const QRectF box(at.left(), at.top(), QFontMetricsF(underlined).horizontalAdvance(preedit_),
                     LineHeight());
    painter.fillRect(box, palette().color(group, QPalette::Base));
    painter.setPen(ink);
    painter.drawText(QPointF(at.left(), at.top() + ascent_), preedit_);
  } else if (hasFocus() && caretShown_ && isEnabled()) {
    drawCaret(caret_);
  }
  if (dropCaret_.line >= 0) drawCaret(dropCaret_);
}

void MemoWidget::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  UpdateScrollBars();
}

void MemoWidget::scrollContentsBy(int, int) { viewport()->update(); }

void MemoWidget::RestartBlink() {
  caretShown_ = true;
  const int flash = QGuiApplication::styleHints()->cursorFlashTime();
  if (hasFocus() && flash > 0) {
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
    viewport()->update(CaretRect().adjusted(-1, 0, 1, 0));
  } else if (event->timerId() == autoScroll_.timerId()) {
    MoveCaret(PositionAt(lastMouse_), true);
  } else {
    QAbstractScrollArea::timerEvent(event);
  }
}

void MemoWidget::changeEvent(QEvent* event) {
  QAbstractScrollArea::changeEvent(event);
  if (event->type() == QEvent::FontChange) {
    if (font().kerning()) {
      QFont plain = font();
      plain.setKerning(false);
      setFont(plain);  // comes back here
      return;
    }
    layout_.reset();
    text_.ForgetMeasures();
    LayoutChanged();
  }
  viewport()->update();
}

// ----- Mouse, clipboard, drag and drop

void MemoWidget::SetPrimarySelection() {
  QClipboard* clipboard = QApplication::clipboard();
  if (HasSelection() && clipboard->supportsSelection()) {
    clipboard->setMimeData(MimeDataFor(SelectedLines()).release(), QClipboard::Selection);
  }
}

void MemoWidget::mousePressEvent(QMouseEvent* event) {
  const QPoint point = event->position().toPoint();
  const TextPosition at = PositionAt(point);
  if (event->button() == Qt::LeftButton) {
    const bool extend = event->modifiers() & Qt::ShiftModifier;
    if (static_cast<qint64>(event->timestamp()) - lastDoubleClick_ <
        QGuiApplication::styleHints()->mouseDoubleClickInterval()) {
      anchor_ = {at.line, 0};  // a third click selects the line
      MoveCaret(at.line + 1 < text_.LineCount() ? TextPosition{at.line + 1, 0}
                                                : TextPosition{at.line, text_.Line(at.line).size()},
                true);
      SetPrimarySelection();
      return;
    }
    if (HasSelection() && !extend && at >= SelectionStart() && at < SelectionEnd()) {
      mayDrag_ = true;
      pressPoint_ = point;
      return;
    }
    MoveCaret(at, extend);
    goalX_ = -1;
    selecting_ = true;
  } else if (event->button() == Qt::MiddleButton && QApplication::clipboard()->supportsSelection()) {
    const QMimeData* data = QApplication::clipboard()->mimeData(QClipboard::Selection);
    if (data && HoldsText(*data) && isEnabled()) {
      MoveCaret(at);
      InsertFromUser(PieceFrom(*data), false);
    }
  }
}

void MemoWidget::mouseMoveEvent(QMouseEvent* event) {
  lastMouse_ = event->position().toPoint();
  if (mayDrag_ && (lastMouse_ - pressPoint_).manhattanLength() >= QApplication::startDragDistance()) {
    mayDrag_ = false;
    StartDrag();
    return;
  }
  if (!selecting_) return;
  MoveCaret(PositionAt(lastMouse_), true);
  if (viewport()->rect().contains(lastMouse_)) {
    autoScroll_.stop();
  } else {
    autoScroll_.start(50, this);
  }
}

void MemoWidget::mouseReleaseEvent(QMouseEvent* event) {
  if (mayDrag_) MoveCaret(PositionAt(event->position().toPoint()));
  mayDrag_ = false;
  if (selecting_) SetPrimarySelection();
  selecting_ = false;
  autoScroll_.stop();
}

void MemoWidget::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  SelectWordAt(PositionAt(event->position().toPoint()));
  lastDoubleClick_ = static_cast<qint64>(event->timestamp());
}

void MemoWidget::contextMenuEvent(QContextMenuEvent* event) {
  QMenu menu(this);
  const QMimeData* clipboard = QApplication::clipboard()->mimeData();
  const auto add = [&](const QString& text, QKeySequence::StandardKey key, bool enabled,
                       void (MemoWidget::*command)()) {
    QAction* action = menu.addAction(text, this, [this, command] { (this->*command)(); });
    action->setShortcut(key);
    action->setEnabled(enabled && isEnabled());
  };
  add(tr("&Undo"), QKeySequence::Undo, history_.CanUndo(), &MemoWidget::Undo);
  add(tr("&Redo"), QKeySequence::Redo, history_.CanRedo(), &MemoWidget::Redo);
  menu.addSeparator();
  add(tr("Cu&t"), QKeySequence::Cut, HasSelection(), &MemoWidget::Cut);
  add(tr("&Copy"), QKeySequence::Copy, HasSelection(), &MemoWidget::Copy);
  add(tr("&Paste"), QKeySequence::Paste, clipboard && HoldsText(*clipboard), &MemoWidget::Paste);
  QAction* remove = menu.addAction(tr("Delete"), this, [this] { RemoveSelectionOr(caret_, caret_); });
  remove->setEnabled(HasSelection() && isEnabled());
  menu.addSeparator();
  add(tr("Select All"), QKeySequence::SelectAll, true, &MemoWidget::SelectAll);
  menu.exec(event->globalPos());
}

void MemoWidget::StartDrag() {
  auto* drag = new QDrag(this);
  drag->setMimeData(MimeDataFor(SelectedLines()).release());
  droppedHere_ = false;
  const Qt::DropAction action = drag->exec(Qt::CopyAction | Qt::MoveAction, Qt::MoveAction);
  // A move into another program takes the text out of this one.
  if (action == Qt::MoveAction && !droppedHere_) RemoveSelectionOr(caret_, caret_);
}

void MemoWidget::dragEnterEvent(QDragEnterEvent* event) {
  if (event->mimeData() && HoldsText(*event->mimeData())) {
    event->acceptProposedAction();
  } else {
    event->ignore();
  }
}

void MemoWidget::dragMoveEvent(QDragMoveEvent* event) {
  dropCaret_ = PositionAt(event->position().toPoint());
  viewport()->update();
  if (event->source() == this && !(event->modifiers() & Qt::ControlModifier)) {
    event->setDropAction(Qt::MoveAction);
    event->accept();
  } else {
    event->acceptProposedAction();
  }
}

void MemoWidget::dragLeaveEvent(QDragLeaveEvent*) {
  dropCaret_ = {-1, -1};
  viewport()->update();
}

void MemoWidget::dropEvent(QDropEvent* event) {
  dropCaret_ = {-1, -1};
  TextPosition at = PositionAt(event->position().toPoint());
  const LineList piece = PieceFrom(*event->mimeData());
  if (event->source() == this && event->dropAction() == Qt::MoveAction) {
    droppedHere_ = true;
    const TextPosition from = SelectionStart(), to = SelectionEnd();
    if (at >= from && at <= to) {
      event->accept();
      viewport()->update();
      return;
    }
    // The text moves: it goes out first, and the place after it moves up with the rest.
    if (at > to)
      at = at.line == to.line ? TextPosition{from.line, from.column + at.column - to.column}
                              : TextPosition{at.line - (to.line - from.line), at.column};
    Replace(from, to, {QString()}, false);
  }
  MoveCaret(at);
  InsertFromUser(piece, false);
  anchor_ = at;
  viewport()->update();
  event->accept();
}

}  // namespace lumifold
