#include "readme_writer.h"

#include <algorithm>

namespace lumifold {
namespace {

void SetText(LiteralByte& b, std::string_view text) {
  b.length = static_cast<std::uint8_t>(std::min(text.size(), sizeof b.text));
  std::copy_n(text.data(), b.length, b.text);
}

}  // namespace

std::array<LiteralByte, 256> LiteralTable(const LanguageTemplate& t) {
  std::array<LiteralByte, 256> table{};
  const std::array<unsigned char, 256>& translate = TranslationTable();
  for (int c = 0; c < 256; ++c) {
    const char out = static_cast<char>(translate[c]);
    SetText(table[c], std::string_view(&out, 1));
  }
  for (const Escape& e : t.Escapes) SetText(table[static_cast<unsigned char>(e.character)], e.text);
  const auto quote = static_cast<unsigned char>(t.QuoteChar);
  table[quote].kind = LiteralByte::kQuote;
  SetText(table[quote], t.QuoteEscape);
  table['\r'].kind = LiteralByte::kCarriageReturn;
  table['\n'].kind = LiteralByte::kLineFeed;
  return table;
}

void WriteLines(TextFile& out, std::span<const std::string_view> lines) {
  for (std::string_view line : lines) {
    out.Write(line);
    out.WriteLn();
  }
}

void WritePause(TextFile& out, const LanguageTemplate& t, BuildCounters& counters) {
  if (!t.PauseNumbered) {
    WriteLines(out, t.Pause);
    return;
  }
  for (std::string_view line : t.Pause) {
    out.WriteInt(counters.LineNumber);
    out.Write(line);
    out.WriteInt(counters.LineNumber);
    out.WriteLn();
  }
  counters.LineNumber += 10;
}

}  // namespace lumifold
