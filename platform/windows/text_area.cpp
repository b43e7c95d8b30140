// SPDX-License-Identifier: MIT
#include "platform/windows/text_area.h"

#include <algorithm>
#include <cstring>

#include "platform/dos/screen_cell.h"
#include "platform/files/code_pages.h"
#include "platform/files/utf8.h"
#include "platform/windows/cp1252.h"
#include "platform/windows/memo_accessible.h"
#include "platform/windows/memo_widget.h"

namespace lumifold {
namespace {

bool IsUtf16(Encoding encoding) { return encoding == Encoding::Utf16Le || encoding == Encoding::Utf16Be; }

// One line's bytes as its characters. In UTF-8 a byte that starts no valid sequence is kept
// as its stray-byte unit (StrayByteUnit).
QString LineOf(std::string_view bytes, Encoding encoding) {
  QString line(static_cast<qsizetype>(bytes.size()), Qt::Uninitialized);
  QChar* out = line.data();
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
  const auto* const end = p + bytes.size();
  while (p != end) {
    const unsigned char b = *p;
    char32_t c;
    unsigned length = 1;
    if (b < 0x80) {
      c = b;
    } else if (encoding == Encoding::Cp1252) {
      c = Cp1252ToUnicode(b);
    } else if (encoding == Encoding::Cp437) {
      c = DecodeCp437(b);
    } else if (!(length = Utf8Sequence(p, end, c))) {
      c = StrayByteUnit(b);
      length = 1;
    }
    p += length;
    if (c >= 0x10000) {
      *out++ = QChar(QChar::highSurrogate(c));
      *out++ = QChar(QChar::lowSurrogate(c));
    } else {
      *out++ = QChar(static_cast<char16_t>(c));
    }
  }
  line.truncate(out - line.data());
  return line;
}

// UTF-16 bytes as lines; an odd last byte is a unit of its own.
LineList Utf16LinesOf(std::string_view bytes, bool big, std::u16string_view lineEnd) {
  std::u16string units((bytes.size() + 1) / 2, u'\0');
  for (std::size_t i = 0; i < bytes.size(); i += 2) {
    const auto a = static_cast<unsigned char>(bytes[i]);
    const auto b = i + 1 < bytes.size() ? static_cast<unsigned char>(bytes[i + 1]) : 0;
    units[i / 2] = static_cast<char16_t>(big ? a << 8 | b : b << 8 | a);
  }
  LineList lines;
  std::u16string_view rest = units;
  for (;;) {
    const std::size_t at = rest.find(lineEnd);
    const std::u16string_view line = rest.substr(0, at);
    lines.push_back(
        QString(reinterpret_cast<const QChar*>(line.data()), static_cast<qsizetype>(line.size())));
    if (at == std::u16string_view::npos) return lines;
    rest.remove_prefix(at + lineEnd.size());
  }
}

LineList LinesOf(std::string_view bytes, Encoding encoding, std::string_view lineEnd) {
  if (IsUtf16(encoding))
    return Utf16LinesOf(bytes, encoding == Encoding::Utf16Be, lineEnd.size() == 2 ? u"\r\n" : u"\n");
  LineList lines;
  for (;;) {
    const std::size_t end = bytes.find(lineEnd);
    lines.push_back(LineOf(bytes.substr(0, end), encoding));
    if (end == std::string_view::npos) return lines;
    bytes.remove_prefix(end + lineEnd.size());
  }
}

// UTF-16 units as UTF-8, a stray-byte unit as its byte; half a character is U+FFFD.
void AppendAsUtf8(std::string& out, const QChar* units, qsizetype n) {
  for (qsizetype k = 0; k < n; ++k) {
    const char16_t c = units[k].unicode();
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (QChar::isHighSurrogate(c) && k + 1 < n && units[k + 1].isLowSurrogate()) {
      AppendUtf8(out, QChar::surrogateToUcs4(c, units[++k].unicode()));
    } else if (IsStrayByteUnit(c)) {
      out += static_cast<char>(c - 0xDC00);
    } else {
      AppendUtf8(out, QChar::isSurrogate(c) ? char32_t(QChar::ReplacementCharacter) : c);
    }
  }
}

void AppendUtf16(std::string& out, char16_t unit, bool big) {
  const char high = static_cast<char>(unit >> 8), low = static_cast<char>(unit & 0xFF);
  out += big ? high : low;
  out += big ? low : high;
}

}  // namespace

TextArea::TextArea(Form& form, Bounds bounds)
    : Control(new MemoWidget(form.NativeWidget())), memo_(static_cast<MemoWidget*>(NativeWidget())) {
  memo_->setGeometry(bounds.left, bounds.top, bounds.width, bounds.height);
  InstallMemoAccessibility();
}

std::string TextArea::Text() const {
  const TextLines& lines = memo_->Lines();
  // A code-page document that took a character of another becomes UTF-8 as it takes it.
  const Encoding encoding = memo_->utf8 && !IsUtf16(encoding_) ? Encoding::Utf8 : encoding_;
  const bool utf16 = IsUtf16(encoding), big = encoding == Encoding::Utf16Be;
  const std::string_view lineEnd = lineEnds_ == LineEnds::CrLf ? "\r\n" : "\n";
  std::size_t units = 0;
  for (qsizetype i = 0; i < lines.LineCount(); ++i) units += static_cast<std::size_t>(lines.Line(i).size());
  std::string bytes;
  bytes.reserve((units + static_cast<std::size_t>(lines.LineCount()) * lineEnd.size()) * (utf16 ? 2 : 1));
  const auto& table = encoding == Encoding::Cp437 ? Cp437ByteTable() : Cp1252ByteTable();
  for (qsizetype i = 0; i < lines.LineCount(); ++i) {
    if (i > 0) {
      for (const char c : lineEnd)
        utf16 ? AppendUtf16(bytes, static_cast<char16_t>(c), big) : void(bytes += c);
    }
    const QString& line = lines.Line(i);
    if (encoding == Encoding::Utf8) {
      AppendAsUtf8(bytes, line.constData(), line.size());
      continue;
    }
    for (const QChar c : line) {
      if (utf16)
        AppendUtf16(bytes, c.unicode(), big);  // lone surrogates of the file included
      else
        bytes += static_cast<char>(table[c.unicode()]);
    }
  }
  return bytes;
}

void TextArea::SetText(std::string_view bytes) {
  const Encoding encoding = memo_->utf8 && !IsUtf16(encoding_) ? Encoding::Utf8 : encoding_;
  memo_->SetLines(LinesOf(bytes, encoding, lineEnds_ == LineEnds::CrLf ? "\r\n" : "\n"));
}

void TextArea::SetText(std::string_view bytes, Encoding encoding, LineEnds lineEnds) {
  encoding_ = encoding;
  memo_->utf8 = encoding == Encoding::Utf8 || IsUtf16(encoding);
  memo_->codePage = encoding == Encoding::Cp437 ? &Cp437ByteTable() : &Cp1252ByteTable();
  lineEnds_ = lineEnds;
  SetText(bytes);
}

void TextArea::OnUserEdit(std::function<void()> handler) { memo_->onUserEdit = std::move(handler); }
void TextArea::OnBecameUtf8(std::function<void()> handler) { memo_->onBecameUtf8 = std::move(handler); }

namespace {

// The DOS columns that UTF-16 unit `i` of `line` takes, a tab aside: one a character, none
// for the second half of a surrogate pair or a combining accent, which is composed with
// the letter before it on the way to DOS.
int ColumnsOf(const QString& line, qsizetype i) {
  const QChar c = line[i];
  if (c.unicode() < 0x300) return 1;
  if (c.isLowSurrogate() && i > 0 && line[i - 1].isHighSurrogate()) return 0;
  return c.category() == QChar::Mark_NonSpacing || c.category() == QChar::Mark_Enclosing ? 0 : 1;
}

}  // namespace

TextArea::CaretPlace TextArea::Caret() const {
  const TextPosition caret = memo_->Caret();
  const QString& line = memo_->Lines().Line(caret.line);
  const QChar* units = line.constData();
  // On a long line the count starts from the column kept at the nearest chunk's end before
  // the caret, and keeps the columns of the chunk ends it passes.
  TextLines::Measure& kept = memo_->Lines().MeasureOf(caret.line);
  constexpr qsizetype kChunk = TextLines::kChunk;
  const qsizetype start = std::min(kept.validColumns, caret.column / kChunk);
  std::int64_t column = start > 0 ? kept.chunkColumns[static_cast<std::size_t>(start - 1)] : 0;
  kept.chunkColumns.resize(
      std::max(kept.chunkColumns.size(), static_cast<std::size_t>(caret.column / kChunk)));
  for (qsizetype i = start * kChunk; i < caret.column;) {
    const qsizetype chunkEnd = std::min((i / kChunk + 1) * kChunk, caret.column);
    if (columnCounter_) {
      std::string piece;
      AppendAsUtf8(piece, units + i, chunkEnd - i);
      column = columnCounter_(column, piece);
      i = chunkEnd;
    }
    for (; i < chunkEnd; ++i) {
      const char16_t c = units[i].unicode();
      if (c == u'\t') {
        column = NextTabStop(column);
      } else {
        column += c < 0x300 ? 1 : ColumnsOf(line, i);
      }
    }
    if (i % kChunk == 0) {
      kept.chunkColumns[static_cast<std::size_t>(i / kChunk - 1)] = column;
      kept.validColumns = std::max(kept.validColumns, i / kChunk);
    }
  }
  return {caret.line + 1, column + 1};
}

void TextArea::SetColumnCounter(ColumnCounter counter) { columnCounter_ = std::move(counter); }

void TextArea::OnCaretMoved(std::function<void()> handler) { memo_->onCaretMoved = std::move(handler); }

}  // namespace lumifold
