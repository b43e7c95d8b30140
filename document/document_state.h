// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/files/text_format.h"

namespace lumifold {

// The name Save... proposes for a document that has no file yet; it has no folder and
// refers to the current folder at the moment of use.
inline constexpr std::string_view kNewDocumentName = "Projet1.txt";

// How the document's bytes stand for its text. Load... finds it in the file and Save...
// writes it back, so that a load and a save with no edit give back the file's bytes.
struct DocumentFormat {
  Encoding encoding = Encoding::Cp1252;
  bool byteOrderMark = false;  // UTF-8 or UTF-16: the file began with its byte-order mark
  LineEnds lineEnds = LineEnds::CrLf;
  bool endsWithCtrlZ = false;  // the file's last byte was a Ctrl-Z, the DOS end of a text

  friend bool operator==(const DocumentFormat&, const DocumentFormat&) = default;
};

inline constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// What the last load found in its file, for the status line: the line ends (CR LF, a lone LF,
// a lone CR) and a NUL character, which makes it look like a binary file.
struct FileFindings {
  bool crLf = false, lf = false, cr = false;
  bool nul = false;
};

// The editor's document, apart from its text, which only the text area holds. The
// editor window owns it and hands it to the document commands.
struct DocumentState {
  // The file the document was loaded from or saved to, a full path once chosen in a
  // dialog; nothing for a new document.
  std::optional<std::string> file;
  // The user changed the text since it was last started anew or saved.
  bool modified = false;
  // New gives code page 1252 with CR LF line ends.
  DocumentFormat format;
  // Builds and previews break the lines longer than a DOS screen; a new document keeps them.
  bool wrapLongLines = false;
  FileFindings found;  // in the file last loaded

  // The name Save... proposes: the document's file, else kNewDocumentName.
  std::string NameToSave() const { return file.value_or(std::string(kNewDocumentName)); }
};

}  // namespace lumifold
