// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "generate/build_summary.h"
#include "platform/files/held_text.h"
#include "platform/files/text_file.h"
#include "platform/files/text_format.h"
#include "platform/files/utf8.h"

namespace lumifold {

// Where a build's text comes from, a block at a time: the bytes up to the end of the source
// or its first Ctrl-Z. An empty block is the end.
class ByteSource {
 public:
  virtual ~ByteSource() = default;
  virtual std::string_view ReadBlock() = 0;
  // Once the blocks are done: the Ctrl-Z that ended them, if one did.
  virtual CtrlZEnd EndOfText() { return {}; }
  // Once read: lets go of the input, raising EInOutError when its close fails.
  virtual void Close() {}
  // Before a first reading that is to be read again: a stream keeps what it hands out.
  virtual void Hold() {}
  // Back to the text's start, for the reading after the one that judged it.
  virtual void Rewind() = 0;
  // From here on a Ctrl-Z is text like any byte: in UTF-16 a byte is no character.
  virtual void TakeEveryByte() = 0;
};

// The editor text (the bytes Save writes), all of it in one block.
class TextSource final : public ByteSource {
 public:
  explicit TextSource(std::string_view text)
      : text_(text.substr(0, text.find(TextFile::kCtrlZ))), whole_(text), rest_(text_) {
    if (text_.size() < text.size()) {
      end_ = {static_cast<std::int64_t>(text_.size()) + 1,
              static_cast<std::int64_t>(text.size() - text_.size()) - 1};
    }
  }
  std::string_view ReadBlock() override { return std::exchange(rest_, {}); }
  CtrlZEnd EndOfText() override { return end_; }
  void Rewind() override { rest_ = text_; }
  void TakeEveryByte() override {
    text_ = whole_;
    end_ = {};
  }

 private:
  std::string_view text_;
  std::string_view whole_;
  std::string_view rest_;
  CtrlZEnd end_;
};

// An input file or standard input, held from its opening to Close. A regular file is read
// again from the disk; a stream is held (HeldText) while it is judged.
class FileSource final : public ByteSource {
 public:
  // The file, to be opened before the first read.
  TextFile& File() { return file_; }
  std::string_view ReadBlock() override;
  // Reads what follows the text to count it.
  CtrlZEnd EndOfText() override;
  void Close() override { file_.Close(); }
  void Hold() override;
  void Rewind() override;
  void TakeEveryByte() override { everyByte_ = true; }

 private:
  TextFile file_;
  std::unique_ptr<HeldText> held_;
  bool holding_ = false;    // blocks read from the file go into held_
  bool replaying_ = false;  // blocks come from held_ before the file goes on
  bool everyByte_ = false;
};

// One character of a source: a code-page-1252 byte, or (unicode) a Unicode code point.
struct Character {
  char32_t code;
  bool unicode;
  unsigned length;  // the bytes it takes in the source
};

// The character at `p`, which is before `end`.
inline Character NextCharacter(const unsigned char* p, const unsigned char* end, bool utf8) {
  char32_t code;
  if (p[0] >= 0x80 && utf8) {
    if (const unsigned length = Utf8Sequence(p, end, code)) return {code, true, length};
  }
  return {p[0], false, 1};
}

// A source read as characters, in UTF-8 whatever its encoding: a Windows-1252, DOS or UTF-16
// source is decoded to Unicode on the way, so that every text takes one path. A UTF-8 source
// keeps its bytes: its blocks are cut between characters, so a sequence that a read block's
// edge cuts in two is handed out whole, in a short block of its own. A sequence that is still
// incomplete at the end of its block is therefore no character: its bytes are stray bytes,
// which stand for their Windows-1252 characters. In UTF-16, half a character (a lone
// surrogate, an odd last byte) is U+FFFD, which shows as a counted '?'.
class SourceReader {
 public:
  SourceReader(ByteSource& source, Encoding encoding) : source_(source), encoding_(encoding) {}
  SourceReader(const SourceReader&) = delete;
  SourceReader& operator=(const SourceReader&) = delete;

  // The next block, or empty at the end of the source.
  std::string_view ReadBlock();

 private:
  std::string_view ReadUtf8Block();
  std::string_view DecodeCodePage(std::string_view block);
  std::string_view DecodeUtf16(std::string_view block);
  // How many bytes at the end of `block` begin a UTF-8 sequence that the next block may end.
  static std::size_t OpenTail(std::string_view block);

  ByteSource& source_;
  Encoding encoding_;
  std::string_view rest_;         // of the last source block, not yet handed out
  std::array<char, 4> joined_{};  // a sequence gathered across blocks
  std::size_t joinedLength_ = 0;
  std::string decoded_;  // a block of another encoding, as UTF-8
  std::string pending_;  // UTF-16 bytes of a character that the next block ends
};


}  // namespace lumifold
