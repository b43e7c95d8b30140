// SPDX-License-Identifier: MIT
#include "generate/dos_program.h"

#include <algorithm>

#include "generate/dos_program_bytes.h"  // generated from generate/dos_program.asm

namespace lumifold {
namespace {

// What a .COM file holds besides the text: the program and the text's length.
constexpr std::size_t kComOverhead = sizeof kDosProgramCom + 2;

}  // namespace

bool FitsInComProgram(std::size_t size) { return kComOverhead + size <= kDosProgramComLimit; }

std::span<const unsigned char> DosProgramStub() { return kDosProgramCom; }
std::span<const unsigned char> DosProgramStubForLongText() { return kDosProgramTextInFile; }

DosProgramOutput::DosProgramOutput(TextFile& file, std::string_view dosTitle, ViewerColors colors)
    : file_(file) {
  look_[0] = static_cast<char>(colors.text);
  look_[1] = static_cast<char>(colors.bar);
  std::ranges::copy(TitleRow(dosTitle), look_.begin() + 2);
}

void DosProgramOutput::WriteProgram(std::span<const unsigned char> stub) {
  const std::string_view program(reinterpret_cast<const char*>(stub.data()), stub.size() - look_.size());
  file_.Write(program);
  file_.Write(std::string_view(look_.data(), look_.size()));
}

void DosProgramOutput::Write(std::string_view dosText) {
  if (longText_) {
    file_.Write(dosText);
    return;
  }
  if (FitsInComProgram(held_.size() + dosText.size())) {
    held_ += dosText;
    return;
  }
  longText_ = true;
  WriteProgram(DosProgramStubForLongText());
  file_.Write(held_);
  file_.Write(dosText);
  std::string().swap(held_);
}

void DosProgramOutput::Finish() {
  if (longText_) return;
  WriteProgram(DosProgramStub());
  const char length[2] = {static_cast<char>(held_.size() & 0xFF), static_cast<char>(held_.size() >> 8)};
  file_.Write(std::string_view(length, 2));
  file_.Write(held_);
  held_.clear();
}

}  // namespace lumifold
