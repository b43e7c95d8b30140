// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <algorithm>

namespace lumifold {

// Character and word boundaries are looked for this far around a place, so that a move in
// a line of megabytes reads a few hundred characters of it; an input method sees as much
// of the line around the caret.
inline constexpr qsizetype kMemoContext = 256;

// A stretch of a line around a column, for the boundary finders and the input methods.
struct Stretch {
  QString text;
  qsizetype offset;
};
inline Stretch Around(const QString& line, qsizetype column) {
  const qsizetype from = std::max<qsizetype>(0, column - kMemoContext);
  const qsizetype to = std::min(line.size(), column + kMemoContext);
  return {line.sliced(from, to - from), from};
}

}  // namespace lumifold
