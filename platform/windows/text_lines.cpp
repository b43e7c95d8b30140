// SPDX-License-Identifier: MIT
#include "platform/windows/text_lines.h"

#include <algorithm>
#include <climits>
#include <iterator>
#include <utility>

namespace lumifold {

TextPosition TextLines::Clamp(TextPosition p) const {
  p.line = std::clamp<qsizetype>(p.line, 0, LineCount() - 1);
  p.column = std::clamp<qsizetype>(p.column, 0, Line(p.line).size());
  return p;
}

void TextLines::SetLines(LineList lines) {
  if (lines.empty()) lines.emplace_back();
  lines_.clear();
  lines_.shrink_to_fit();
  lines_.reserve(lines.size());
  for (QString& line : lines) lines_.push_back({std::move(line), {}});
}

TextPosition TextLines::EndOf(TextPosition at, const LineList& piece) {
  if (piece.size() <= 1) return {at.line, at.column + (piece.empty() ? 0 : piece.front().size())};
  return {at.line + static_cast<qsizetype>(piece.size()) - 1, piece.back().size()};
}

TextPosition TextLines::AfterRemoval(TextPosition at, TextPosition from, TextPosition to) {
  if (at <= from) return at;
  if (at <= to) return from;
  if (at.line == to.line) return {from.line, from.column + at.column - to.column};
  return {at.line - (to.line - from.line), at.column};
}

TextPosition TextLines::Insert(TextPosition at, const LineList& piece) {
  if (piece.empty()) return at;
  QString& first = lines_[static_cast<std::size_t>(at.line)].text;
  Changed(at.line, at.column);
  if (piece.size() == 1) {
    first.insert(at.column, piece.front());
    return EndOf(at, piece);
  }
  // The first line ends with the piece's first line; its rest follows the piece's last.
  QString rest = first.sliced(at.column);
  first.truncate(at.column);
  first += piece.front();
  std::vector<StoredLine> inserted;
  inserted.reserve(piece.size() - 1);
  for (auto line = piece.begin() + 1; line != piece.end(); ++line) inserted.push_back({*line, {}});
  inserted.back().text += rest;
  lines_.insert(lines_.begin() + at.line + 1, std::make_move_iterator(inserted.begin()),
                std::make_move_iterator(inserted.end()));
  return EndOf(at, piece);
}

LineList TextLines::Copy(TextPosition from, TextPosition to) const {
  if (from.line == to.line) return {Line(from.line).sliced(from.column, to.column - from.column)};
  LineList piece;
  piece.reserve(static_cast<std::size_t>(to.line - from.line + 1));
  piece.push_back(Line(from.line).sliced(from.column));
  for (qsizetype line = from.line + 1; line < to.line; ++line) piece.push_back(Line(line));
  piece.push_back(Line(to.line).first(to.column));
  return piece;
}

LineList TextLines::Remove(TextPosition from, TextPosition to) {
  LineList removed = Copy(from, to);
  QString& first = lines_[static_cast<std::size_t>(from.line)].text;
  Changed(from.line, from.column);
  if (from.line == to.line) {
    first.remove(from.column, to.column - from.column);
    return removed;
  }
  first.truncate(from.column);
  first += Line(to.line).sliced(to.column);
  lines_.erase(lines_.begin() + from.line + 1, lines_.begin() + to.line + 1);
  return removed;
}

QString Joined(const LineList& piece) {
  QString text;
  for (std::size_t i = 0; i < piece.size(); ++i) {
    if (i > 0) text += QChar(u'\n');
    text += piece[i];
  }
  return text;
}

int OffsetOf(const TextLines& text, TextPosition p) {
  qsizetype offset = p.column;
  for (qsizetype line = 0; line < p.line; ++line) offset += text.Line(line).size() + 1;
  return static_cast<int>(std::min<qsizetype>(offset, INT_MAX));
}

TextPosition PositionOf(const TextLines& text, int offset) {
  qsizetype left = std::max(offset, 0);
  for (qsizetype line = 0; line < text.LineCount(); ++line) {
    if (left <= text.Line(line).size()) return {line, left};
    left -= text.Line(line).size() + 1;
  }
  return text.End();
}

}  // namespace lumifold
