// SPDX-License-Identifier: MIT
#include "generate/build_program.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <utility>
#include <vector>

#include "generate/c_far_text.h"
#include "generate/dos_program.h"
#include "generate/pascal_units.h"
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
  std::string Text() const {
    std::string text;
    for (const std::string& piece : pieces_) text += piece;
    return text;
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
// A title that would pass the compiler's line limit is cut, and "..." tells that it was.
std::string HeadingComment(OutputChoice output, std::string_view dosTitle, std::size_t lineLimit) {
  std::string text;
  for (const char c : dosTitle) {
    if (output == OutputChoice::TurboC && c == '/' && text.ends_with('*')) text += ' ';
    const bool closes = output == OutputChoice::TurboPascal && c == '}';
    text += closes ? ')' : static_cast<unsigned char>(c) < ' ' ? ' ' : c;
  }
  const auto [opener, closer] = output == OutputChoice::TurboC        ? std::pair{"/* ", " */"}
                                : output == OutputChoice::TurboPascal ? std::pair{"{ ", "}"}
                                                                      : std::pair{"REM ", ""};
  const std::size_t frame = std::strlen(opener) + std::strlen(closer);
  if (lineLimit > 0 && frame + text.size() > lineLimit) {
    // Each DOS character is one byte, so any cut falls between characters.
    text.resize(lineLimit - frame - 3);
    if (output == OutputChoice::TurboC && text.ends_with('*')) text.back() = ' ';
    text += "...";
  }
  return opener + text + closer;
}

// The text's own file among the names `request` writes, as OwnFileConflict says it; empty
// for none.
std::string OwnFileConflictFor(const BuildRequest& request, const std::string& outputName) {
  // The standard streams by the names that reach their files.
  const std::string output = request.toStandardOutput ? "/dev/stdout" : outputName;
  const std::string input = request.source == SourceKind::InputFile       ? request.inputName
                            : request.source == SourceKind::StandardInput ? "/dev/stdin"
                                                                          : std::string();
  for (const std::string& own : {input, request.documentFile}) {
    if (SameFile(own, output)) return outputName + " is the text's own file. Choose another output name.";
  }
  return {};
}

// Writes a Turbo Pascal program that one code segment cannot hold as a main program and
// units beside it, all of them whole or none; the unit files' names go to `summary`.
void WriteWithUnits(const HeldOutput& held, const LanguageTemplate& t, const BuildRequest& request,
                    BuildSummary& summary) {
  const std::string program = held.Text();
  PascalProgram split = SplitIntoUnits(program, t, request.outputName);
  if (request.toStandardOutput) {
    throw ECommandRefused("The text makes a program of " + std::to_string(split.units.size()) +
                              " units, which are written as files beside it. Nothing was written; "
                              "name an output file.",
                          request.outputName);
  }
  for (std::size_t u = 0; u < split.units.size(); ++u) {
    summary.units.push_back(UnitFileName(request.outputName, static_cast<int>(u + 1)));
    if (const std::string conflict = OwnFileConflictFor(request, summary.units.back()); !conflict.empty())
      throw ECommandRefused(conflict);
  }
  std::vector<std::unique_ptr<TextFile>> files;
  std::vector<TextFile*> order;
  for (std::size_t f = 0; f <= split.units.size(); ++f) {
    files.push_back(std::make_unique<TextFile>());
    order.push_back(files.back().get());
  }
  files[0]->OpenWrite(request.outputName, request.opens);
  for (std::size_t u = 0; u < split.units.size(); ++u) files[u + 1]->OpenWrite(summary.units[u], request.opens);
  files[0]->Write(split.main);
  for (std::size_t u = 0; u < split.units.size(); ++u) files[u + 1]->Write(split.units[u]);
  // The units take their places before the program that uses them.
  std::rotate(order.begin(), order.begin() + 1, order.end());
  CloseTogether(order);
}

// Builds from the opened input: the output is checked before anything is read.
BuildSummary Build(ByteSource& bytes, const BuildRequest& request) {
  if (const std::string conflict = OwnFileConflict(request); !conflict.empty())
    throw ECommandRefused(conflict);
  LanguageTemplate t = *InfoFor(request.output).languageTemplate;
  // A program source can pass what its compiler holds (or, in Quick Basic, run out of line
  // numbers) on the way, so it is made whole before its output is opened, and such a text
  // leaves the output as it was. Any other output is held before the text is judged: a
  // second build of it finds it in use.
  const bool madeWhole = t.pieceLength > 0;
  TextFile out;
  if (!madeWhole) OpenOutput(out, request);
  const TextSurvey survey = SurveyInput(bytes, request);
  DosTextReader source(bytes, survey.encoding, survey.language, request.longLines);
  // A title given for a source output replaces the text of its heading comment.
  std::string heading;
  std::vector<std::string_view> header;
  if (request.title && !t.header.empty() && request.output != OutputChoice::DosProgram) {
    heading = HeadingComment(request.output, DosTitle(*request.title, Encoding::Utf8), t.lineLimit);
    header.assign(t.header.begin(), t.header.end());
    header.front() = heading;
    t.header = header;
  }
  BuildSummary summary;
  if (madeWhole) {
    // The limits keep what is held small.
    HeldOutput held;
    try {
      summary = WriteReadme(source, held, t);
    } catch (const ECommandRefused& e) {
      throw ECommandRefused(e.what(), request.outputName);  // a text too long for the output
    }
    if (summary.pastOneProgram && request.output == OutputChoice::TurboPascal) {
      WriteWithUnits(held, t, request, summary);
      summary.ctrlZ = bytes.EndOfText();
      return summary;
    }
    OpenOutput(out, request);
    if (summary.pastOneProgram)
      out.Write(FarTextProgram(held.Text(), t));
    else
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

std::string OwnFileConflict(const BuildRequest& request) { return OwnFileConflictFor(request, request.outputName); }

std::string UnitsText(const BuildSummary& summary) {
  if (summary.units.empty()) return {};
  const auto name = [](const std::string& path) { return std::filesystem::path(path).filename().string(); };
  const std::size_t n = summary.units.size();
  return " and " + std::to_string(n) + (n == 1 ? " unit, " : " units, ") + name(summary.units.front()) +
         (n == 1 ? "" : "–" + name(summary.units.back()));
}

BuildSummary BuildProgram(const BuildRequest& request) {
  const std::unique_ptr<ByteSource> source = OpenSource(request);
  const BuildSummary summary = Build(*source, request);
  source->Close();
  return summary;
}

}  // namespace lumifold
