// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <string>

namespace lumifold {

// The program's one strict UTF-8 decoder, for every place that tells UTF-8 text from
// Windows-1252 bytes: no overlong form, no surrogate, nothing above U+10FFFF.

// The length of the UTF-8 sequence that `lead` begins, 2 to 4; 0 for ASCII, a continuation
// byte and a byte that begins none.
inline unsigned Utf8Length(unsigned char lead) {
  if (lead < 0xC2) return 0;  // ASCII, a continuation byte, or the lead of an overlong form
  if (lead < 0xE0) return 2;
  if (lead < 0xF0) return 3;
  return lead < 0xF5 ? 4 : 0;
}

// Whether `b` may stand at `index` (1 to 3) of a sequence that `lead` begins.
inline bool Utf8Continues(unsigned char lead, unsigned index, unsigned char b) {
  if (index == 1) {
    // After E0 below A0 is overlong; after ED above 9F a surrogate; after F0 below 90
    // overlong; after F4 above 8F beyond U+10FFFF.
    const unsigned char low = lead == 0xE0 ? 0xA0 : lead == 0xF0 ? 0x90 : 0x80;
    const unsigned char high = lead == 0xED ? 0x9F : lead == 0xF4 ? 0x8F : 0xBF;
    return b >= low && b <= high;
  }
  return (b & 0xC0) == 0x80;
}

// The length of the sequence of 2 to 4 bytes at `p`, with its code point in `code`; 0 when
// the bytes up to `end` hold no complete one there.
inline unsigned Utf8Sequence(const unsigned char* p, const unsigned char* end, char32_t& code) {
  const unsigned char lead = p[0];
  const unsigned length = Utf8Length(lead);
  if (length == 0 || end - p < static_cast<std::ptrdiff_t>(length) || !Utf8Continues(lead, 1, p[1])) return 0;
  switch (length) {
    case 2:
      code = (lead & 0x1Fu) << 6 | (p[1] & 0x3Fu);
      return 2;
    case 3:
      if (!Utf8Continues(lead, 2, p[2])) return 0;
      code = (lead & 0x0Fu) << 12 | (p[1] & 0x3Fu) << 6 | (p[2] & 0x3Fu);
      return 3;
    default:
      if (!Utf8Continues(lead, 2, p[2]) || !Utf8Continues(lead, 3, p[3])) return 0;
      code = (lead & 0x07u) << 18 | (p[1] & 0x3Fu) << 12 | (p[2] & 0x3Fu) << 6 | (p[3] & 0x3Fu);
      return 4;
  }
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
