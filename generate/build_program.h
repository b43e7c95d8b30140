#pragma once

#include <cstdint>
#include <string>

#include "generate/output_choice.h"

namespace lumifold {

enum class SourceKind {
  EditorText,     // the text area's bytes
  InputFile,      // the file named by the input name
  StandardInput,  // the process's standard input (command-line builder only)
};

// How the bytes of a source are read: Auto = a complete, valid UTF-8 sequence of 2-4 bytes is one
// Unicode character, every other byte a code-page-1252 byte; Cp1252 = every byte a code-page-1252 byte.
enum class TextEncoding { Auto, Cp1252 };

// What the editor's controls hold when Build is pressed, read once.
struct BuildRequest {             // owns its text
  SourceKind source = SourceKind::EditorText;
  std::string editorText;         // the document's bytes in the document's own format (what Save writes)
  std::string inputName;
  std::string outputName;
  OutputChoice output = OutputChoice::TurboC;
  TextEncoding from = TextEncoding::Auto;
  // The command-line builder's "-o -": the output is standard output, written at its
  // position; outputName is then only the name that messages give.
  bool toStandardOutput = false;
};

// What a build wrote, for the editor's status line.
struct BuildSummary {
  std::int64_t screens = 1;      // the screens the program shows: its pauses + 1
  std::int64_t lines = 1;        // text lines printed: line feeds of the source + 1
  std::int64_t noDosLetter = 0;  // characters printed as '?' because DOS has no letter for them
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
BuildSummary BuildProgram(const BuildRequest& request, BuildCursor* cursor = nullptr);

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
