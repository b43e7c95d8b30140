// SPDX-License-Identifier: MIT
// Where the lines stand in the viewport, and the scroll bars that move them.
#include <QScrollBar>
#include <algorithm>
#include <climits>
#include <cmath>

#include "platform/dos/screen_cell.h"
#include "platform/windows/memo_widget.h"

namespace lumifold {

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
  const int columns = static_cast<int>(std::ceil(kScreenColumns * columnWidth_)) + 2 * kMargin + 1;
  return {columns + verticalScrollBar()->sizeHint().width() + 2 * frameWidth(),
          QAbstractScrollArea::sizeHint().height()};
}

void MemoWidget::LayoutChanged() {
  if (!layout_) {
    const QFontMetricsF metrics(font());
    columnWidth_ = metrics.horizontalAdvance(QLatin1Char(' '));
    layout_ = std::make_unique<LineLayout>(font(), kTabWidth * columnWidth_);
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

void MemoWidget::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  UpdateScrollBars();
}

void MemoWidget::scrollContentsBy(int, int) { viewport()->update(); }

}  // namespace lumifold
