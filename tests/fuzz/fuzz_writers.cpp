// SPDX-License-Identifier: MIT
// Fuzzes the four writers with arbitrary editor texts, read as UTF-8 where they hold it
// and, again, as code page 1252 throughout. Each generated program is read back as its
// compiler reads it: every text line must be one string expression that prints exactly
// the translated text line, so no text can end a literal or add code; every other line is
// the header, the trailer or a pause where the paging rules put one. The DOS text file
// must be the text with DOS line ends, every character translated. The same text in an
// input file, cut at its first Ctrl-Z, must give the same outputs.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "generate/build_program.h"
#include "tests/fuzz/writer_model.h"
#include "tests/test_support.h"

namespace lumifold::fuzz {
namespace {

constexpr OutputChoice kWriters[] = {OutputChoice::TurboC, OutputChoice::TurboPascal,
                                     OutputChoice::QuickBasic, OutputChoice::DosText};

const test::TempFolder& Folder() {
  static const test::TempFolder kFolder;
  return kFolder;
}

std::string Build(OutputChoice output, SourceKind source, std::string_view text,
                  Encoding from = Encoding::Utf8) {
  BuildRequest request;
  request.source = source;
  request.output = output;
  // UTF-8 here is the automatic decision, which reads a UTF-8 text as UTF-8.
  if (from != Encoding::Utf8) request.from.encoding = from;
  request.outputName = Folder() / "out";
  if (source == SourceKind::InputFile) {
    request.inputName = Folder() / "in";
    test::WriteBytes(request.inputName, text);
  } else {
    request.editorText = text;
  }
  BuildProgram(request);
  return test::ReadBytes(request.outputName);
}

[[noreturn]] void Fail(OutputChoice output, std::string_view what) {
  std::fprintf(stderr, "writer %d: %.*s\n", static_cast<int>(output), static_cast<int>(what.size()),
               what.data());
  std::abort();
}

}  // namespace
}  // namespace lumifold::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace lumifold;
  using namespace lumifold::fuzz;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::string_view beforeCtrlZ = text.substr(0, text.find('\x1A'));
  for (const OutputChoice output : kWriters) {
    const std::string cp1252 = Build(output, SourceKind::EditorText, text, Encoding::Cp1252);
    if (const std::optional<std::string> fault = CheckOutput(output, Encoding::Cp1252, text, cp1252)) {
      Fail(output, "read as code page 1252: " + *fault);
    }
    const std::string fromMemo = Build(output, SourceKind::EditorText, text);
    if (const std::optional<std::string> fault = CheckOutput(output, Encoding::Utf8, text, fromMemo)) {
      Fail(output, *fault);
    }
    const std::string expectedFromFile =
        beforeCtrlZ.size() == text.size() ? fromMemo : Build(output, SourceKind::EditorText, beforeCtrlZ);
    if (Build(output, SourceKind::InputFile, text) != expectedFromFile) {
      Fail(output, "the input file gives another output than the same text in the editor");
    }
  }
  return 0;
}
