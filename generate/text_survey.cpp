// SPDX-License-Identifier: MIT
#include "generate/text_survey.h"

#include <cstdio>
#include <cstring>

#include "platform/files/io_error.h"
#include "platform/files/text_encoding.h"
#include "platform/files/utf8.h"

namespace lumifold {
namespace {

// Letters only Ukrainian writes among the languages of Cyrillic that are romanised here.
bool IsUkrainianLetter(char32_t c) {
  return c == 0x0404 || c == 0x0406 || c == 0x0407 || c == 0x0454 || c == 0x0456 || c == 0x0457 ||
         c == 0x0490 || c == 0x0491;
}

// Hiragana and katakana (half-width ones too): only Japanese writes them.
bool IsKana(char32_t c) {
  return (c >= 0x3041 && c <= 0x309F) || (c >= 0x30A0 && c <= 0x30FA) || (c >= 0x31F0 && c <= 0x31FF) ||
         (c >= 0xFF66 && c <= 0xFF9D);
}

// Notes the languages that the UTF-8 `block` shows.
void NoteLanguage(std::string_view block, TextLanguage& language) {
  const auto* p = reinterpret_cast<const unsigned char*>(block.data());
  const auto* const end = p + block.size();
  while (p != end && !(language.ukrainian && language.japanese)) {
    std::uint64_t eight;
    if (end - p >= 8 && (std::memcpy(&eight, p, 8), (eight & 0x8080808080808080ull) == 0)) {
      p += 8;
      continue;
    }
    char32_t code;
    const unsigned length = *p >= 0x80 ? Utf8Sequence(p, end, code) : 0;
    if (length == 0) {
      ++p;
      continue;
    }
    language.ukrainian = language.ukrainian || IsUkrainianLetter(code);
    language.japanese = language.japanese || IsKana(code);
    p += length;
  }
}

std::string NotUtf8Text(const std::string& name, std::uint64_t offset, unsigned char byte) {
  char hex[8];
  std::snprintf(hex, sizeof hex, "0x%02X", byte);
  return name + " is not UTF-8: byte " + std::to_string(offset + 1) + " (" + hex +
         ") starts no valid sequence.";
}

}  // namespace

TextSurvey SurveyText(ByteSource& source, const ReadAs& as, const std::string& name) {
  TextSurvey survey;
  if (as.encoding == Encoding::Cp1252 || as.encoding == Encoding::Cp437) {
    survey.encoding = *as.encoding;  // no letter of theirs decides a language
    return survey;
  }
  source.Hold();
  const bool utf16Asked = as.encoding == Encoding::Utf16Le || as.encoding == Encoding::Utf16Be;
  std::optional<Encoding> utf16;
  if (!as.encoding || utf16Asked) {
    utf16 = Utf16ByMark(source.ReadBlock());
    if (!utf16 && utf16Asked) utf16 = *as.encoding;
    source.Rewind();
    source.Hold();
  }
  if (utf16) {
    survey.encoding = *utf16;
    source.TakeEveryByte();
    SourceReader reader(source, *utf16);
    for (std::string_view block; !(block = reader.ReadBlock()).empty();) NoteLanguage(block, survey.language);
    source.Rewind();
    return survey;
  }
  SourceReader reader(source, Encoding::Utf8);
  Utf8Count count;
  std::uint64_t offset = 0;
  for (std::string_view block; !(block = reader.ReadBlock()).empty(); offset += block.size()) {
    count.Add(block, offset);
    NoteLanguage(block, survey.language);
    if (as.strictUtf8 && count.firstStray) {
      const auto byte = static_cast<unsigned char>(block[*count.firstStray - offset]);
      throw ECommandRefused(NotUtf8Text(name, *count.firstStray, byte));
    }
  }
  source.Rewind();
  survey.encoding = as.encoding ? *as.encoding : count.Decided();
  if (survey.encoding != Encoding::Utf8) survey.language = {};
  return survey;
}

}  // namespace lumifold
