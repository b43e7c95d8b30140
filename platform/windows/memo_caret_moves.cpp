// SPDX-License-Identifier: MIT
// Where the caret goes: by character (a letter with its combining marks), by word, by line.
#include <QScrollBar>
#include <QTextBoundaryFinder>
#include <algorithm>

#include "platform/windows/memo_stretch.h"
#include "platform/windows/memo_widget.h"

namespace lumifold {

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

}  // namespace lumifold
