// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/files/text_format.h"

namespace lumifold {

// The one decision of a text's encoding, taken once from all of it: a byte-order mark makes
// UTF-16; otherwise the valid multi-byte UTF-8 sequences are weighed against the bytes that
// stand in none (Utf8Count::Decided).
inline constexpr std::string_view kUtf16LeMark = "\xFF\xFE";
inline constexpr std::string_view kUtf16BeMark = "\xFE\xFF";

// UTF-16 LE or BE when `start` (the text's first bytes) opens with its byte-order mark.
std::optional<Encoding> Utf16ByMark(std::string_view start);

// The UTF-8 sequences of a text, counted a block at a time.
struct Utf8Count {
  std::uint64_t multiByte = 0;              // valid sequences of 2 to 4 bytes
  std::uint64_t stray = 0;                  // bytes above 0x7F in no valid sequence
  std::optional<std::uint64_t> firstStray;  // its offset in the text

  // Counts `block`, which starts at `offset` of the text. A sequence cut by the block's end is
  // counted as stray bytes: hand blocks cut between characters.
  void Add(std::string_view block, std::uint64_t offset);

  // UTF-8 when no byte is stray; Windows-1252 when no sequence is valid; when both occur,
  // UTF-8 only if the valid sequences are at least twice the stray bytes (a UTF-8 text with a
  // few stray bytes), since in a Windows-1252 text the letters that happen to form UTF-8
  // pairs are rarer than those that do not.
  Encoding Decided() const;
};

}  // namespace lumifold
