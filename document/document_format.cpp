// SPDX-License-Identifier: MIT
#include "document/document_format.h"

#include "platform/files/text_encoding.h"
#include "platform/files/text_file.h"

namespace lumifold {
namespace {

bool IsUtf16(Encoding encoding) { return encoding == Encoding::Utf16Le || encoding == Encoding::Utf16Be; }

// Each UTF-16 unit of `bytes` in turn, an odd last byte aside.
template <typename Visit>
void ForEachUnit(std::string_view bytes, Encoding encoding, Visit visit) {
  const bool big = encoding == Encoding::Utf16Be;
  for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
    const auto a = static_cast<unsigned char>(bytes[i]), b = static_cast<unsigned char>(bytes[i + 1]);
    visit(static_cast<char16_t>(big ? a << 8 | b : b << 8 | a));
  }
}

}  // namespace

DocumentFormat DetectFormat(std::string_view bytes, std::optional<Encoding> asked) {
  DocumentFormat format;
  if (asked) {
    format.encoding = *asked;
  } else if (const std::optional<Encoding> utf16 = Utf16ByMark(bytes)) {
    format.encoding = *utf16;
  } else {
    Utf8Count count;
    count.Add(bytes, 0);
    // A text of ASCII alone reads alike either way: it stays Windows-1252, as New gives.
    format.encoding = count.multiByte == 0 ? Encoding::Cp1252 : count.Decided();
  }
  if (IsUtf16(format.encoding)) {
    if (const std::optional<Encoding> marked = Utf16ByMark(bytes)) format.encoding = *marked;
    format.byteOrderMark = Utf16ByMark(bytes) == format.encoding;
    bool cr = false, lf = false;
    ForEachUnit(bytes, format.encoding, [&](char16_t u) {
      cr = cr || u == u'\r';
      lf = lf || u == u'\n';
    });
    if (lf && !cr) format.lineEnds = LineEnds::Lf;
    return format;
  }
  format.byteOrderMark = format.encoding == Encoding::Utf8 && bytes.starts_with(kByteOrderMark);
  if (bytes.find('\n') != std::string_view::npos && bytes.find('\r') == std::string_view::npos) {
    format.lineEnds = LineEnds::Lf;
  }
  format.endsWithCtrlZ = bytes.ends_with(TextFile::kCtrlZ);
  return format;
}

FileFindings FindInFile(std::string_view bytes, Encoding encoding) {
  FileFindings found;
  char16_t before = 0;
  const auto visit = [&](char16_t u) {
    if (before == u'\r') (u == u'\n' ? found.crLf : found.cr) = true;
    if (u == u'\n' && before != u'\r') found.lf = true;
    found.nul = found.nul || u == 0;
    before = u;
  };
  if (IsUtf16(encoding)) {
    ForEachUnit(bytes, encoding, visit);
  } else {
    for (const char b : bytes) visit(static_cast<unsigned char>(b));
  }
  if (before == u'\r') found.cr = true;
  return found;
}

}  // namespace lumifold
