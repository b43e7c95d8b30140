// SPDX-License-Identifier: MIT
#include "platform/windows/cp1252.h"

#include <QString>

#include "platform/files/code_pages.h"

namespace lumifold {
char16_t Cp1252ToUnicode(unsigned char byte) { return static_cast<char16_t>(DecodeCp1252(byte)); }

namespace {

// A code page inverted: for each UTF-16 unit its byte, -1 where it has none.
std::array<std::int16_t, 0x10000> ByteTable(char32_t (*decode)(unsigned char)) {
  std::array<std::int16_t, 0x10000> t;
  t.fill(-1);
  for (int b = 0; b < 256; ++b)
    t[static_cast<char16_t>(decode(static_cast<unsigned char>(b)))] = static_cast<std::int16_t>(b);
  return t;
}

}  // namespace

const std::array<std::int16_t, 0x10000>& Cp1252ByteTable() {
  static const auto kTable = ByteTable([](unsigned char b) { return DecodeCp1252(b); });
  return kTable;
}

const std::array<std::int16_t, 0x10000>& Cp437ByteTable() {
  static const auto kTable = ByteTable(DecodeCp437);
  return kTable;
}

QString FromCp1252(std::string_view bytes) {
  QString text(static_cast<qsizetype>(bytes.size()), Qt::Uninitialized);
  QChar* out = text.data();
  for (const char b : bytes) *out++ = QChar(Cp1252ToUnicode(static_cast<unsigned char>(b)));
  return text;
}

}  // namespace lumifold
