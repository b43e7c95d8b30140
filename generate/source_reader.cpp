// SPDX-License-Identifier: MIT
#include "generate/source_reader.h"

#include <algorithm>
#include <utility>

#include "platform/files/code_pages.h"
#include "platform/files/utf8.h"

namespace lumifold {

std::size_t SourceReader::OpenTail(std::string_view block) {
  const std::size_t size = block.size();
  for (std::size_t tail = 1; tail <= 3 && tail <= size; ++tail) {
    const auto lead = static_cast<unsigned char>(block[size - tail]);
    if (lead >= 0x80 && lead <= 0xBF) continue;  // a continuation byte: the lead is further back
    if (Utf8Length(lead) <= tail) return 0;
    for (std::size_t i = 1; i < tail; ++i) {
      if (!Utf8Continues(lead, static_cast<unsigned>(i), static_cast<unsigned char>(block[size - tail + i]))) return 0;
    }
    return tail;
  }
  return 0;
}

std::string_view FileSource::ReadBlock() {
  if (replaying_) {
    if (const std::string_view block = held_->ReadBlock(); !block.empty()) return block;
    replaying_ = false;  // what was held is handed out again: the file goes on from where it stood
  }
  const std::string_view block = everyByte_ ? file_.ReadAllBytes() : file_.ReadBlock();
  if (holding_) held_->Append(block);
  return block;
}

CtrlZEnd FileSource::EndOfText() {
  if (everyByte_) return {};
  const std::uint64_t at = file_.Offset();
  std::uint64_t rest = 0;  // the Ctrl-Z and what follows it
  for (std::string_view block; !(block = file_.ReadAllBytes()).empty();) rest += block.size();
  if (rest == 0) return {};
  return {static_cast<std::int64_t>(at) + 1, static_cast<std::int64_t>(rest) - 1};
}

void FileSource::Hold() {
  // A regular file of some size goes back on the disk; anything else may be a stream.
  if (file_.Size() > 0) return;
  if (!held_) held_ = std::make_unique<HeldText>("-");
  holding_ = true;
}

void FileSource::Rewind() {
  holding_ = false;
  if (!held_) {
    if (!file_.Rewind()) throw EInOutError(kReadFault, "-");
    return;
  }
  held_->Replay();
  replaying_ = true;
}

std::string_view SourceReader::ReadBlock() {
  if (encoding_ == Encoding::Utf8) return ReadUtf8Block();
  for (;;) {
    const std::string_view block = source_.ReadBlock();
    if (encoding_ == Encoding::Utf16Le || encoding_ == Encoding::Utf16Be) {
      const std::string_view decoded = DecodeUtf16(block);
      if (!decoded.empty() || block.empty()) return decoded;
      continue;  // a block that only began a character
    }
    return DecodeCodePage(block);
  }
}

std::string_view SourceReader::DecodeCodePage(std::string_view block) {
  decoded_.clear();
  decoded_.reserve(block.size() * 2);
  const bool dos = encoding_ == Encoding::Cp437;
  for (const char b : block) {
    const auto byte = static_cast<unsigned char>(b);
    if (byte < 0x80)
      decoded_ += b;
    else
      AppendUtf8(decoded_, dos ? DecodeCp437(byte) : DecodeCp1252(byte));
  }
  return decoded_;
}

std::string_view SourceReader::DecodeUtf16(std::string_view block) {
  constexpr char32_t kReplacement = 0xFFFD;
  decoded_.clear();
  const bool atEnd = block.empty();
  std::string_view bytes = block;
  if (!pending_.empty()) {
    pending_ += block;
    bytes = pending_;
  }
  const bool big = encoding_ == Encoding::Utf16Be;
  const auto unit = [&](std::size_t i) -> char32_t {
    const auto a = static_cast<unsigned char>(bytes[i]), b = static_cast<unsigned char>(bytes[i + 1]);
    return big ? char32_t(a << 8 | b) : char32_t(b << 8 | a);
  };
  decoded_.reserve(bytes.size() * 3 / 2);
  std::size_t i = 0;
  for (; i + 2 <= bytes.size(); i += 2) {
    const char32_t u = unit(i);
    if (u < 0xD800 || u > 0xDFFF) {
      AppendUtf8(decoded_, u);
    } else if (u <= 0xDBFF && i + 4 <= bytes.size()) {
      const char32_t low = unit(i + 2);
      if (low >= 0xDC00 && low <= 0xDFFF) {
        AppendUtf8(decoded_, 0x10000 + ((u - 0xD800) << 10) + (low - 0xDC00));
        i += 2;
      } else {
        AppendUtf8(decoded_, kReplacement);
      }
    } else if (u <= 0xDBFF && !atEnd) {
      break;  // its other half is in the next block
    } else {
      AppendUtf8(decoded_, kReplacement);
    }
  }
  std::string rest(bytes.substr(i));
  if (atEnd && !rest.empty()) {
    AppendUtf8(decoded_, kReplacement);  // an odd last byte
    rest.clear();
  }
  pending_ = std::move(rest);
  return decoded_;
}

std::string_view SourceReader::ReadUtf8Block() {
  for (;;) {
    if (joinedLength_ == 0) {
      std::string_view block = rest_.empty() ? source_.ReadBlock() : std::exchange(rest_, {});
      if (block.empty()) return {};
      const std::size_t tail = OpenTail(block);
      if (tail == 0) return block;
      std::copy(block.end() - tail, block.end(), joined_.begin());
      joinedLength_ = tail;
      block.remove_suffix(tail);
      if (!block.empty()) return block;
      continue;
    }
    // A sequence begun at the end of the last block: take its other bytes from the next ones,
    // as long as they go on with it.
    std::string_view next = source_.ReadBlock();
    if (!next.empty()) {
      const auto lead = static_cast<unsigned char>(joined_[0]);
      const std::size_t length = Utf8Length(lead);
      while (!next.empty() && joinedLength_ < length &&
             Utf8Continues(lead, static_cast<unsigned>(joinedLength_), static_cast<unsigned char>(next.front()))) {
        joined_[joinedLength_++] = next.front();
        next.remove_prefix(1);
      }
      if (joinedLength_ < length && next.empty()) continue;  // that block ended inside it too
    }
    rest_ = next;
    return {joined_.data(), std::exchange(joinedLength_, 0)};
  }
}

}  // namespace lumifold
