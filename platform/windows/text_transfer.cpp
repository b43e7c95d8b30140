// SPDX-License-Identifier: MIT
#include "platform/windows/text_transfer.h"

#include <QDataStream>
#include <QIODevice>
#include <QMimeData>
#include <QStringList>

#include "platform/windows/cp1252.h"
#include "platform/windows/line_layout.h"

namespace lumifold {
namespace {

constexpr auto kLinesFormat = "application/x-lumifold-lines";

QString ShownText(const LineList& piece) {
  QString text;
  for (std::size_t i = 0; i < piece.size(); ++i) {
    if (i > 0) text += QChar(u'\n');
    for (const QChar c : piece[i])
      text += c.unicode() < 0x20 || c.unicode() == 0x7F ? QChar(ShownChar(c.unicode()))
              : IsStrayByteUnit(c.unicode())            ? QChar(StrayByteShown(c.unicode()))
                                                        : c;
  }
  return text;
}

}  // namespace

LineList PieceFromText(const QString& text) {
  LineList piece(1);
  piece.front().reserve(text.size());
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text[i];
    if (c == u'\r' || c == u'\n') {
      if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;
      piece.emplace_back();
    } else if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
      piece.back() += c;
      piece.back() += text[++i];
    } else {
      piece.back() += c.isSurrogate() ? QChar(QChar::ReplacementCharacter) : c;
    }
  }
  return piece;
}

std::unique_ptr<QMimeData> MimeDataFor(const LineList& piece) {
  auto data = std::make_unique<QMimeData>();
  data->setText(ShownText(piece));
  QByteArray lines;
  QDataStream out(&lines, QIODevice::WriteOnly);
  out << QStringList(piece.begin(), piece.end());
  data->setData(kLinesFormat, lines);
  return data;
}

bool HoldsText(const QMimeData& data) { return data.hasFormat(kLinesFormat) || data.hasText(); }

LineList PieceFrom(const QMimeData& data) {
  if (data.hasFormat(kLinesFormat)) {
    QStringList lines;
    QDataStream in(data.data(kLinesFormat));
    in >> lines;
    if (in.status() == QDataStream::Ok && !lines.isEmpty()) return LineList(lines.begin(), lines.end());
  }
  return PieceFromText(data.text());
}

}  // namespace lumifold
