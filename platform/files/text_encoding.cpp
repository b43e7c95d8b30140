// SPDX-License-Identifier: MIT
#include "platform/files/text_encoding.h"

#include <cstring>

#include "platform/files/utf8.h"

namespace lumifold {

std::optional<Encoding> Utf16ByMark(std::string_view start) {
  if (start.starts_with(kUtf16LeMark)) return Encoding::Utf16Le;
  if (start.starts_with(kUtf16BeMark)) return Encoding::Utf16Be;
  return std::nullopt;
}

void Utf8Count::Add(std::string_view block, std::uint64_t offset) {
  const auto* const begin = reinterpret_cast<const unsigned char*>(block.data());
  const auto* const end = begin + block.size();
  for (const unsigned char* p = begin; p != end;) {
    // Eight ASCII bytes at a time: most texts are mostly ASCII.
    std::uint64_t eight;
    if (end - p >= 8 && (std::memcpy(&eight, p, 8), (eight & 0x8080808080808080ull) == 0)) {
      p += 8;
      continue;
    }
    if (*p < 0x80) {
      ++p;
      continue;
    }
    char32_t code;
    if (const unsigned length = Utf8Sequence(p, end, code)) {
      ++multiByte;
      p += length;
      continue;
    }
    if (!firstStray) firstStray = offset + static_cast<std::uint64_t>(p - begin);
    ++stray;
    ++p;
  }
}

Encoding Utf8Count::Decided() const {
  if (stray == 0) return Encoding::Utf8;
  if (multiByte == 0) return Encoding::Cp1252;
  return multiByte >= 2 * stray ? Encoding::Utf8 : Encoding::Cp1252;
}

}  // namespace lumifold
