// SPDX-License-Identifier: MIT
#include "generate/viewer_text.h"

#include "generate/readme_writer.h"

namespace lumifold {
namespace {

// The DOS text as the .COM holds it, and where in it each '?' of a character DOS has no
// letter for stands.
struct ViewerText {
  std::string text;
  std::vector<std::size_t> noDosLetterAt;

  void Write(std::string_view piece) { text += piece; }
  void MarkNoDosLetter() { noDosLetterAt.push_back(text.size()); }
  void Pause() {}
};

}  // namespace

DosViewer ViewerOf(const BuildRequest& request, BuildSummary& summary) {
  ViewerText out;
  const std::unique_ptr<ByteSource> bytes = OpenSource(request);
  const TextSurvey survey = SurveyInput(*bytes, request);
  DosTextReader source(*bytes, survey.encoding, survey.language);
  BuildSummary read = WriteReadme(source, out, kDosTextTemplate);
  read.ctrlZ = bytes->EndOfText();
  bytes->Close();
  summary = read;
  return DosViewer(std::move(out.text), DosTitle(TitleOf(request), Encoding::Utf8), request.colors, {},
                   std::move(out.noDosLetterAt));
}

}  // namespace lumifold
