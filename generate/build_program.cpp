// SPDX-License-Identifier: MIT
#include "generate/build_program.h"

#include <algorithm>
#include <filesystem>
#include <vector>

#include "generate/dos_program.h"
#include "generate/readme_writer.h"

namespace lumifold {
namespace {

// An output held in memory until the build is whole, in pieces that are never moved.
class HeldOutput {
 public:
  void Write(std::string_view more) {
    if (pieces_.empty() || pieces_.back().capacity() - pieces_.back().size() < more.size()) {
      pieces_.emplace_back().reserve(std::max(kPiece, more.size()));
    }
    pieces_.back() += more;
  }
  void WriteTo(TextFile& out) const {
    for (const std::string& piece : pieces_) out.Write(piece);
  }

 private:
  static constexpr std::size_t kPiece = 1024 * 1024;
  std::vector<std::string> pieces_;
};

void OpenOutput(TextFile& out, const BuildRequest& request) {
  if (request.toStandardOutput)
    out.OpenStandardOutput(request.opens);
  else
    out.OpenWrite(request.outputName, request.opens);
}

// The heading comment of a source output around a title, which cannot end the comment early.
std::string HeadingComment(OutputChoice output, std::string_view dosTitle) {
  std::string text;
  for (const char c : dosTitle) {
    if (output == OutputChoice::TurboC && c == '/' && text.ends_with('*')) text += ' ';
    const bool closes = output == OutputChoice::TurboPascal && c == '}';
    text += closes ? ')' : static_cast<unsigned char>(c) < ' ' ? ' ' : c;
  }
  switch (output) {
    case OutputChoice::TurboC: return "/* " + text + " */";
    case OutputChoice::TurboPascal: return "{ " + text + "}";
    default: return "REM " + text;
  }
}

// Builds from the opened input: the output is checked before anything is read.
BuildSummary Build(ByteSource& bytes, const BuildRequest& request) {
  if (const std::string conflict = OwnFileConflict(request); !conflict.empty())
    throw ECommandRefused(conflict);
  TextFile out;
  // The output is held before the text is judged: a second build of it finds it in use.
  if (request.output != OutputChoice::QuickBasic) OpenOutput(out, request);
  const TextSurvey survey = SurveyInput(bytes, request);
  DosTextReader source(bytes, survey.encoding, survey.language);
  LanguageTemplate t = *InfoFor(request.output).languageTemplate;
  // A title given for a source output replaces the text of its heading comment.
  std::string heading;
  std::vector<std::string_view> header;
  if (request.title && !t.header.empty() && request.output != OutputChoice::DosProgram) {
    heading = HeadingComment(request.output, DosTitle(*request.title, Encoding::Utf8));
    header.assign(t.header.begin(), t.header.end());
    header.front() = heading;
    t.header = header;
  }
  BuildSummary summary;
  if (request.output == OutputChoice::QuickBasic) {
    // A Quick Basic program can run out of line numbers on the way, so it is made whole
    // before the output is opened, and such a text leaves the output as it was.
    HeldOutput held;
    summary = WriteReadme(source, held, t);
    OpenOutput(out, request);
    held.WriteTo(out);
  } else if (request.output == OutputChoice::DosProgram) {
    // The .COM program: the 8086 program, then the DOS text that it shows.
    DosProgramOutput program(out, DosTitle(TitleOf(request), Encoding::Utf8), request.colors);
    summary = WriteReadme(source, program, t);
    program.Finish();
  } else {
    summary = WriteReadme(source, out, t);
  }
  out.Close();
  summary.ctrlZ = bytes.EndOfText();
  return summary;
}

}  // namespace

std::string TitleOf(const BuildRequest& request) {
  if (request.title) return *request.title;
  const std::string& name = request.source == SourceKind::EditorText  ? request.documentFile
                            : request.source == SourceKind::InputFile ? request.inputName
                                                                      : std::string();
  const std::string file = std::filesystem::path(name).filename().string();
  return file.empty() ? "README" : file;
}

std::string NoDosLetterText(std::int64_t count) {
  if (count <= 0) return {};
  return std::to_string(count) + (count == 1 ? " character has no DOS letter and shows as ?"
                                             : " characters have no DOS letter and show as ?");
}

std::unique_ptr<ByteSource> OpenSource(const BuildInput& input) {
  if (input.source == SourceKind::EditorText) return std::make_unique<TextSource>(input.editorText);
  auto file = std::make_unique<FileSource>();
  if (input.source == SourceKind::StandardInput)
    file->File().OpenStandardInput(input.opens);
  else
    file->File().OpenRead(input.inputName, input.opens);
  return file;
}

TextSurvey SurveyInput(ByteSource& source, const BuildInput& input) {
  return SurveyText(source, input.from, input.source == SourceKind::StandardInput ? "-" : input.inputName);
}

std::string CtrlZWarning(const CtrlZEnd& end) {
  if (end.after <= 0) return {};
  return "The text ends at a Ctrl-Z at byte " + std::to_string(end.at) + "; " + std::to_string(end.after) +
         (end.after == 1 ? " byte after it was not built." : " bytes after it were not built.");
}

std::string OwnFileConflict(const BuildRequest& request) {
  // The standard streams by the names that reach their files.
  const std::string output = request.toStandardOutput ? "/dev/stdout" : request.outputName;
  const std::string input = request.source == SourceKind::InputFile       ? request.inputName
                            : request.source == SourceKind::StandardInput ? "/dev/stdin"
                                                                          : std::string();
  for (const std::string& own : {input, request.documentFile}) {
    if (SameFile(own, output))
      return request.outputName + " is the text's own file. Choose another output name.";
  }
  return {};
}

BuildSummary BuildProgram(const BuildRequest& request) {
  const std::unique_ptr<ByteSource> source = OpenSource(request);
  const BuildSummary summary = Build(*source, request);
  source->Close();
  return summary;
}

}  // namespace lumifold
