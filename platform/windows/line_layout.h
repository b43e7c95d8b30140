// SPDX-License-Identifier: MIT
#pragma once

#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <vector>

#include "platform/windows/text_lines.h"

namespace lumifold {

// How a character of the text is shown: a control character as its control picture (Tab
// as itself), a line or paragraph separator inside a line as the newline picture, a lone
// surrogate and the two noncharacters that Qt keeps for itself as the replacement
// character.
char16_t ShownChar(char16_t c);

// Lays out the text area's lines in one font: left to right, one character after the
// other, a right-to-left letter too (it is drawn on its own where it falls), a tab to the
// next tab stop. Kerning is off in that font, so that a run of
// characters drawn at once is as wide as their widths added up, and only the characters
// in view are ever drawn. A line's width is measured once after each change; a long
// line also keeps the x of every TextLines::kChunk-th unit, so that a place anywhere in
// it is found after at most that many characters.
class LineLayout {
 public:
  LineLayout(const QFont& font, double tabDistance);

  double Width(const TextLines& text, qsizetype line) const;
  // The x of a position, 0 being the start of its line.
  double X(const TextLines& text, TextPosition p) const;
  // The first character whose right edge is past x, and in `start` the x where it
  // starts; the line's end and its width when no character reaches past x.
  qsizetype ColumnUnder(const TextLines& text, qsizetype line, double x, double& start) const;
  // The boundary between characters nearest to x.
  qsizetype ColumnNearest(const TextLines& text, qsizetype line, double x) const;
  // The width of the unit at `i` of `line` when it starts at x; 0 for the second half of
  // a surrogate pair and for marks that combine with the character before them.
  double Advance(const QString& line, qsizetype i, double x) const {
    return Advance(line, i, x, line[i].unicode());
  }

 private:
  double Advance(const QString& line, qsizetype i, double x, char16_t c) const {
    const float width = widths_[c];
    return width >= 0 ? width : PlacedAdvance(line, i, x);  // NaN: not asked yet
  }
  double PlacedAdvance(const QString& line, qsizetype i, double x) const;
  double CharWidth(char16_t c) const;
  const TextLines::Measure& Measured(const TextLines& text, qsizetype line) const;

  QFontMetricsF metrics_;
  double tab_;
  // By UTF-16 unit: NaN until first asked, negative for a tab or half of a surrogate pair.
  mutable std::vector<float> widths_;
  mutable QHash<char32_t, double> astral_;
};

}  // namespace lumifold
