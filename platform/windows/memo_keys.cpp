// SPDX-License-Identifier: MIT
// The keys and the input methods: what is typed, the editing keys and the keys that move.
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QScrollBar>
#include <algorithm>

#include "platform/windows/memo_stretch.h"
#include "platform/windows/memo_widget.h"
#include "platform/windows/text_transfer.h"

namespace lumifold {
namespace {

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

// Alt with a character is the window's mnemonic, when it has one; AltGr, which Windows
// reports as Ctrl+Alt, still types.
bool IsMnemonic(const QKeyEvent* event) {
  return (event->modifiers() & Qt::AltModifier) && !(event->modifiers() & Qt::ControlModifier);
}

}  // namespace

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
      return text_.Copy(from, std::min(SelectionEnd(), text_.Clamp({from.line, from.column + kMemoContext})))
          .front();
    }
    default: return QAbstractScrollArea::inputMethodQuery(query);
  }
}

}  // namespace lumifold
