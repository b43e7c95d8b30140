// SPDX-License-Identifier: MIT
// Speed of the readme writers: MB/s of source text for each output, from an input file
// and from the editor text, writing through a text file in a temporary folder (the program
// sources at the most text that one program of their compilers holds); and the
// preview's capture of the screens of a 5 MiB UTF-8 text, all of them or the first only.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>

#include "bench/mixed_text.h"
#include "generate/build_program.h"
#include "generate/screen_capture.h"

namespace lumifold {
namespace {

constexpr std::size_t kTextSize = 16 * 1024 * 1024;
// A Turbo Pascal program holds about 32 KB of the mixed text; the other sources more.
constexpr std::size_t kSourceTextSize = 24 * 1024;

// A temporary folder holding the source text as a file; removed with everything in it.
class Workspace {
 public:
  explicit Workspace(std::size_t size) {
    std::string pattern = (std::filesystem::temp_directory_path() / "lumifold-bench-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) {
      std::perror("mkdtemp");
      std::exit(1);
    }
    folder_ = pattern;
    text_ = MixedText(size);
    std::ofstream(Input(), std::ios::binary).write(text_.data(), static_cast<std::streamsize>(text_.size()));
  }
  ~Workspace() {
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }
  Workspace(const Workspace&) = delete;
  Workspace& operator=(const Workspace&) = delete;

  const std::string& Text() const { return text_; }
  std::string Input() const { return (folder_ / "input.txt").string(); }
  std::string Output() const { return (folder_ / "output").string(); }

 private:
  std::filesystem::path folder_;
  std::string text_;
};

const Workspace& Shared(OutputChoice output) {
  static const Workspace kWorkspace(kTextSize);
  static const Workspace kSource(kSourceTextSize);
  const bool program = output != OutputChoice::DosText && output != OutputChoice::DosProgram;
  return program ? kSource : kWorkspace;
}

void Build(benchmark::State& state, OutputChoice output, SourceKind source) {
  const Workspace& work = Shared(output);
  BuildRequest request;
  request.source = source;
  request.editorText = work.Text();
  request.inputName = work.Input();
  request.outputName = work.Output();
  request.output = output;
  for (auto _ : state) BuildProgram(request);
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * work.Text().size()));
  state.counters["output_bytes"] = static_cast<double>(std::filesystem::file_size(work.Output()));
}

BENCHMARK_CAPTURE(Build, C_FromFile, OutputChoice::TurboC, SourceKind::InputFile);
BENCHMARK_CAPTURE(Build, Pascal_FromFile, OutputChoice::TurboPascal, SourceKind::InputFile);
BENCHMARK_CAPTURE(Build, Basic_FromFile, OutputChoice::QuickBasic, SourceKind::InputFile);
BENCHMARK_CAPTURE(Build, DosText_FromFile, OutputChoice::DosText, SourceKind::InputFile);
BENCHMARK_CAPTURE(Build, C_FromMemo, OutputChoice::TurboC, SourceKind::EditorText);
BENCHMARK_CAPTURE(Build, Pascal_FromMemo, OutputChoice::TurboPascal, SourceKind::EditorText);
BENCHMARK_CAPTURE(Build, Basic_FromMemo, OutputChoice::QuickBasic, SourceKind::EditorText);
BENCHMARK_CAPTURE(Build, DosText_FromMemo, OutputChoice::DosText, SourceKind::EditorText);
BENCHMARK_CAPTURE(Build, DosProgram_FromFile, OutputChoice::DosProgram, SourceKind::InputFile);
BENCHMARK_CAPTURE(Build, DosProgram_FromMemo, OutputChoice::DosProgram, SourceKind::EditorText);

void Capture(benchmark::State& state, std::size_t keep) {
  static const std::string kText = MixedText(5 * 1024 * 1024, TextCoding::Utf8);
  BuildInput input;
  input.editorText = kText;
  std::size_t screens = 0;
  for (auto _ : state) {
    const CapturedScreens captured = CaptureScreens(input, OutputChoice::TurboPascal, keep);
    screens = captured.screens.size();
    benchmark::DoNotOptimize(captured.screens.data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kText.size()));
  // A label, not a counter: CSV output needs every counter in every row.
  state.SetLabel(std::to_string(screens) + " screens");
}

BENCHMARK_CAPTURE(Capture, AllScreens_5MiB, std::numeric_limits<std::size_t>::max())
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Capture, FirstScreen_5MiB, 1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace lumifold
