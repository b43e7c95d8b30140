// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <string>

namespace lumifold {

// The program's one strict UTF-8 decoder, for every place that tells UTF-8 text from
// Windows-1252 bytes.
//
// The length of the strict UTF-8 sequence of 2 to 4 bytes at `p` (no overlong form, no
// surrogate, nothing above U+10FFFF), with its code point in `code`; 0 when the bytes up to
// `end` hold no complete one there.
inline unsigned Utf8Sequence(const unsigned char* p, const unsigned char* end, char32_t& code) {
  const unsigned char lead = p[0];
  const std::ptrdiff_t left = end - p;
  const auto continues = [](unsigned char b) { return (b & 0xC0) == 0x80; };
  if (lead < 0xC2) return 0;  // ASCII, a continuation byte, or the lead of an overlong form
  if (lead < 0xE0) {
    if (left < 2 || !continues(p[1])) return 0;
    code = (lead & 0x1Fu) << 6 | (p[1] & 0x3Fu);
    return 2;
  }
  if (lead < 0xF0) {
    // After E0 below A0 is overlong; after ED above 9F a surrogate.
    const unsigned char low = lead == 0xE0 ? 0xA0 : 0x80, high = lead == 0xED ? 0x9F : 0xBF;
    if (left < 3 || p[1] < low || p[1] > high || !continues(p[2])) return 0;
    code = (lead & 0x0Fu) << 12 | (p[1] & 0x3Fu) << 6 | (p[2] & 0x3Fu);
    return 3;
  }
  if (lead < 0xF5) {
    // After F0 below 90 is overlong; after F4 above 8F beyond U+10FFFF.
    const unsigned char low = lead == 0xF0 ? 0x90 : 0x80, high = lead == 0xF4 ? 0x8F : 0xBF;
    if (left < 4 || p[1] < low || p[1] > high || !continues(p[2]) || !continues(p[3])) return 0;
    code = (lead & 0x07u) << 18 | (p[1] & 0x3Fu) << 12 | (p[2] & 0x3Fu) << 6 | (p[3] & 0x3Fu);
    return 4;
  }
  return 0;
}

// Appends code point `c` to `out` in UTF-8.
inline void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | c >> 6);
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | c >> 12);
    out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | c >> 18);
    out += static_cast<char>(0x80 | (c >> 12 & 0x3F));
    out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

}  // namespace lumifold
