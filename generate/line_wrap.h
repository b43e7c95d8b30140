// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace lumifold {

// Whether a build breaks the lines longer than a screen row (see LineWrapper).
enum class LongLines { Kept, Wrapped };

struct DosBlock;

// Breaks the DOS text's lines that are longer than a screen row: at the last space that lets
// the row end before the 80th column (the space becomes the line end), so that no word is cut
// between two rows. A row without such a space is left as DOS shows it, cut at the 80th column,
// and the rows after it are broken the same way. Columns are counted as the Pager counts them.
class LineWrapper {
 public:
  // The blocks of the text, in order: what of `block` (after the rows still open) is settled;
  // the row still open waits for the next block. Valid until the next call.
  DosBlock Wrap(const DosBlock& block);
  // The row still open at the end of the text (once; then nothing).
  DosBlock Finish();

 private:
  std::string text_;                  // the row still open, then the block, wrapped
  std::vector<std::uint32_t> marks_;  // as DosBlock::noDosLetter, in text_
  std::string open_;                  // the row still open
  std::vector<std::uint32_t> openMarks_;
};

}  // namespace lumifold
