// SPDX-License-Identifier: MIT
#pragma once

#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace lumifold {

// The text of a stream (standard input, a pipe), kept while its encoding is judged so that
// it can be read a second time: in memory up to kMemoryBound, the rest in a temporary file
// that is unlinked from the moment it is made, so that it never outlives the program.
class HeldText {
 public:
  static constexpr std::size_t kMemoryBound = 32u << 20;

  // `name` names the stream in the errors a full disk raises.
  explicit HeldText(std::string name, std::size_t memoryBound = kMemoryBound)
      : name_(std::move(name)), memoryBound_(memoryBound) {}

  void Append(std::string_view block);
  // From here on ReadBlock hands the text back from its start.
  void Replay();
  // The next block of the text held; empty at its end.
  std::string_view ReadBlock();

 private:
  struct Closer {
    void operator()(std::FILE* f) const { std::fclose(f); }
  };
  std::string name_;
  std::size_t memoryBound_;
  std::string memory_;
  std::unique_ptr<std::FILE, Closer> spill_;
  std::size_t memoryRead_ = 0;
  bool replaying_ = false;
  std::vector<char> block_;
};

}  // namespace lumifold
