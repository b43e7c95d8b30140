// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "generate/viewer_look.h"
#include "platform/dos/screen_cell.h"

namespace lumifold {

// A key as the PC BIOS keyboard service (int 16h, function 0) hands it over: the scan code in
// the high byte, the character in the low byte (0 for a key that has none, the grey keys too).
using BiosKey = std::uint16_t;

namespace bios_key {
inline constexpr BiosKey kUp = 0x4800, kDown = 0x5000, kPageUp = 0x4900, kPageDown = 0x5100;
inline constexpr BiosKey kHome = 0x4700, kEnd = 0x4F00, kLeft = 0x4B00, kRight = 0x4D00;
inline constexpr BiosKey kEscape = 0x011B, kEnter = 0x1C0D, kBackspace = 0x0E08, kSpace = 0x3920;
// A typed DOS character; the scan code is of no account to the viewer.
constexpr BiosKey Typed(unsigned char c) { return c; }
}  // namespace bios_key

// The text screen README.COM finds: 25, 43 or 50 rows of 80 columns, in colour or monochrome.
struct ViewerScreenMode {
  int rows = 25;
  bool monochrome = false;
};

// What README.COM's viewer shows, key by key: the reference that the assembly viewer
// (generate/dos_viewer.asm) is held to, and what the preview shows for the .COM.
//
// The screen: the title row, the text's rows, the help line. The text's rows: its lines, each
// ended by LF (a CR right before the LF belongs to the line end), tabs moved to the next
// multiple of 8, cut into rows of 80 columns; every other byte is one column and shows as its
// glyph. A line end at the very end of the text starts no row; an empty text is one empty row.
//
// The rows are counted as far as the screen needs, a block of the text at a time as README.COM
// reads it (the whole text when it is held in the .COM, else 16 KiB pieces of its file), so a
// text of any size shows its first screen at once; End counts the rest, a search as far as its
// match. The help line gives the text line of the top row, and the text's lines once they are
// all counted.
class DosViewer {
 public:
  static constexpr std::size_t kFindLength = 72;  // the most characters typed at the Find prompt

  // Appends the next piece of the text to `text` and the offsets of its '?' of characters DOS
  // has no letter for to `noDosLetterAt`; false once the text has ended (nothing appended).
  using TextSupply = std::function<bool(std::string& text, std::vector<std::size_t>& noDosLetterAt)>;

  // `dosText`: the bytes the "Dos Text File" output writes; `noDosLetterAt`: the offsets in it,
  // in order, of the '?' that stand for characters DOS has no letter for.
  DosViewer(std::string dosText, std::string_view dosTitle, ViewerColors colors, ViewerScreenMode mode = {},
            std::vector<std::size_t> noDosLetterAt = {});
  // The same for a text that `supply` gives piece by piece: only as much is read as the
  // screen needs, and the rest on demand or by ReadMore.
  DosViewer(TextSupply supply, std::string_view dosTitle, ViewerColors colors, ViewerScreenMode mode = {});

  // Reads the next piece of the text; false once it is all read.
  bool ReadMore();
  // Counts the rows of the next block, as README.COM does while no key is waiting; false once
  // they are all counted.
  bool CountMore() {
    if (!allCounted_) CountBlock();
    return !allCounted_;
  }

  void Press(BiosKey key);
  // README.COM looks for Esc between every two blocks of a search (showing on the help line
  // how far it has got once it has run for about half a second), and Esc stops it with the
  // screen as it was. `escapePressed` is asked there.
  void OnLongSearch(std::function<bool()> escapePressed) { escapePressed_ = std::move(escapePressed); }
  // Esc was pressed outside the Find prompt: README.COM ends.
  bool Ended() const { return ended_; }

  // The screen, row by row, top row first.
  std::vector<ScreenCell> Cells() const;

  // Counts every row.
  std::int64_t RowCount() {
    CountTo(kLastRow);
    return Counted();
  }

 private:
  struct Row {
    std::array<unsigned char, kScreenColumns> bytes;
    std::array<std::size_t, kScreenColumns> offsets;  // in the text, of each byte shown; npos for a blank
    int width = 0;                                    // columns taken
    bool continues = false;                           // the line goes on in the next row
    std::size_t next = 0;                             // where the next row starts
  };
  static constexpr std::int64_t kLastRow = INT64_MAX / 2;

  // Reads the text until it holds `size` bytes or has ended.
  void Need(std::size_t size);
  Row RowAt(std::size_t start) const;
  Row RowNumber(std::int64_t row) const;
  int TextRows() const { return mode_.rows - 2; }
  std::int64_t Counted() const { return static_cast<std::int64_t>(rowStarts_.size()); }
  // Counts blocks of the text until row `row` is counted or the text ends.
  void CountTo(std::int64_t row);
  void CountBlock();
  std::int64_t LastTop() const;
  void SetTop(std::int64_t row);
  void Search(std::int64_t from);
  std::string HelpLeft() const;

  std::string text_;
  TextSupply supply_;  // empty once the text is all read
  std::array<char, kScreenColumns> title_;
  ViewerColors colors_;
  ViewerScreenMode mode_;
  std::vector<std::size_t> noDosLetter_;
  std::size_t blockSize_;  // of the pieces the rows are counted in
  std::vector<std::size_t> rowStarts_;
  std::vector<std::int64_t> rowLines_;  // the text line each row belongs to, from 1
  std::size_t countedTo_ = 0;           // where counting goes on
  int column_ = 0;                      // counting: the columns of the last row so far
  bool lineEnded_ = false;              // counting: a row starts at the next byte
  bool allCounted_ = false;
  std::int64_t top_ = 0;
  bool ended_ = false;
  bool prompt_ = false;
  bool notFound_ = false;
  bool wrapped_ = false;  // the last search went on from the text's start
  std::string typed_;     // at the Find prompt
  std::string last_;      // the last search, in small letters
  struct Match {
    std::int64_t row;
    int column;
    int length;
  };
  std::optional<Match> match_;
  std::function<bool()> escapePressed_;
};

}  // namespace lumifold
