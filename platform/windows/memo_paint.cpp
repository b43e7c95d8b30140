// SPDX-License-Identifier: MIT
// Painting: the selection, the characters in view, the caret and what an input method
// is composing. Every character is drawn at the x the layout gives it, so that the caret,
// a click and the selection fall where it is shown.
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <cmath>

#include "platform/dos/screen_cell.h"
#include "platform/windows/cp1252.h"
#include "platform/windows/memo_widget.h"

namespace lumifold {
namespace {

// A character drawText would move from where the layout puts it: a right-to-left letter
// or digit, which a run would draw from right to left, and a mark of direction, which
// would turn the run's order. Such a character is drawn on its own, with the marks that
// combine with it.
bool DrawnAlone(char32_t c) {
  switch (QChar::direction(c)) {
    case QChar::DirR:
    case QChar::DirAL:
    case QChar::DirAN:
    case QChar::DirLRE:
    case QChar::DirLRO:
    case QChar::DirRLE:
    case QChar::DirRLO:
    case QChar::DirPDF:
    case QChar::DirLRI:
    case QChar::DirRLI:
    case QChar::DirFSI:
    case QChar::DirPDI: return true;
    default: return false;
  }
}

// The code point that starts at unit `i`, a lone surrogate as itself.
char32_t CodePointAt(const QString& s, qsizetype i) {
  const char16_t c = s[i].unicode();
  if (QChar::isHighSurrogate(c) && i + 1 < s.size() && s[i + 1].isLowSurrogate())
    return QChar::surrogateToUcs4(c, s[i + 1].unicode());
  return c;
}

// What unit `i` of `s` shows: its picture for a control character, the Windows-1252
// character of a stray byte, the replacement character for another lone surrogate.
QChar ShownUnit(const QString& s, qsizetype i, double advance) {
  const char16_t c = s[i].unicode();
  const bool lone = QChar::isSurrogate(c) && advance > 0 &&
                    !(QChar::isHighSurrogate(c) && i + 1 < s.size() && s[i + 1].isLowSurrogate());
  if (!lone) return QChar(ShownChar(c));
  return QChar(IsStrayByteUnit(c) ? StrayByteShown(c) : char16_t(QChar::ReplacementCharacter));
}

}  // namespace

// What a paint of the viewport goes by.
struct MemoWidget::Paint {
  QPainter painter;
  QRect dirty;
  QPalette::ColorGroup group;
  QColor ink, highlight, highlightedInk;
  qsizetype first;  // the line at the top of the view
  double left;      // the part of the lines in view, in the lines' own x
  double right;
  double ScreenX(double x) const { return kMargin + x - left; }
};

// A run of characters drawn at once in one colour: it ends at a tab, where the selection
// starts or ends, and around a character drawn alone.
struct MemoWidget::Run {
  QString text;
  double x = 0;
  bool selected = false;
  bool alone = false;
};

void MemoWidget::paintEvent(QPaintEvent* event) {
  const QPalette::ColorGroup group = PaintGroup();
  const double left = horizontalScrollBar()->value();
  Paint paint{QPainter(viewport()),
              event->rect(),
              group,
              palette().color(group, QPalette::Text),
              palette().color(group, QPalette::Highlight),
              palette().color(group, QPalette::HighlightedText),
              verticalScrollBar()->value(),
              left,
              left + viewport()->width()};
  paint.painter.setFont(font());
  paint.painter.setLayoutDirection(Qt::LeftToRight);
  PaintGuide(paint);
  for (qsizetype line = paint.first; line < text_.LineCount(); ++line) {
    const int y = LineTop(paint, line);
    if (y > paint.dirty.bottom()) break;
    if (y + LineHeight() >= paint.dirty.top()) PaintLine(paint, line);
  }
  paint.painter.setClipping(false);
  PaintCaret(paint);
}

QPalette::ColorGroup MemoWidget::PaintGroup() const {
  if (!isEnabled()) return QPalette::Disabled;
  return isActiveWindow() ? QPalette::Active : QPalette::Inactive;
}

int MemoWidget::LineTop(const Paint& paint, qsizetype line) const {
  return kMargin + static_cast<int>(line - paint.first) * LineHeight();
}

// A faint guide where a DOS screen's line ends.
void MemoWidget::PaintGuide(Paint& paint) const {
  QColor guide = paint.ink;
  guide.setAlphaF(0.15f);
  paint.painter.fillRect(
      QRectF(paint.ScreenX(kScreenColumns * columnWidth_), paint.dirty.top(), 1, paint.dirty.height()),
      guide);
}

void MemoWidget::PaintLine(Paint& paint, qsizetype line) const {
  const int y = LineTop(paint, line);
  // Combining marks piled on a letter stay in its row rather than cover the rows above.
  paint.painter.setClipRect(QRect(0, y, viewport()->width(), LineHeight()));
  const TextPosition from = SelectionStart(), to = SelectionEnd();
  const bool selectedLine = HasSelection() && line >= from.line && line <= to.line;
  qsizetype selectedFrom = -1, selectedTo = -1;
  if (selectedLine) {
    selectedFrom = line == from.line ? from.column : 0;
    selectedTo = line == to.line ? to.column : text_.Line(line).size();
    const double a = layout_->X(text_, {line, selectedFrom});
    const double lineEnd = line != to.line ? layout_->Advance(QStringLiteral(" "), 0, 0) : 0;
    const double b = layout_->X(text_, {line, selectedTo}) + lineEnd;
    paint.painter.fillRect(QRectF(paint.ScreenX(a), y, b - a, LineHeight()), paint.highlight);
  }
  PaintCharacters(paint, line, selectedFrom, selectedTo);
}

// The characters in view, in runs, each run where the layout puts its first character.
void MemoWidget::PaintCharacters(Paint& paint, qsizetype line, qsizetype selectedFrom,
                                 qsizetype selectedTo) const {
  const QString& s = text_.Line(line);
  const int baseline = LineTop(paint, line) + ascent_;
  double x = 0;
  qsizetype i = layout_->ColumnUnder(text_, line, paint.left - kMargin, x);
  Run run;
  for (; i < s.size(); ++i) {
    const double advance = layout_->Advance(s, i, x);
    if (x > paint.right && advance > 0) break;
    const bool selected = i >= selectedFrom && i < selectedTo;
    const char16_t c = s[i].unicode();
    const bool alone = !QChar::isLowSurrogate(c) && DrawnAlone(CodePointAt(s, i));
    if (selected != run.selected || c == u'\t' || alone || (run.alone && advance > 0)) {
      PaintRun(paint, run, baseline);
      run = {{}, x, selected, alone};
    }
    if (run.text.isEmpty()) run.x = x;
    x += advance;
    if (c != u'\t') run.text += ShownUnit(s, i, advance);
  }
  PaintRun(paint, run, baseline);
}

void MemoWidget::PaintRun(Paint& paint, const Run& run, int baseline) const {
  if (run.text.isEmpty()) return;
  paint.painter.setPen(run.selected ? paint.highlightedInk : paint.ink);
  paint.painter.drawText(QPointF(paint.ScreenX(run.x), baseline), run.text);
}

// The caret, or in its place what an input method is composing; and where a drop would go.
void MemoWidget::PaintCaret(Paint& paint) const {
  const auto drawCaret = [&](TextPosition at) {
    const int x = static_cast<int>(std::lround(paint.ScreenX(layout_->X(text_, at))));
    paint.painter.fillRect(QRect(x, LineTop(paint, at.line), 1, LineHeight()), paint.ink);
  };
  if (!preedit_.isEmpty()) {
    PaintPreedit(paint);
  } else if (hasFocus() && caretShown_ && isEnabled()) {
    drawCaret(caret_);
  }
  if (dropCaret_.line >= 0) drawCaret(dropCaret_);
}

void MemoWidget::PaintPreedit(Paint& paint) const {
  const QRect at = CaretRect();
  QFont underlined = font();
  underlined.setUnderline(true);
  paint.painter.setFont(underlined);
  const QRectF box(at.left(), at.top(), QFontMetricsF(underlined).horizontalAdvance(preedit_), LineHeight());
  paint.painter.fillRect(box, palette().color(paint.group, QPalette::Base));
  paint.painter.setPen(paint.ink);
  paint.painter.drawText(QPointF(at.left(), at.top() + ascent_), preedit_);
}

}  // namespace lumifold
