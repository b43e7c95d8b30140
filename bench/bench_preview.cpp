// SPDX-License-Identifier: MIT
// How long Preview takes to show its first screen for a 5 MiB text, from the editor
// text and from an input file: the capture, the window and the first paint of the
// DOS screen; and for a 58 MB input file as Dos Program, whose viewer counts its rows only
// as far as the first screen needs. Runs on Qt's offscreen platform.
#include <benchmark/benchmark.h>

#include <QString>
#include <QTemporaryDir>
#include <QWidget>
#include <fstream>
#include <string>

#include "app/editor_window.h"
#include "bench/mixed_text.h"
#include "bench/offscreen_benchmark.h"

namespace lumifold {
namespace {

constexpr std::size_t kTextSize = 5 * 1024 * 1024;
constexpr std::size_t kLargeTextSize = 58'000'000;

void PreviewFirstScreen(benchmark::State& state, SourceKind source, OutputChoice output, std::size_t size) {
  const std::string text = MixedText(size);
  QTemporaryDir folder;
  const std::string input = folder.filePath("input.txt").toStdString();
  std::ofstream(input, std::ios::binary) << text;
  EditorWindow form;
  form.Show();
  if (source == SourceKind::EditorText) {
    form.textArea.SetText(text);
  } else {
    form.inputName.SetText(input);
    form.inputFileBox.SetChecked(true);
  }
  if (output == OutputChoice::DosProgram) form.dosProgramButton.SetChecked(true);
  for (auto _ : state) {
    form.OnPreview();
    benchmark::DoNotOptimize(form.Preview().screen.NativeWidget()->grab());
    state.PauseTiming();
    form.Preview().Hide();
    state.ResumeTiming();
  }
  state.counters["screens"] = static_cast<double>(form.Preview().Count());
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

BENCHMARK_CAPTURE(PreviewFirstScreen, FromMemo, SourceKind::EditorText, OutputChoice::TurboC, kTextSize)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(PreviewFirstScreen, FromFile, SourceKind::InputFile, OutputChoice::TurboC, kTextSize)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(PreviewFirstScreen, DosProgram58MB, SourceKind::InputFile, OutputChoice::DosProgram,
                  kLargeTextSize)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace lumifold

int main(int argc, char** argv) { return lumifold::RunOffscreenBenchmarks(argc, argv); }
