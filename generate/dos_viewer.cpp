// SPDX-License-Identifier: MIT
#include "generate/dos_viewer.h"

#include <algorithm>

#include "generate/dos_program.h"

namespace lumifold {
namespace {

constexpr std::string_view kKeysHelp = " \x18\x19 PgUp PgDn Home End  / Find  Esc Quit ";
constexpr std::string_view kFindPrompt = " Find: ";
constexpr char kFindCursor = '_';  // after what is typed: the BIOS cursor stays hidden
// README.COM reads a text longer than a .COM holds from its file in pieces of this size.
constexpr std::size_t kFileBlock = 16384;

unsigned char Fold(unsigned char c) { return c >= 'A' && c <= 'Z' ? c | 0x20 : c; }

}  // namespace

DosViewer::DosViewer(std::string dosText, std::string_view dosTitle, ViewerColors colors,
                     ViewerScreenMode mode, std::vector<std::size_t> noDosLetterAt)
    : DosViewer(
          [text = std::move(dosText), marks = std::move(noDosLetterAt)](
              std::string& into, std::vector<std::size_t>& marksInto) mutable {
            if (text.empty()) return false;
            into += text;
            marksInto.insert(marksInto.end(), marks.begin(), marks.end());
            std::string().swap(text);
            return true;
          },
          dosTitle, colors, mode) {}

DosViewer::DosViewer(TextSupply supply, std::string_view dosTitle, ViewerColors colors, ViewerScreenMode mode)
    : supply_(std::move(supply)),
      title_(TitleRow(dosTitle)),
      colors_(mode.monochrome ? ViewerColors{} : colors),
      mode_(mode) {
  // Whether README.COM holds the text or reads it from its file.
  Need(kDosProgramComLimit + 1);
  blockSize_ = !supply_ && FitsInComProgram(text_.size()) ? std::string::npos : kFileBlock;
  rowStarts_.push_back(0);
  rowLines_.push_back(1);
  SetTop(0);
}

bool DosViewer::ReadMore() {
  if (supply_ && !supply_(text_, noDosLetter_)) supply_ = nullptr;
  return static_cast<bool>(supply_);
}

void DosViewer::Need(std::size_t size) {
  while (text_.size() < size && ReadMore()) {
  }
}

void DosViewer::CountTo(std::int64_t row) {
  while (!allCounted_ && row >= Counted()) CountBlock();
}

// The rows that start in the next block, counted as README.COM counts them. A CR that ends a
// piece of the file waits for the next piece, so that CR LF is never cut in two.
void DosViewer::CountBlock() {
  // The block, the byte after it (a CR's LF), and the rows that it starts, which may end after it.
  Need(blockSize_ == std::string::npos ? blockSize_ : countedTo_ + blockSize_ + kScreenColumns + 3);
  const std::size_t read = std::min(blockSize_, text_.size() - countedTo_);
  std::size_t end = countedTo_ + read;
  allCounted_ = read < blockSize_;
  if (blockSize_ != std::string::npos && read > 1 && text_[end - 1] == '\r') {
    --end;
    allCounted_ = false;
  }
  for (std::size_t p = countedTo_; p < end; ++p) {
    const auto c = static_cast<unsigned char>(text_[p]);
    if (lineEnded_) {
      lineEnded_ = false;
      column_ = 0;
      rowStarts_.push_back(p);
      rowLines_.push_back(rowLines_.back() + 1);
    }
    if (c == '\n') {
      lineEnded_ = true;
    } else if (c != '\r' || p + 1 == text_.size() || text_[p + 1] != '\n') {
      if (column_ == kScreenColumns) {
        column_ = 0;
        rowStarts_.push_back(p);
        rowLines_.push_back(rowLines_.back());
      }
      column_ = c == '\t' ? NextTabStop(column_) : column_ + 1;
    }
  }
  countedTo_ = end;
}

DosViewer::Row DosViewer::RowAt(std::size_t start) const {
  Row row;
  row.bytes.fill(' ');
  row.offsets.fill(std::string::npos);
  std::size_t p = start;
  int column = 0;
  for (; p < text_.size(); ++p) {
    const auto c = static_cast<unsigned char>(text_[p]);
    if (c == '\n' || (c == '\r' && p + 1 < text_.size() && text_[p + 1] == '\n')) {
      p += c == '\r' ? 2 : 1;
      break;
    }
    if (column == kScreenColumns) {
      row.continues = true;
      break;
    }
    if (c == '\t') {
      column = NextTabStop(column);
    } else {
      row.bytes[column] = c;
      row.offsets[column] = p;
      ++column;
    }
  }
  row.width = column;
  row.next = p;
  return row;
}

DosViewer::Row DosViewer::RowNumber(std::int64_t row) const {
  return RowAt(row < Counted() ? rowStarts_[static_cast<std::size_t>(row)] : text_.size());
}

// Once the rows are counted as far as the screen needs: a screen of rows from the top row.
std::int64_t DosViewer::LastTop() const { return std::max<std::int64_t>(Counted() - TextRows(), 0); }

void DosViewer::SetTop(std::int64_t row) {
  row = std::clamp<std::int64_t>(row, 0, kLastRow);
  CountTo(row + TextRows());
  top_ = std::min(row, LastTop());
}

void DosViewer::Press(BiosKey key) {
  if (ended_) return;
  const auto c = static_cast<unsigned char>(key & 0xFF);
  if (prompt_) {
    if (c == 0x1B) {
      prompt_ = false;
    } else if (c == '\r') {
      prompt_ = false;
      if (!typed_.empty()) {
        last_.clear();
        for (const char t : typed_) last_ += static_cast<char>(Fold(static_cast<unsigned char>(t)));
        match_.reset();
        Search(top_ + 1);
      }
    } else if (c == '\b') {
      if (!typed_.empty()) typed_.pop_back();
    } else if (c >= ' ' && typed_.size() < kFindLength) {
      typed_ += static_cast<char>(c);
    }
    return;
  }
  notFound_ = false;
  wrapped_ = false;
  if (c == 0) {
    switch (key >> 8) {
      case bios_key::kUp >> 8: SetTop(top_ - 1); break;
      case bios_key::kDown >> 8: SetTop(top_ + 1); break;
      case bios_key::kPageUp >> 8: SetTop(top_ - TextRows()); break;
      case bios_key::kPageDown >> 8: SetTop(top_ + TextRows()); break;
      case bios_key::kHome >> 8: SetTop(0); break;
      case bios_key::kEnd >> 8: SetTop(kLastRow); break;
    }
    return;
  }
  switch (c) {
    case 0x1B: ended_ = true; break;
    case ' ': SetTop(top_ + TextRows()); break;
    case '/':
      prompt_ = true;
      typed_.clear();
      break;
    case 'n':
      if (!last_.empty())
        Search((match_ && match_->row >= top_ && match_->row < top_ + TextRows() ? match_->row : top_) + 1);
      break;
  }
}

// A match is the search's bytes in one line, capital ASCII letters as small ones; it starts
// in a row and may go on into the next. The search goes from the start of row `from` to the
// text's end, then from its start up to there, in the blocks README.COM reads: where one
// block follows another, a long search may be stopped.
void DosViewer::Search(std::int64_t from) {
  Need(std::string::npos);
  const std::size_t length = last_.size();
  const std::size_t start = from < Counted() ? rowStarts_[static_cast<std::size_t>(from)] : text_.size();
  const auto matches = [&](std::size_t at) {
    return std::equal(
        last_.begin(), last_.end(), text_.begin() + static_cast<std::ptrdiff_t>(at),
        [](char l, char b) { return l == static_cast<char>(Fold(static_cast<unsigned char>(b))); });
  };
  for (std::size_t scan = start;;) {
    const bool atEnd = blockSize_ == std::string::npos || scan + blockSize_ > text_.size();
    std::size_t end = atEnd ? text_.size() : scan + blockSize_;
    if (!atEnd && end - scan > 1 && text_[end - 1] == '\r') --end;
    std::size_t at = scan;
    while (at + length <= end && !matches(at)) ++at;
    if (at + length <= end) {
      if (wrapped_ && at >= start) break;  // the second pass is past where the first started
      while (!allCounted_ && countedTo_ <= at) CountBlock();
      const auto row = std::ranges::upper_bound(rowStarts_, at) - rowStarts_.begin() - 1;
      const Row shown = RowAt(rowStarts_[static_cast<std::size_t>(row)]);
      const auto column = std::ranges::find(shown.offsets, at) - shown.offsets.begin();
      match_ = Match{row, static_cast<int>(column), static_cast<int>(length)};
      SetTop(row);
      return;
    }
    if (!atEnd) {
      scan = end - (length - 1);  // a match across the block's end is read whole in the next
      if (wrapped_ && scan >= start) break;
      if (escapePressed_ && escapePressed_()) {
        wrapped_ = false;
        return;
      }
    } else if (!wrapped_) {
      wrapped_ = true;
      scan = 0;
    } else {
      break;
    }
  }
  match_.reset();
  wrapped_ = false;
  notFound_ = true;
}

std::string DosViewer::HelpLeft() const {
  if (notFound_) return " Not found";
  if (wrapped_) return " Search wrapped";
  std::string text = " Line " + std::to_string(rowLines_[static_cast<std::size_t>(top_)]);
  if (allCounted_) text += " of " + std::to_string(rowLines_.back());
  return text;
}

std::vector<ScreenCell> DosViewer::Cells() const {
  std::vector<ScreenCell> cells(static_cast<std::size_t>(mode_.rows * kScreenColumns),
                                ScreenCell{' ', colors_.text});
  const auto put = [&](int row, int column, std::string_view text, std::uint8_t attribute) {
    for (std::size_t i = 0; i < text.size() && column + static_cast<int>(i) < kScreenColumns; ++i) {
      cells[static_cast<std::size_t>(row * kScreenColumns + column) + i] = {
          static_cast<unsigned char>(text[i]), attribute};
    }
  };
  const auto bar = [&](int row) { put(row, 0, std::string(kScreenColumns, ' '), colors_.bar); };

  bar(0);
  put(0, 0, std::string_view(title_.data(), title_.size()), colors_.bar);
  for (int i = 0; i < TextRows(); ++i) {
    const Row row = RowNumber(top_ + i);
    for (int column = 0; column < kScreenColumns; ++column) {
      ScreenCell& cell = cells[static_cast<std::size_t>((i + 1) * kScreenColumns + column)];
      cell.byte = row.bytes[column];
      cell.noDosLetter = std::ranges::binary_search(noDosLetter_, row.offsets[column]);
      if (match_) {
        const std::int64_t at = (top_ + i) * kScreenColumns + column,
                           from = match_->row * kScreenColumns + match_->column;
        if (at >= from && at < from + match_->length) cell.attribute = colors_.bar;
      }
    }
  }
  const int help = mode_.rows - 1;
  bar(help);
  if (prompt_) {
    put(help, 0, std::string(kFindPrompt) + typed_ + kFindCursor, colors_.bar);
  } else {
    put(help, kScreenColumns - static_cast<int>(kKeysHelp.size()), kKeysHelp, colors_.bar);
    put(help, 0, HelpLeft(), colors_.bar);
  }
  return cells;
}

}  // namespace lumifold
