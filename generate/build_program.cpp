#include "generate/build_program.h"

#include "generate/dos_program.h"
#include "generate/readme_writer.h"
#include "generate/screen_capture.h"

namespace lumifold {
namespace {

// Sets the hourglass for as long as it lives; the arrow comes back on every exit.
class HourglassGuard {
 public:
  explicit HourglassGuard(BuildCursor* cursor) : cursor_(cursor) {
    if (cursor_) cursor_->ShowHourglass();
  }
  ~HourglassGuard() {
    if (cursor_) cursor_->ShowArrow();
  }
  HourglassGuard(const HourglassGuard&) = delete;
  HourglassGuard& operator=(const HourglassGuard&) = delete;

 private:
  BuildCursor* cursor_;
};

const LanguageTemplate* TemplateFor(OutputChoice output) {
  switch (output) {
    case OutputChoice::TurboC: return &kCTemplate;
    case OutputChoice::TurboPascal: return &kPascalTemplate;
    case OutputChoice::QuickBasic: return &kBasicTemplate;
    case OutputChoice::DosText:
    case OutputChoice::DosProgram: return nullptr;
  }
  return nullptr;
}

template <class Source>
void WriteOutput(Source& source, TextFile& out, OutputChoice output) {
  if (const LanguageTemplate* t = TemplateFor(output)) {
    ReadmeWriter(source, out, *t);
  } else if (output == OutputChoice::DosProgram) {
    DosProgramOutput program(out);
    DosTextWriter(source, program);
    program.Finish();
  } else {
    DosTextWriter(source, out);
  }
}

void OpenOutput(TextFile& out, const BuildRequest& request) {
  const int code = request.toStandardOutput ? out.OpenStandardOutput() : out.OpenWrite(request.outputName);
  if (code) throw EInOutError(code, request.outputName);
}

void BuildFromMemo(const BuildRequest& request, BuildCursor* cursor, OutputChoice output) {
  TextFile out;
  OpenOutput(out, request);
  HourglassGuard busy(cursor);
  MemoSource source(request.editorText);
  WriteOutput(source, out, output);
  out.Close();
}

void BuildFromFile(const BuildRequest& request, BuildCursor* cursor, OutputChoice output) {
  TextFile in;
  const bool from_stdin = request.source == SourceKind::StandardInput;
  if (const int code = from_stdin ? in.OpenStandardInput() : in.OpenRead(request.inputName)) {
    throw EInOutError(code, request.inputName);
  }
  TextFile out;
  OpenOutput(out, request);  // on failure `in` closes as the exception leaves
  HourglassGuard busy(cursor);
  WriteOutput(in, out, output);
  out.Close();
  in.Close();
}

}  // namespace

void BuildCFromMemo(const BuildRequest& r, BuildCursor* c) { BuildFromMemo(r, c, OutputChoice::TurboC); }
void BuildPascalFromMemo(const BuildRequest& r, BuildCursor* c) { BuildFromMemo(r, c, OutputChoice::TurboPascal); }
void BuildBasicFromMemo(const BuildRequest& r, BuildCursor* c) { BuildFromMemo(r, c, OutputChoice::QuickBasic); }
void BuildDosTextFromMemo(const BuildRequest& r, BuildCursor* c) { BuildFromMemo(r, c, OutputChoice::DosText); }
void BuildCFromFile(const BuildRequest& r, BuildCursor* c) { BuildFromFile(r, c, OutputChoice::TurboC); }
void BuildPascalFromFile(const BuildRequest& r, BuildCursor* c) { BuildFromFile(r, c, OutputChoice::TurboPascal); }
void BuildBasicFromFile(const BuildRequest& r, BuildCursor* c) { BuildFromFile(r, c, OutputChoice::QuickBasic); }
void BuildDosTextFromFile(const BuildRequest& r, BuildCursor* c) { BuildFromFile(r, c, OutputChoice::DosText); }
void BuildDosProgramFromMemo(const BuildRequest& r, BuildCursor* c) { BuildFromMemo(r, c, OutputChoice::DosProgram); }
void BuildDosProgramFromFile(const BuildRequest& r, BuildCursor* c) { BuildFromFile(r, c, OutputChoice::DosProgram); }

BuildSummary BuildProgram(const BuildRequest& request, BuildCursor* cursor) {
  using Writer = void (*)(const BuildRequest&, BuildCursor*);
  static constexpr Writer kFromMemo[] = {BuildCFromMemo, BuildPascalFromMemo, BuildBasicFromMemo,
                                         BuildDosTextFromMemo, BuildDosProgramFromMemo};
  static constexpr Writer kFromFile[] = {BuildCFromFile, BuildPascalFromFile, BuildBasicFromFile,
                                         BuildDosTextFromFile, BuildDosProgramFromFile};
  const auto index = static_cast<int>(request.output);
  const bool from_file = request.source != SourceKind::EditorText;
  (from_file ? kFromFile : kFromMemo)[index](request, cursor);
  // Placeholder until the writers count as they write: the editor text counted again.
  return request.source == SourceKind::EditorText ? CaptureScreens(request).summary : BuildSummary{};
}

}  // namespace lumifold
