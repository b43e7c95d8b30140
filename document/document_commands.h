// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "document/document_state.h"
#include "document/editor_controls.h"

namespace lumifold {

// The files people keep texts in, whatever the case of their names, and every file.
inline constexpr std::string_view kOpenFilter =
    "Texts (*.txt *.md *.nfo *.diz *.me *.1st README*)|*.txt;*.md;*.nfo;*.diz;*.me;*.1st;README*|All Files "
    "(*.*)|*.*";
inline constexpr std::string_view kSaveFilter = "Text Files (*.txt)|*.TXT|All Files (*.*)|*.*";
inline constexpr std::string_view kSaveQuestion = "Do you want to save before?";

// The encodings the Load dialog offers, the automatic decision first.
struct LoadEncoding {
  std::string_view name;
  std::optional<Encoding> encoding;
};
inline constexpr LoadEncoding kLoadEncodings[] = {
    {"Automatic", std::nullopt},        {"UTF-8", Encoding::Utf8},
    {"Windows-1252", Encoding::Cp1252}, {"DOS code page 437", Encoding::Cp437},
    {"UTF-16", Encoding::Utf16Le},
};

// Each step raises EInOutError for a file it cannot open, write, read or close; the
// window's dispatch point shows it, and the command that was running ends there.
// Files open as the window program opens them, refusing whatever could block.

// The document's bytes as Save writes them: the text in the document's format, with its
// byte-order mark and its end mark when it has them.
std::string DocumentBytes(const DocumentState& document, const EditorControls& editor);
// Writes DocumentBytes, replacing the file whole or leaving it as it was; the document
// is unmodified once the file is written and closed.
void SaveDocument(DocumentState& document, const EditorControls& editor, const std::string& name);
// The save dialog on the document's name, then the save. False when the dialog was cancelled.
bool SaveDocumentAs(DocumentState& document, EditorControls& editor);
// The save-before question: may the command that asked go on? Cancel, and Yes
// followed by Cancel in the save dialog, answer no.
bool AskSaveChanges(DocumentState& document, EditorControls& editor);
// Opens the file first: one that cannot be opened, or that the memory cannot hold,
// raises its error before anything is asked or changed. Then asks for a modified
// document, and replaces the text with every byte of the file, in the format found in
// it (DetectFormat), in `encoding` when one is given. True when the file was loaded.
bool LoadDocument(DocumentState& document, EditorControls& editor, const std::string& name,
                  std::optional<Encoding> encoding = std::nullopt);

// The editor's commands New, Load... and Save.... Load is true when a file was loaded,
// Save when the file was written and closed.
void NewCommand(DocumentState& document, EditorControls& editor);
bool LoadCommand(DocumentState& document, EditorControls& editor);
bool SaveCommand(DocumentState& document, EditorControls& editor);

// The text has taken a character that code page 1252 lacks, and is UTF-8 from now on:
// so is the document, with its line ends as they were.
void TextBecameUtf8(DocumentFormat& format);

}  // namespace lumifold
