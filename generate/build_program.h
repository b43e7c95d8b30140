#pragma once

#include <string>
#include <string_view>

#include "generate/output_choice.h"

namespace lumifold {

enum class SourceKind {
  EditorText,     // the text area's bytes
  InputFile,      // the file named by the input name
  StandardInput,  // the process's standard input (command-line builder only)
};

// What the editor's controls hold when Build is pressed, read once.
struct BuildRequest {
  SourceKind source = SourceKind::EditorText;
  std::string_view editorText;
  std::string inputName;
  std::string outputName;
  OutputChoice output = OutputChoice::TurboC;
};

// How a build shows that it is busy. The editor window passes its own cursor; a
// caller without a window passes none.
class BuildCursor {
 public:
  virtual ~BuildCursor() = default;
  virtual void ShowHourglass() = 0;
  virtual void ShowArrow() = 0;
};

// Runs the one writer that the request's source and output choose.
//
// An input or output file that cannot be opened ends the build before anything is
// written, leaves every file as it was and raises EInOutError with the code and the
// file's name. A later read, write or close that fails raises EInOutError too, after
// every file the build opened is closed and the arrow is back; the output then holds
// what reached it.
void BuildProgram(const BuildRequest& request, BuildCursor* cursor = nullptr);

// The ten writers: one for each output and source (the file writers read standard
// input when the request names it).
void BuildCFromMemo(const BuildRequest& request, BuildCursor* cursor);
void BuildPascalFromMemo(const BuildRequest& request, BuildCursor* cursor);
void BuildBasicFromMemo(const BuildRequest& request, BuildCursor* cursor);
void BuildDosTextFromMemo(const BuildRequest& request, BuildCursor* cursor);
void BuildDosProgramFromMemo(const BuildRequest& request, BuildCursor* cursor);
void BuildCFromFile(const BuildRequest& request, BuildCursor* cursor);
void BuildPascalFromFile(const BuildRequest& request, BuildCursor* cursor);
void BuildBasicFromFile(const BuildRequest& request, BuildCursor* cursor);
void BuildDosTextFromFile(const BuildRequest& request, BuildCursor* cursor);
void BuildDosProgramFromFile(const BuildRequest& request, BuildCursor* cursor);

}  // namespace lumifold
