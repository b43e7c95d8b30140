// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <string_view>
#include <utility>

#include "generate/dos_text.h"

namespace lumifold {

// Counts DOS screen columns as a build prints a text: the column after a piece of UTF-8 (a
// stray byte standing for its Windows-1252 character, as in a build) printed from `column`,
// counting from 0: each byte of its translation one column (… is three, a zero-width space
// none, 中文 nine), a tab to the next multiple of 8, a line end (a lone CR) back to 0. It
// keeps its translations from piece to piece: a long line is counted a piece at a time.
class DosColumnCounter {
 public:
  DosColumnCounter() : reader_(source_, Encoding::Utf8) {}
  DosColumnCounter(const DosColumnCounter&) = delete;
  DosColumnCounter& operator=(const DosColumnCounter&) = delete;

  std::int64_t ColumnAfter(std::int64_t column, std::string_view piece);

 private:
  // Hands out one piece at a time, Ctrl-Z included: in a line it is a character.
  class PieceSource final : public ByteSource {
   public:
    void Set(std::string_view piece) { piece_ = piece; }
    std::string_view ReadBlock() override { return std::exchange(piece_, {}); }
    void Rewind() override {}
    void TakeEveryByte() override {}

   private:
    std::string_view piece_;
  };

  PieceSource source_;
  DosTextReader reader_;
};

}  // namespace lumifold
