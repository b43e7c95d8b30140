// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "generate/build_summary.h"
#include "generate/line_wrap.h"
#include "generate/output_choice.h"
#include "generate/source_reader.h"
#include "generate/text_survey.h"
#include "generate/viewer_look.h"
#include "platform/files/io_error.h"

namespace lumifold {

enum class SourceKind {
  EditorText,     // the text area's bytes
  InputFile,      // the file named by the input name
  StandardInput,  // the process's standard input (command-line builder only)
};

// Where a build's text comes from and how it is read.
struct BuildInput {
  SourceKind source = SourceKind::EditorText;
  std::string editorText;  // the document's bytes in the document's own format (what Save writes)
  std::string inputName;
  // How the source is read: decided from the whole text unless forced; the editor text is read
  // in the document's own encoding.
  ReadAs from;
  LongLines longLines = LongLines::Kept;  // whether lines longer than a screen row are broken
  // How the build opens its files, input and output: the window program opens nothing that
  // could block.
  OpenMode opens = OpenMode::Blocking;
};

// What the editor's controls hold when Build is pressed, read once. It owns its text.
struct BuildRequest : BuildInput {
  std::string outputName;
  OutputChoice output = OutputChoice::TurboC;
  // The command-line builder's "-o -": the output is standard output, written at its
  // position; outputName is then only the name that messages give.
  bool toStandardOutput = false;
  // The title: the .COM viewer's title row, and the heading comment of the source outputs
  // (which keep their own heading without it). Unset, the .COM shows TitleOf's default.
  std::optional<std::string> title;
  ViewerColors colors;  // of the .COM viewer
  // The file the editor's text was loaded from or saved to, if any: like the input file,
  // never an output.
  std::string documentFile;
};

// The title the .COM shows: the request's title, or the input file's name without its folder,
// the document's file name for the editor text, README for standard input and an unnamed text.
std::string TitleOf(const BuildRequest& request);

// "2 characters have no DOS letter and show as ?", as the window and the command line say
// it; empty for none.
std::string NoDosLetterText(std::int64_t count);

// "The text ends at a Ctrl-Z at byte 40; 12 bytes after it were not built."; empty when
// nothing followed the Ctrl-Z (as the one that closes many DOS files).
std::string CtrlZWarning(const CtrlZEnd& end);

// " and 3 units, README01.PAS–README03.PAS" after the program's name when the build wrote
// units beside it; empty otherwise.
std::string UnitsText(const BuildSummary& summary);

// "README.TXT is the text's own file. Choose another output name." when the request's
// output is the file its text comes from (the input file or the document's file); empty
// otherwise.
std::string OwnFileConflict(const BuildRequest& request);

// The source of a build or a preview, open: the input file or standard input, or the
// request's text. Raises EInOutError with the input's name when it cannot be opened; Close
// it once read.
std::unique_ptr<ByteSource> OpenSource(const BuildInput& input);

// The opened source's survey (SurveyText), as the input asks it read.
TextSurvey SurveyInput(ByteSource& source, const BuildInput& input);

// Writes the output that the request's choice names from the request's source.
//
// An input or output file that cannot be opened ends the build before anything is
// written, leaves every file as it was and raises EInOutError with the code and the
// file's name; an output that is the text's own file raises ECommandRefused with the
// OwnFileConflict message. A later read, write or close that fails raises EInOutError
// too, after every file the build opened is closed; an output file is then as it was
// before the build. A text that the output cannot hold (a Quick Basic program would need
// line numbers above 65529) raises ECommandRefused, naming the output, before the output is
// opened.
//
// A Turbo Pascal program that one code segment cannot hold is written as a main program
// and units beside it (pascal_units.h), named in the summary: all of them whole or none,
// each checked against the text's own file; to standard output it is refused. A Turbo C++
// program past the small model's segments keeps its text in far arrays (c_far_text.h).
BuildSummary BuildProgram(const BuildRequest& request);

}  // namespace lumifold
