// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

namespace lumifold {

// The PC's text screen as DOS programs find it: 80 columns by 25 rows, tab stops every 8.
inline constexpr int kScreenColumns = 80;
inline constexpr int kScreenRows = 25;
inline constexpr int kTabWidth = 8;

// The column that a tab printed at `column` moves on to: the next multiple of kTabWidth.
template <typename Column>
constexpr Column NextTabStop(Column column) {
  return static_cast<Column>((column / kTabWidth + 1) * kTabWidth);
}

// One character cell of the text screen: what generated programs leave on it, what
// README.COM's viewer shows, and what the preview draws.
struct ScreenCell {
  unsigned char byte = ' ';       // code page 437, drawn as its glyph
  std::uint8_t attribute = 0x07;  // the foreground colour in the low four bits, the background in the high
  bool noDosLetter = false;       // a '?' that stands for a character DOS has no letter for
  // The cell as video memory holds it.
  std::uint16_t Word() const { return static_cast<std::uint16_t>(byte | attribute << 8); }
  friend bool operator==(const ScreenCell&, const ScreenCell&) = default;
};

}  // namespace lumifold
