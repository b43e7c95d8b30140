#include "generate/readme_writer.h"

#include <algorithm>
#include <charconv>
#include <stdexcept>

namespace lumifold {
namespace {

constexpr std::size_t kNumberDigits = 11;  // the longest 32-bit number, sign included

void SetText(LiteralByte& b, std::string_view text) {
  b.length = static_cast<std::uint8_t>(std::min(text.size(), sizeof b.text));
  std::copy_n(text.data(), b.length, b.text);
}

// Every byte as TranslateChar gives it.
std::array<LiteralByte, 256> TranslatedBytes() {
  std::array<LiteralByte, 256> table{};
  const std::array<unsigned char, 256>& translate = TranslationTable();
  for (int c = 0; c < 256; ++c) {
    const char out = static_cast<char>(translate[c]);
    SetText(table[c], std::string_view(&out, 1));
  }
  return table;
}

}  // namespace

std::array<LiteralByte, 256> LiteralTable(const LanguageTemplate& t) {
  std::array<LiteralByte, 256> table = TranslatedBytes();
  for (const Escape& e : t.Escapes) SetText(table[static_cast<unsigned char>(e.character)], e.text);
  const auto quote = static_cast<unsigned char>(t.QuoteChar);
  table[quote].kind = LiteralByte::kQuote;
  SetText(table[quote], t.QuoteEscape);
  table['\r'].kind = LiteralByte::kCarriageReturn;
  table['\n'].kind = LiteralByte::kLineFeed;
  return table;
}

std::array<std::int16_t, 256> PlainBytes(const std::array<LiteralByte, 256>& table, const LanguageTemplate& t) {
  std::array<std::int16_t, 256> plain{};
  for (int c = 0; c < 256; ++c) {
    const LiteralByte& b = table[c];
    const bool plain_byte = b.kind == LiteralByte::kCopied && b.length == 1 && !(c == '?' && t.BreakTrigraphs);
    plain[c] = plain_byte ? static_cast<unsigned char>(b.text[0]) : -1;
  }
  return plain;
}

const std::array<LiteralByte, 256>& DosTextTable() {
  static const std::array<LiteralByte, 256> table = [] {
    std::array<LiteralByte, 256> t = TranslatedBytes();
    SetText(t['\r'], {});
    SetText(t['\n'], "\r\n");
    return t;
  }();
  return table;
}

void WriteLines(TextFile& out, std::span<const std::string_view> lines) {
  for (std::string_view line : lines) {
    out.Write(line);
    out.WriteLn();
  }
}

char* PutPause(char* dst, const LanguageTemplate& t, std::int32_t& LineNumber) {
  for (std::string_view line : t.Pause) {
    if (t.PauseNumbered) dst = std::to_chars(dst, dst + kNumberDigits, LineNumber).ptr;
    dst = Put(dst, line);
    if (t.PauseNumbered) dst = std::to_chars(dst, dst + kNumberDigits, LineNumber).ptr;
    dst = Put(dst, "\r\n");
  }
  if (t.PauseNumbered) LineNumber = Add32(LineNumber, 10);
  return dst;
}

void CheckRunSlack(const LanguageTemplate& t) {
  std::size_t line_end = t.LineCloser.size() + 2 + t.LineOpener.size();
  for (std::string_view line : t.Pause) line_end += line.size() + 2 + (t.PauseNumbered ? 2 * kNumberDigits : 0);
  const std::size_t most = std::max({line_end, t.QuoteEscape.size(), sizeof LiteralByte::text});
  if (most > kRunSlack) throw std::length_error("language template too long for the writer's run");
}

}  // namespace lumifold
