#pragma once

#include <cstddef>
#include <string>

namespace lumifold {

// A deterministic read-me-like text of exactly `size` bytes in code page 1252: ASCII
// words, accented letters, double quotes and apostrophes, CR LF line ends after lines
// of varied length (empty ones and some very long ones among them). It holds no
// Ctrl-Z, so a build reads all of it.
std::string MixedText(std::size_t size);

}  // namespace lumifold
