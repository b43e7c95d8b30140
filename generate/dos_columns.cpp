// SPDX-License-Identifier: MIT
#include "generate/dos_columns.h"

#include "platform/dos/screen_cell.h"

namespace lumifold {
namespace {

std::int64_t Advance(std::int64_t column, char c) {
  if (c == '\t') return NextTabStop(column);
  return c == '\n' ? 0 : column + 1;
}

}  // namespace

std::int64_t DosColumnCounter::ColumnAfter(std::int64_t column, std::string_view piece) {
  // Plain ASCII is its own translation.
  bool ascii = true;
  for (const char c : piece) ascii = ascii && static_cast<unsigned char>(c) < 0x80 && c != '\r';
  if (ascii) {
    for (const char c : piece) column = Advance(column, c);
    return column;
  }
  source_.Set(piece);
  // The reader's last block of a piece comes with what waited for more: the piece is whole.
  for (DosBlock block = reader_.ReadBlock(); !block.text.empty(); block = reader_.ReadBlock()) {
    for (const char c : block.text) column = Advance(column, c);
  }
  return column;
}

}  // namespace lumifold
