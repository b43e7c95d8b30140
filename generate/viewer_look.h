// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "generate/source_reader.h"
#include "platform/dos/screen_cell.h"

namespace lumifold {

// The colours of README.COM's viewer as PC text attributes: the foreground colour in the low
// four bits, the background in the high four.
struct ViewerColors {
  std::uint8_t text = 0x07;  // lightgray on black
  std::uint8_t bar = 0x70;   // black on lightgray: the title row, the help line and a match
  friend bool operator==(const ViewerColors&, const ViewerColors&) = default;
};

// Reads "FG on BG" (colour names as the PC has them, case ignored) into `attribute`. On
// failure returns false with `error` saying why, to follow the option's name ("takes ...",
// "names an unknown colour 'pink'").
bool ParseColors(std::string_view text, std::uint8_t& attribute, std::string& error);

// The longest title: the title row keeps a blank at each end.
inline constexpr std::size_t kTitleColumns = 78;

// The DOS characters of a title, translated as a text is (`from` as for the text); line ends
// and tabs become blanks. Not cut.
std::string DosTitle(std::string_view title, Encoding from);

// The title row: at most kTitleColumns characters of `dosTitle`, centred between blanks.
std::array<char, kScreenColumns> TitleRow(std::string_view dosTitle);

}  // namespace lumifold
