// SPDX-License-Identifier: MIT
// The mouse: the caret, the selection by dragging, the X11 selection's paste with the
// middle button and the context menu; and text dragged out of and dropped into the area.
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDrag>
#include <QMenu>
#include <QMimeData>
#include <QStyleHints>

#include "platform/windows/memo_widget.h"
#include "platform/windows/text_transfer.h"

namespace lumifold {

void MemoWidget::SetPrimarySelection() {
  QClipboard* clipboard = QApplication::clipboard();
  if (HasSelection() && clipboard->supportsSelection()) {
    clipboard->setMimeData(MimeDataFor(SelectedLines()).release(), QClipboard::Selection);
  }
}

void MemoWidget::mousePressEvent(QMouseEvent* event) {
  const QPoint point = event->position().toPoint();
  if (event->button() == Qt::LeftButton) {
    LeftPress(point, event->modifiers() & Qt::ShiftModifier, static_cast<qint64>(event->timestamp()));
  } else if (event->button() == Qt::MiddleButton) {
    PasteSelectionAt(PositionAt(point));
  }
}

// A press sets the caret, Shift extends the selection; a third click selects the line,
// and a press inside the selection may start a drag of it.
void MemoWidget::LeftPress(QPoint point, bool extend, qint64 time) {
  const TextPosition at = PositionAt(point);
  if (time - lastDoubleClick_ < QGuiApplication::styleHints()->mouseDoubleClickInterval()) {
    anchor_ = {at.line, 0};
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
}

// The middle button pastes the X11 selection where it is pressed, where there is one.
void MemoWidget::PasteSelectionAt(TextPosition at) {
  QClipboard* clipboard = QApplication::clipboard();
  if (!clipboard->supportsSelection()) return;
  const QMimeData* data = clipboard->mimeData(QClipboard::Selection);
  if (data && HoldsText(*data) && isEnabled()) {
    MoveCaret(at);
    InsertFromUser(PieceFrom(*data), false);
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
  StandardContextMenu()->exec(event->globalPos());
}

std::unique_ptr<QMenu> MemoWidget::StandardContextMenu() {
  auto menu = std::make_unique<QMenu>(this);
  const QMimeData* clipboard = QApplication::clipboard()->mimeData();
  const auto add = [&](const QString& text, QKeySequence::StandardKey key, bool enabled,
                       void (MemoWidget::*command)()) {
    QAction* action = menu->addAction(text, this, [this, command] { (this->*command)(); });
    action->setShortcut(key);
    action->setEnabled(enabled && isEnabled());
  };
  add(tr("&Undo"), QKeySequence::Undo, history_.CanUndo(), &MemoWidget::Undo);
  add(tr("&Redo"), QKeySequence::Redo, history_.CanRedo(), &MemoWidget::Redo);
  menu->addSeparator();
  add(tr("Cu&t"), QKeySequence::Cut, HasSelection(), &MemoWidget::Cut);
  add(tr("&Copy"), QKeySequence::Copy, HasSelection(), &MemoWidget::Copy);
  add(tr("&Paste"), QKeySequence::Paste, clipboard && HoldsText(*clipboard), &MemoWidget::Paste);
  QAction* remove = menu->addAction(tr("Delete"), this, [this] { RemoveSelectionOr(caret_, caret_); });
  remove->setEnabled(HasSelection() && isEnabled());
  menu->addSeparator();
  add(tr("Select All"), QKeySequence::SelectAll, true, &MemoWidget::SelectAll);
  return menu;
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
    // The text moves: it goes out first.
    at = TextLines::AfterRemoval(at, from, to);
    Replace(from, to, {QString()}, false);
  }
  MoveCaret(at);
  InsertFromUser(piece, false);
  anchor_ = at;
  viewport()->update();
  event->accept();
}

}  // namespace lumifold
