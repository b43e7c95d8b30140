// SPDX-License-Identifier: MIT
#include "generate/dos_program.h"

#include <algorithm>

#include "generate/dos_program_bytes.h"  // generated from generate/dos_program.asm

namespace lumifold {
namespace {

// Both programs end with the viewer's colours; the long text's goes on with its title, here
// the one blank that DosProgramTitle makes of no title. Before the colours it holds two words
// that count from the text's place in the file.
constexpr std::size_t kColorBytes = 2;
constexpr unsigned char kNoTitle[] = {2 * (kScreenColumns / 2 - 1), 1, ' '};
constexpr std::size_t kPlaceBytes = 4;
static_assert(std::end(kDosProgramCom)[-2] == 0x07 && std::end(kDosProgramCom)[-1] == 0x70,
              "the .COM program ends with its colours");
static_assert(std::equal(std::begin(kNoTitle), std::end(kNoTitle), std::end(kDosProgramTextInFile) - 3) &&
                  std::end(kDosProgramTextInFile)[-5] == 0x07 && std::end(kDosProgramTextInFile)[-4] == 0x70,
              "the long text's program ends with its colours and a title of one blank");

// What a .COM file holds besides the text: the program, the text's length and the longest title.
constexpr std::size_t kComOverhead = sizeof kDosProgramCom + 2 + 2 + kTitleColumns;

std::string_view Bytes(std::span<const unsigned char> bytes) {
  return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

void PutWord(std::string& bytes, std::size_t at, unsigned value) {
  bytes[at] = static_cast<char>(value & 0xFF);
  bytes[at + 1] = static_cast<char>((value >> 8) & 0xFF);
}

unsigned Word(std::string_view bytes, std::size_t at) {
  return static_cast<unsigned char>(bytes[at]) | static_cast<unsigned char>(bytes[at + 1]) << 8;
}

}  // namespace

bool FitsInComProgram(std::size_t size) { return kComOverhead + size <= kDosProgramComLimit; }

std::span<const unsigned char> DosProgramStub() { return kDosProgramCom; }
std::span<const unsigned char> DosProgramStubForLongText() { return kDosProgramTextInFile; }

std::string DosProgramTitle(std::string_view dosTitle) {
  const std::array<char, kScreenColumns> row = TitleRow(dosTitle);
  const auto first = std::ranges::find_if(row, [](char c) { return c != ' '; });
  if (first == row.end()) return std::string(reinterpret_cast<const char*>(kNoTitle), sizeof kNoTitle);
  const auto last = std::find_if(row.rbegin(), row.rend(), [](char c) { return c != ' '; }).base();
  std::string title{static_cast<char>(2 * (first - row.begin())), static_cast<char>(last - first)};
  return title.append(first, last);
}

DosProgramOutput::DosProgramOutput(TextFile& file, std::string_view dosTitle, ViewerColors colors)
    : file_(file),
      colors_{static_cast<char>(colors.text), static_cast<char>(colors.bar)},
      title_(DosProgramTitle(dosTitle)) {}

// The long text's program with this title: the header's size of the image and the words that
// count from the text's place in the file follow the title's length.
void DosProgramOutput::WriteLongTextProgram() {
  std::string program(Bytes(DosProgramStubForLongText()));
  program.resize(program.size() - sizeof kNoTitle);
  const std::size_t image = program.size() + title_.size();
  PutWord(program, 2, image % 512);
  PutWord(program, 4, (image + 511) / 512);
  const std::size_t colors = program.size() - kColorBytes;
  const unsigned longer = static_cast<unsigned>(title_.size() - sizeof kNoTitle);
  for (std::size_t at = colors - kPlaceBytes; at < colors; at += 2)
    PutWord(program, at, Word(program, at) - longer);
  std::ranges::copy(colors_, program.begin() + static_cast<std::ptrdiff_t>(colors));
  file_.Write(program);
  file_.Write(title_);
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
  WriteLongTextProgram();
  file_.Write(held_);
  file_.Write(dosText);
  std::string().swap(held_);
}

void DosProgramOutput::Finish() {
  if (longText_) return;
  const std::string_view program = Bytes(DosProgramStub());
  file_.Write(program.substr(0, program.size() - kColorBytes));
  file_.Write(std::string_view(colors_.data(), colors_.size()));
  std::string length(2, '\0');
  PutWord(length, 0, static_cast<unsigned>(held_.size()));
  file_.Write(length);
  file_.Write(held_);
  file_.Write(title_);
  held_.clear();
}

}  // namespace lumifold
