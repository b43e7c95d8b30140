// SPDX-License-Identifier: MIT
#include "platform/files/held_text.h"

#include <cerrno>

#include "platform/files/io_error.h"

namespace lumifold {

void HeldText::Append(std::string_view block) {
  const std::size_t room = memory_.size() < memoryBound_ ? memoryBound_ - memory_.size() : 0;
  const std::string_view kept = block.substr(0, room);
  memory_ += kept;
  block.remove_prefix(kept.size());
  if (block.empty()) return;
  if (!spill_) {
    // tmpfile() makes a file that no name reaches: it goes with the stream, however the
    // program ends.
    spill_.reset(std::tmpfile());
    if (!spill_) throw EInOutError(ErrnoToIoCode(errno, true), name_);
  }
  // After a replay has read the file, a write must say where it goes.
  if (std::fseek(spill_.get(), 0, SEEK_END) != 0 ||
      std::fwrite(block.data(), 1, block.size(), spill_.get()) != block.size())
    throw EInOutError(ErrnoToIoCode(errno, true), name_);
}

void HeldText::Replay() {
  replaying_ = true;
  memoryRead_ = 0;
  if (spill_ && (std::fflush(spill_.get()) != 0 || std::fseek(spill_.get(), 0, SEEK_SET) != 0))
    throw EInOutError(ErrnoToIoCode(errno, false), name_);
}

std::string_view HeldText::ReadBlock() {
  constexpr std::size_t kBlock = 64 * 1024;
  if (!replaying_) return {};
  if (memoryRead_ < memory_.size()) {
    const std::string_view block = std::string_view(memory_).substr(memoryRead_, kBlock);
    memoryRead_ += block.size();
    return block;
  }
  if (!spill_) return {};
  block_.resize(kBlock);
  const std::size_t got = std::fread(block_.data(), 1, block_.size(), spill_.get());
  if (got == 0 && std::ferror(spill_.get())) throw EInOutError(ErrnoToIoCode(errno, false), name_);
  return {block_.data(), got};
}

}  // namespace lumifold
