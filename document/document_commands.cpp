// SPDX-License-Identifier: MIT
#include "document/document_commands.h"

#include <algorithm>
#include <cstdint>
#include <new>

#include "document/document_format.h"
#include "document/document_state.h"
#include "platform/files/physical_memory.h"
#include "platform/files/text_encoding.h"
#include "platform/files/text_file.h"

namespace lumifold {
namespace {

// On its way into the text area a text is held several times over (its bytes, Qt's
// UTF-16 copy, the text area's own), so a file larger than a fifth of the memory is
// refused at once rather than left to exhaust it.
std::uint64_t LoadLimit() {
  const std::uint64_t memory = PhysicalMemory();
  return memory == 0 ? UINT64_MAX : memory / 5;
}

// The room reserved up front: the file's size and the line end a load may add, but no
// more than this, however large the system says the file is.
constexpr std::uint64_t kReserveBound = 256u << 20;

void OpenForLoad(TextFile& file, const std::string& name) {
  file.OpenRead(name, OpenMode::NonBlocking);
  if (file.Size() > LoadLimit()) throw EOutOfMemory(name);
}

// Every byte of the file, Ctrl-Z included, added to `bytes`; a read error leaves in it
// what was read.
void ReadAll(TextFile& file, std::string& bytes, const std::string& name) {
  bytes.reserve(static_cast<std::size_t>(std::min(file.Size() + 2, kReserveBound)));
  const std::uint64_t limit = LoadLimit();
  for (std::string_view block; !(block = file.ReadAllBytes()).empty();) {
    if (bytes.size() + block.size() > limit) throw EOutOfMemory(name);
    bytes += block;
  }
}

// Shapes the bytes read into the text area's text, in place.
// A document keeps its bytes as they are, lone CRs and LFs included, so that it saves back
// unchanged; but a code-page-1252 document follows DOS in one thing: a last line that has no
// line end (nor a lone CR at its end) gets one of the document's kind.
void ShapeLines(std::string& text, const DocumentFormat& format) {
  if (text.empty() || format.encoding != Encoding::Cp1252) return;
  if (text.back() == '\n' || text.back() == '\r') return;
  text += format.lineEnds == LineEnds::Lf ? "\n" : "\r\n";
}

// The byte-order mark the format's file starts with, if it has one.
std::string_view MarkOf(const DocumentFormat& format) {
  if (!format.byteOrderMark) return {};
  switch (format.encoding) {
    case Encoding::Utf8: return kByteOrderMark;
    case Encoding::Utf16Le: return kUtf16LeMark;
    case Encoding::Utf16Be: return kUtf16BeMark;
    default: return {};
  }
}

// Hands the text over with its format; a load's name becomes the document's. The
// byte-order mark and the end mark are the format's, not the text's.
void ShowLoaded(DocumentState& document, EditorControls& editor, const std::string& name, std::string& text,
                DocumentFormat format) {
  document.found = FindInFile(text, format.encoding);
  text.erase(0, MarkOf(format).size());
  if (format.endsWithCtrlZ) text.pop_back();
  ShapeLines(text, format);
  document.file = name;
  document.format = format;
  editor.SetMemoText(text, format);
}

}  // namespace

std::string DocumentBytes(const DocumentState& document, const EditorControls& editor) {
  const DocumentFormat& format = document.format;
  std::string bytes(MarkOf(format));
  bytes += editor.MemoText();
  if (format.endsWithCtrlZ) bytes += TextFile::kCtrlZ;
  return bytes;
}

void SaveDocument(DocumentState& document, const EditorControls& editor, const std::string& name) {
  TextFile file;
  file.OpenWrite(name, OpenMode::NonBlocking);
  file.Write(DocumentBytes(document, editor));
  file.Close();
  document.modified = false;
}

bool SaveDocumentAs(DocumentState& document, EditorControls& editor) {
  const std::optional<std::string> chosen = editor.RunSaveDialog(document.NameToSave(), kSaveFilter, 1);
  if (!chosen) return false;
  // The name is the document's only once its file holds the text: a failed save leaves
  // the name, the build's own-file check and the next dialog's proposal as they were.
  if (!chosen->empty()) SaveDocument(document, editor, *chosen);
  document.file = *chosen;
  return true;
}

bool AskSaveChanges(DocumentState& document, EditorControls& editor) {
  switch (editor.Confirm(std::string(kSaveQuestion))) {
    case ConfirmAnswer::No: return true;
    case ConfirmAnswer::Yes: return SaveDocumentAs(document, editor);
    case ConfirmAnswer::Cancel: break;
  }
  return false;
}

bool LoadDocument(DocumentState& document, EditorControls& editor, const std::string& name,
                  std::optional<Encoding> encoding) {
  // The file is opened before anything is asked or changed: one that cannot be opened
  // ends the command with the error box and leaves the document as it was.
  TextFile file;
  OpenForLoad(file, name);
  if (document.modified) {
    file.Close();  // the question may save onto this very file
    if (!AskSaveChanges(document, editor)) return false;
    OpenForLoad(file, name);
  }
  editor.ShowEditor();
  std::string text;
  try {
    ReadAll(file, text, name);
    file.Close();
  } catch (const EInOutError&) {
    ShowLoaded(document, editor, name, text,
               DetectFormat(text, encoding));  // what was read before the error stays
    throw;
  } catch (const std::bad_alloc&) {
    throw EOutOfMemory(name);  // the editor keeps its text
  }
  try {
    ShowLoaded(document, editor, name, text, DetectFormat(text, encoding));
  } catch (const std::bad_alloc&) {
    throw EOutOfMemory(name);
  }
  return true;
}

void NewCommand(DocumentState& document, EditorControls& editor) {
  if (document.modified && !AskSaveChanges(document, editor)) return;
  editor.ClearInputName();
  document.modified = false;
  editor.UncheckInputFromFile();
  document.format = {};
  document.wrapLongLines = false;
  editor.SetMemoText({}, document.format);
  document.file.reset();
}

bool LoadCommand(DocumentState& document, EditorControls& editor) {
  std::vector<std::string> options;
  for (const LoadEncoding& e : kLoadEncodings) options.emplace_back(e.name);
  int option = 0;
  const std::optional<std::string> name = editor.RunOpenDialog(kOpenFilter, "Encoding:", options, option);
  const std::optional<Encoding> encoding = option > 0 && option < static_cast<int>(std::size(kLoadEncodings))
                                               ? kLoadEncodings[option].encoding
                                               : std::nullopt;
  return name && LoadDocument(document, editor, *name, encoding);
}

bool SaveCommand(DocumentState& document, EditorControls& editor) {
  return SaveDocumentAs(document, editor) && !document.file->empty();
}

void TextBecameUtf8(DocumentFormat& format) {
  format.encoding = Encoding::Utf8;
  format.byteOrderMark = false;
}

}  // namespace lumifold
