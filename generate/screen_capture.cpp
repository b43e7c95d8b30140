// SPDX-License-Identifier: MIT
#include "generate/screen_capture.h"

#include <string_view>
#include <utility>

#include "generate/build_program.h"
#include "generate/readme_writer.h"

namespace lumifold {

Screen ScreenModel::Shown() const {
  Screen shown;
  for (int row = 0; row < kScreenRows; ++row) {
    const auto from = cells_.begin() + Row(row) * kScreenColumns;
    std::copy(from, from + kScreenColumns, shown.begin() + row * kScreenColumns);
  }
  return shown;
}

namespace {

// The output of a build shown on a screen: the writer gives it the DOS text that the output
// prints, each line ended by CR LF, and says where it pauses.
class ScreenCapture {
 public:
  ScreenCapture(std::vector<Screen>& screens, std::size_t keep) : screens_(screens), keep_(keep) {}

  void Write(std::string_view text) {
    if (screens_.size() >= keep_) return;
    for (const char c : text) screen_.Print(static_cast<unsigned char>(c), std::exchange(mark_, false));
  }
  void MarkNoDosLetter() { mark_ = true; }
  void Pause() {
    if (screens_.size() < keep_) screens_.push_back(screen_.Shown());
  }

 private:
  std::vector<Screen>& screens_;
  std::size_t keep_;
  ScreenModel screen_;
  bool mark_ = false;  // the next character is the '?' of a character DOS has no letter for
};

BuildSummary Capture(ByteSource& bytes, ScreenCapture& out, const BuildInput& input, OutputChoice output) {
  const TextSurvey survey = SurveyInput(bytes, input);
  DosTextReader source(bytes, survey.encoding, survey.language, input.longLines);
  BuildSummary summary =
      WriteReadme(source, out, output == OutputChoice::DosText ? kDosTextTemplate : kScreenTemplate);
  summary.ctrlZ = bytes.EndOfText();
  return summary;
}

}  // namespace

CapturedScreens CaptureScreens(const BuildInput& input, OutputChoice output, std::size_t keep) {
  CapturedScreens captured;
  ScreenCapture out(captured.screens, keep);
  const std::unique_ptr<ByteSource> source = OpenSource(input);
  captured.summary = Capture(*source, out, input, output);
  source->Close();
  out.Pause();  // the screen after the last line
  return captured;
}

}  // namespace lumifold
