#pragma once

#include <string>
#include <string_view>

namespace lumifold {

inline constexpr std::string_view kNewDocumentName = "Projet1.txt";

struct DocumentFormat {
  enum class Encoding { Cp1252, Utf8 } encoding = Encoding::Cp1252;
  bool byteOrderMark = false;   // UTF-8 only: the file began with EF BB BF
  enum class LineEnds { CrLf, Lf } lineEnds = LineEnds::CrLf;
};

// The editor's document, apart from its text, which only the text area holds. It is
// program-wide because the program's windows share it.
struct DocumentState {
  // A full path once a file was chosen in a dialog; the new-document name, which has
  // no folder, refers to the current folder at the moment of use.
  std::string DocumentName{kNewDocumentName};
  // The user changed the text since it was last started anew or saved.
  bool Modified = false;
  // The latest save-before question was answered Cancel.
  bool SaveCancelled = false;
  // Each line as a load reads it; after a load, the last line read.
  std::string LineBuffer;
  // How the document's file is written; New gives the default.
  DocumentFormat Format;
};

DocumentState& Document();

}  // namespace lumifold
