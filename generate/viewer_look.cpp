// SPDX-License-Identifier: MIT
#include "generate/viewer_look.h"

#include <algorithm>
#include <cctype>
#include <iterator>
#include <vector>

#include "generate/readme_writer.h"

namespace lumifold {
namespace {

// The PC's sixteen colours, in the order of their numbers.
constexpr std::string_view kColorNames[] = {
    "black",    "blue",      "green",      "cyan",      "red",      "magenta",      "brown",  "lightgray",
    "darkgray", "lightblue", "lightgreen", "lightcyan", "lightred", "lightmagenta", "yellow", "white",
};

bool SameLetters(std::string_view a, std::string_view b) {
  return std::ranges::equal(a, b,
                            [](char x, char y) { return std::tolower(static_cast<unsigned char>(x)) == y; });
}

// The words of `text` between blanks.
std::vector<std::string_view> Words(std::string_view text) {
  std::vector<std::string_view> words;
  for (std::size_t at = 0;;) {
    at = text.find_first_not_of(' ', at);
    if (at == std::string_view::npos) return words;
    const std::size_t end = std::min(text.find(' ', at), text.size());
    words.push_back(text.substr(at, end - at));
    at = end;
  }
}

struct StringOutput {
  std::string& text;
  void Write(std::string_view piece) { text += piece; }
};

}  // namespace

bool ParseColors(std::string_view text, std::uint8_t& attribute, std::string& error) {
  const std::vector<std::string_view> words = Words(text);
  if (words.size() != 3 || !SameLetters(words[1], "on")) {
    error = "takes two colours: FG on BG";
    return false;
  }
  std::uint8_t colors[2];
  for (int i = 0; i < 2; ++i) {
    const std::string_view name = words[i * 2];
    const auto* known =
        std::ranges::find_if(kColorNames, [&](std::string_view n) { return SameLetters(name, n); });
    if (known == std::end(kColorNames)) {
      error = "names an unknown colour '" + std::string(name) + "'";
      return false;
    }
    colors[i] = static_cast<std::uint8_t>(known - std::begin(kColorNames));
  }
  attribute = static_cast<std::uint8_t>(colors[1] << 4 | colors[0]);
  return true;
}

std::string DosTitle(std::string_view title, Encoding from) {
  std::string dos;
  TextSource bytes(title);
  DosTextReader source(bytes, from);
  StringOutput out{dos};
  WriteReadme(source, out, kDosTextTemplate);
  std::string row;
  for (std::size_t i = 0; i < dos.size(); ++i) {
    if (dos.compare(i, 2, "\r\n") == 0) ++i;
    row += dos[i] == '\t' || dos[i] == '\n' ? ' ' : dos[i];
  }
  return row;
}

std::array<char, kScreenColumns> TitleRow(std::string_view dosTitle) {
  std::array<char, kScreenColumns> row;
  row.fill(' ');
  const std::string_view title = dosTitle.substr(0, kTitleColumns);
  std::ranges::copy(title, row.begin() + (row.size() - title.size()) / 2);
  return row;
}

}  // namespace lumifold
