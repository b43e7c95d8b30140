// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace lumifold {

// The reading of a piece of Japanese (UTF-8) in katakana, as MeCab gives it with the
// dictionary it is set up with (Debian's mecab-ipadic-utf8); MeCab is loaded at run time, on
// first use. Nothing when MeCab or a dictionary with readings is not installed.
std::optional<std::string> KatakanaReading(std::string_view japanese);

// Whether KatakanaReading gives readings here.
bool CanReadKanji();

}  // namespace lumifold
