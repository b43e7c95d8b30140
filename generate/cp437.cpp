// SPDX-License-Identifier: MIT
#include "generate/cp437.h"

#include <algorithm>
#include <utility>

namespace lumifold {

std::optional<unsigned char> Cp437ByteOf(char32_t code) {
  // The table inverted once: code points in order, each with its byte.
  static const std::array<std::pair<char32_t, unsigned char>, 128> kByCode = [] {
    std::array<std::pair<char32_t, unsigned char>, 128> sorted{};
    for (std::size_t i = 0; i < sorted.size(); ++i)
      sorted[i] = {kCp437High[i], static_cast<unsigned char>(0x80 + i)};
    std::sort(sorted.begin(), sorted.end());
    return sorted;
  }();
  const auto at =
      std::lower_bound(kByCode.begin(), kByCode.end(), std::pair<char32_t, unsigned char>(code, 0));
  if (at == kByCode.end() || at->first != code) return std::nullopt;
  return at->second;
}

}  // namespace lumifold
