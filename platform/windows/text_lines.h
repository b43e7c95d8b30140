// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <algorithm>
#include <compare>
#include <cstdint>
#include <vector>

namespace lumifold {

// A place in the text: a line, and a UTF-16 unit in it (its length is the line's end).
struct TextPosition {
  qsizetype line = 0;
  qsizetype column = 0;
  friend auto operator<=>(const TextPosition&, const TextPosition&) = default;
};

// A piece of text as lines: always at least one, every one but the last followed by a line
// end. A line holds any character, a line feed or carriage return that is no line end of
// the document included, so no character can stand for the line ends.
using LineList = std::vector<QString>;

// The text area's text, one QString per line. A line of megabytes costs no more than its
// own bytes: an edit touches the lines it spans, and each line keeps the measure that the
// view makes of it (Measure) until the line changes.
class TextLines {
 public:
  // What the view measured of a line: its width, and the x of every kChunk-th unit.
  struct Measure {
    double width = -1;  // -1: not measured since the line last changed
    std::vector<double> chunkStarts;
    qsizetype validChunks = 0;  // the chunks before the line's first change since then
    // The DOS column (from 0) at the end of each chunk, so that the caret's column on a
    // long line is counted from the nearest one: valid for the first validColumns chunks.
    std::vector<std::int64_t> chunkColumns;
    qsizetype validColumns = 0;
  };
  static constexpr qsizetype kChunk = 256;

  TextLines() : lines_(1) {}

  qsizetype LineCount() const { return static_cast<qsizetype>(lines_.size()); }
  const QString& Line(qsizetype line) const { return lines_[static_cast<std::size_t>(line)].text; }
  Measure& MeasureOf(qsizetype line) const { return lines_[static_cast<std::size_t>(line)].measure; }
  TextPosition End() const { return {LineCount() - 1, Line(LineCount() - 1).size()}; }
  // Every line to be measured anew, as after a change of font.
  void ForgetMeasures() const {
    for (const StoredLine& line : lines_) line.measure = {};
  }
  // The nearest position inside the text.
  TextPosition Clamp(TextPosition p) const;

  void SetLines(LineList lines);
  // Inserts `piece` at `at` and returns where it ends.
  TextPosition Insert(TextPosition at, const LineList& piece);
  // Removes the text between two positions (from <= to) and returns it.
  LineList Remove(TextPosition from, TextPosition to);
  LineList Copy(TextPosition from, TextPosition to) const;

  // Where a piece inserted at `at` ends.
  static TextPosition EndOf(TextPosition at, const LineList& piece);
  // Where the place `at` is once the text from `from` to `to` has gone out: a place after
  // it moves up with the rest, one inside it comes to `from`, one before it stays.
  static TextPosition AfterRemoval(TextPosition at, TextPosition from, TextPosition to);

 private:
  struct StoredLine {
    QString text;
    mutable Measure measure;
  };
  // The line changed from `column` on.
  void Changed(qsizetype line, qsizetype column) {
    Measure& measure = MeasureOf(line);
    measure.width = -1;
    measure.validChunks = std::min(measure.validChunks, column / kChunk);
    measure.validColumns = std::min(measure.validColumns, column / kChunk);
  }

  std::vector<StoredLine> lines_;
};

// The piece as one string, its line ends as line feeds.
QString Joined(const LineList& piece);
// Places as offsets from the start of the text, as assistive technology counts them:
// UTF-16 units, a line end as one.
int OffsetOf(const TextLines& text, TextPosition p);
TextPosition PositionOf(const TextLines& text, int offset);

}  // namespace lumifold
