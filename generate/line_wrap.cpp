// SPDX-License-Identifier: MIT
#include "generate/line_wrap.h"

#include <algorithm>

#include "generate/dos_text.h"
#include "platform/dos/screen_cell.h"

namespace lumifold {

DosBlock LineWrapper::Wrap(const DosBlock& block) {
  text_.assign(open_);
  text_.append(block.text);
  marks_.assign(openMarks_.begin(), openMarks_.end());
  for (const std::uint32_t mark : block.noDosLetter)
    marks_.push_back(static_cast<std::uint32_t>(open_.size()) + mark);

  // The open row is scanned again from its start, which is a row's start.
  std::size_t rowStart = 0;
  std::size_t space = std::string::npos;  // the last space after the row's first column
  int column = 0;
  for (std::size_t i = 0; i < text_.size();) {
    const char c = text_[i];
    if (c == '\n') {
      rowStart = ++i;
      space = std::string::npos;
      column = 0;
      continue;
    }
    if (column == kScreenColumns) {
      if (space != std::string::npos) {
        text_[space] = '\n';
        i = rowStart = space + 1;
        space = std::string::npos;
        column = 0;
        continue;
      }
      rowStart = i;  // a word as long as the row goes on in the next, as DOS shows it
      column = 0;
    }
    if (c == ' ' && column > 0) space = i;
    column = c == '\t' ? NextTabStop(column) : column + 1;
    ++i;
  }

  open_.assign(text_, rowStart);
  const auto settled = std::ranges::lower_bound(marks_, static_cast<std::uint32_t>(rowStart));
  openMarks_.clear();
  for (auto mark = settled; mark != marks_.end(); ++mark)
    openMarks_.push_back(*mark - static_cast<std::uint32_t>(rowStart));
  marks_.erase(settled, marks_.end());
  return {std::string_view(text_.data(), rowStart), marks_};
}

DosBlock LineWrapper::Finish() {
  text_.swap(open_);
  open_.clear();
  marks_.swap(openMarks_);
  openMarks_.clear();
  return {text_, marks_};
}

}  // namespace lumifold
