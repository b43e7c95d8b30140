// SPDX-License-Identifier: MIT
#include "generate/translate_char.h"

#include "platform/files/code_pages.h"

namespace lumifold {
namespace {

struct Row {
  std::string_view key;
  std::string_view output;
};

// Tested in this order. The small letters get their code page 437 codes; the capitals
// become plain capitals, even where code page 437 has the accented one.
constexpr Row kRows[] = {
    {"\xE0", "\x85"}, {"\xE2", "\x83"}, {"\xE7", "\x87"}, {"\xE9", "\x82"}, {"\xE8", "\x8A"},
    {"\xEA", "\x88"}, {"\xEB", "\x89"}, {"\xEE", "\x8C"}, {"\xEF", "\x8B"}, {"\xFB", "\x96"},
    {"\xFC", "\x81"}, {"\xF9", "\x97"}, {"\xA8", " "},    {"\xC0", "A"},    {"\xC2", "A"},
    {"\xC7", "C"},    {"\xC9", "E"},    {"\xC8", "E"},    {"\xCB", "E"},    {"\xCA", "E"},
    {"\xCE", "I"},    {"\xCF", "I"},    {"\xDB", "U"},    {"\xDC", "U"},    {"\xD9", "U"},
};

}  // namespace

std::string TranslateChar(std::string_view input) {
  std::string result(input);
  for (const Row& row : kRows) {
    if (input == row.key) result = row.output;
  }
  return result;
}

const std::array<DosText, 256>& Cp1252DosTable() {
  static const std::array<DosText, 256> kTable = [] {
    std::array<DosText, 256> t{};
    for (int b = 0; b < 256; ++b) {
      const char32_t character = DecodeCp1252(static_cast<unsigned char>(b), Cp1252Undefined::None);
      if (b > 0 && character == 0) {
        t[b].bytes[0] = '?';
        t[b].length = 1;
        t[b].noDosLetter = true;
      } else {
        t[b] = TranslateUnicode(character);
      }
    }
    return t;
  }();
  return kTable;
}

}  // namespace lumifold
