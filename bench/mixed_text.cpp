#include "bench/mixed_text.h"

#include <cstdint>
#include <string_view>

namespace lumifold {
namespace {

// splitmix64: the same sequence on every machine and library, unlike std::*_distribution.
class Random {
 public:
  std::uint64_t Next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  std::size_t Below(std::size_t n) { return static_cast<std::size_t>(Next() % n); }

 private:
  std::uint64_t state_ = 0x4C756D69666F6C64ull;
};

constexpr std::string_view kWords[] = {
    "the", "program", "read", "me", "file", "install", "disk", "press", "any", "key",
    "to", "continue", "version", "copy", "of", "and", "with", "screen", "menu", "DOS",
    "C:\\GAMES", "100%", "setup", "what?", "README", "A:", "drive", "memory", "640K", "run",
    // code page 1252 accented letters, translated or passed through by a build
    "\xE9t\xE9", "gar\xE7on", "na\xEFve", "\xC9" "cole", "d\xE9j\xE0", "o\xF9", "h\xF4tel",
    "ma\xEEtre", "No\xEBl", "\xC0" "bient\xF4t", "\xDC" "ber", "r\xE9sum\xE9", "fa\xE7" "ade",
    "cr\xE8me", "br\xFBl\xE9" "e", "\xA8", "\xC7" "a", "\xCE" "le", "m\xFC" "de",
    // quotes and apostrophes, escaped by one language or another
    "it's", "don't", "l'\xE9t\xE9", "\"OK\"", "\"Enter\"", "'quit'", "say \"yes\"",
};

void AppendLine(std::string& text, Random& random, std::size_t length) {
  const std::size_t end = text.size() + length;
  while (text.size() < end) {
    text += kWords[random.Below(std::size(kWords))];
    if (random.Below(12) == 0) text += random.Below(2) ? ',' : '.';
    text += ' ';
  }
  text.resize(end);
}

}  // namespace

std::string MixedText(std::size_t size) {
  Random random;
  std::string text;
  text.reserve(size + 4096);
  while (text.size() < size) {
    const std::size_t pick = random.Below(100);
    std::size_t length;
    if (pick < 8) {
      length = 0;  // blank lines between paragraphs
    } else if (pick < 97) {
      length = 1 + random.Below(100);
    } else {
      length = 300 + random.Below(3000);  // a paragraph kept on one line
    }
    AppendLine(text, random, length);
    text += "\r\n";
  }
  text.resize(size);
  return text;
}

}  // namespace lumifold
