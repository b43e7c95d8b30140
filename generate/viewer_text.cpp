// SPDX-License-Identifier: MIT
#include "generate/viewer_text.h"

#include <algorithm>
#include <memory>

#include "generate/readme_writer.h"

namespace lumifold {
namespace {

// The DOS text as the .COM holds it (the DOS text file's bytes: each line end CR LF), read a
// block of the source at a time.
class ViewerSource {
 public:
  ViewerSource(const BuildRequest& request, std::function<void(const BuildSummary&)> whenRead)
      : bytes_(OpenSource(request)),
        survey_(SurveyInput(*bytes_, request)),
        reader_(*bytes_, survey_.encoding, survey_.language, request.longLines),
        whenRead_(std::move(whenRead)) {}

  bool More(std::string& text, std::vector<std::size_t>& noDosLetterAt) {
    if (!bytes_) return false;
    const DosBlock block = reader_.ReadBlock();
    if (block.text.empty()) {
      summary_.ctrlZ = bytes_->EndOfText();
      bytes_->Close();
      bytes_.reset();
      if (whenRead_) whenRead_(summary_);
      return false;
    }
    summary_.noDosLetter += static_cast<std::int64_t>(block.noDosLetter.size());
    // Every line end becomes CR LF, which moves the marks after it on.
    auto mark = block.noDosLetter.begin();
    std::size_t from = 0;
    while (from < block.text.size()) {
      const std::size_t end = std::min(block.text.find('\n', from), block.text.size());
      for (; mark != block.noDosLetter.end() && *mark < end; ++mark)
        noDosLetterAt.push_back(text.size() + *mark - from);
      text.append(block.text, from, end - from);
      if (end < block.text.size()) text += "\r\n";
      from = end + 1;
    }
    return true;
  }

 private:
  std::unique_ptr<ByteSource> bytes_;
  TextSurvey survey_;  // the whole text's encoding and language, which the reader keeps
  DosTextReader reader_;
  std::function<void(const BuildSummary&)> whenRead_;
  BuildSummary summary_;
};

}  // namespace

DosViewer ViewerOf(const BuildRequest& request, std::function<void(const BuildSummary&)> whenRead) {
  auto source = std::make_shared<ViewerSource>(request, std::move(whenRead));
  return DosViewer(
      [source](std::string& text, std::vector<std::size_t>& marks) { return source->More(text, marks); },
      DosTitle(TitleOf(request), Encoding::Utf8), request.colors);
}

}  // namespace lumifold
