// Fuzzes the line reader: the lines read from a file until its end, each followed by
// CR LF, must be the file up to its first Ctrl-Z with every CR LF and lone CR made
// CR LF, lone LFs kept, and no extra line for a final line end.
//
// The first byte of an input places the rest: when it is odd, a run of 'x' comes
// first, so that the rest straddles the end of the reader's first block.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "../generate_test_support.h"
#include "text_file.h"

namespace {

constexpr std::size_t kReadBlock = 64 * 1024;  // the reader's block, to straddle

std::string Placed(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return {};
  const std::string_view rest(reinterpret_cast<const char*>(data + 1), size - 1);
  if ((data[0] & 1) == 0) return std::string(rest);
  return std::string(kReadBlock - (data[0] >> 1), 'x') + std::string(rest);
}

std::string ExpectedLines(std::string_view bytes) {
  bytes = bytes.substr(0, bytes.find('\x1A'));
  std::string lines;
  bool at_line_start = true;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] == '\r') {
      lines += "\r\n";
      if (i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
      at_line_start = true;
    } else {
      lines += bytes[i];
      at_line_start = false;
    }
  }
  if (!at_line_start) lines += "\r\n";
  return lines;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const lumifold::test::TempFolder folder;
  const std::string name = folder / "lines";
  const std::string bytes = Placed(data, size);
  lumifold::test::WriteBytes(name, bytes);

  lumifold::TextFile file;
  if (file.OpenRead(name) != 0) std::abort();
  std::string lines;
  std::string line;
  while (!file.Eof()) {
    file.ReadLine(line);
    lines += line + "\r\n";
  }
  file.Close();
  if (lines != ExpectedLines(bytes)) {
    std::fprintf(stderr, "read %zu bytes of lines, expected %zu\n", lines.size(), ExpectedLines(bytes).size());
    std::abort();
  }
  return 0;
}
