// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

#include "platform/dos/screen_cell.h"

namespace lumifold {

// The paging rule of every output, the preview and the status line: where a generated
// program waits for a key. It counts the screen rows that the printed text takes on an
// 80-column DOS screen since the last pause, and a pause comes after a text line once
// more than kPageLimit rows are counted. generate/dos_program.asm counts the same way.
//
// Every printed character takes one column, whatever stands for it in a program's source;
// a tab moves on to the next multiple of 8. The console goes on in the next row after the
// 80th column, and the line end moves down once more, so a line of W columns takes
// W / 80 + 1 rows: a line of exactly 80 columns takes two.
class Pager {
 public:
  static constexpr std::int64_t kPageLimit = 22;

  // `n` characters printed one column each.
  void Print(std::int64_t n) {
    const std::int64_t columns = column_ + n;
    if (columns < kScreenColumns) [[likely]] {
      column_ = static_cast<int>(columns);
      return;
    }
    rows_ += columns / kScreenColumns;
    column_ = static_cast<int>(columns % kScreenColumns);
  }
  void Tab() { Print(ColumnsToTab()); }
  int ColumnsToTab() const { return NextTabStop(column_) - column_; }
  int Column() const { return column_; }
  // The end of a text line; true when the program pauses after it (the count then
  // starts again).
  bool LineEnd() {
    column_ = 0;
    if (++rows_ <= kPageLimit) return false;
    rows_ = 0;
    return true;
  }

 private:
  std::int64_t rows_ = 0;  // since the last pause
  int column_ = 0;
};

}  // namespace lumifold
