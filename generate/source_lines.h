// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace lumifold {

// The lines of a program that WriteReadme wrote, for the writers that rearrange one (Turbo
// Pascal's units, Turbo C++'s far arrays): every line ends in CR LF.
inline constexpr std::string_view kSourceLineEnd = "\r\n";

// The lines of `text`, each without its line end.
inline std::vector<std::string_view> LinesOf(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    const std::size_t end = text.find(kSourceLineEnd);
    lines.push_back(text.substr(0, end));
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + kSourceLineEnd.size());
  }
  return lines;
}

// Adds `line` and its line end to `text`.
inline void AddLine(std::string& text, std::string_view line) {
  text += line;
  text += kSourceLineEnd;
}

}  // namespace lumifold
