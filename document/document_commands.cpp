#include "document/document_commands.h"

#include <filesystem>
#include <system_error>

#include "document/document_state.h"
#include "platform/files/text_file.h"

namespace lumifold {
namespace {

// Room for the whole file and the line end that a load adds after its last line.
std::size_t ExpectedTextSize(const std::string& name) {
  std::error_code error;
  const auto size = std::filesystem::file_size(name, error);
  return error ? 0 : static_cast<std::size_t>(size) + 2;
}

}  // namespace

void SaveDocument(EditorControls& editor, const std::string& name) {
  TextFile file;
  if (const int code = file.OpenWrite(name)) throw EInOutError(code, name);
  file.Write(editor.MemoText());
  file.Close();
  Document().Modified = false;
}

bool SaveDocumentAs(EditorControls& editor) {
  DocumentState& document = Document();
  const std::optional<std::string> chosen = editor.RunSaveDialog(document.DocumentName, kSaveFilter, 1);
  if (!chosen) return false;
  document.DocumentName = *chosen;
  if (!document.DocumentName.empty()) SaveDocument(editor, document.DocumentName);
  return true;
}

bool AskSaveChanges(EditorControls& editor) {
  DocumentState& document = Document();
  document.SaveCancelled = false;
  switch (editor.Confirm(std::string(kSaveQuestion))) {
    case Answer::No:
      return true;
    case Answer::Yes:
      if (SaveDocumentAs(editor)) return true;
      break;
    case Answer::Cancel:
      break;
  }
  document.SaveCancelled = true;
  return false;
}

bool LoadDocument(EditorControls& editor, const std::string& name) {
  DocumentState& document = Document();
  if (document.Modified && !AskSaveChanges(editor)) return false;
  document.DocumentName = name;
  editor.ShowEditor();
  editor.SetMemoText({});  // the old text goes before the new one is built
  TextFile file;
  if (file.OpenRead(name) != 0) return false;
  std::string text;
  text.reserve(ExpectedTextSize(name));
  try {
    while (!file.Eof()) {
      file.ReadLine(document.LineBuffer);
      text += document.LineBuffer;
      text += "\r\n";
    }
    file.Close();
  } catch (const EInOutError&) {
    editor.SetMemoText(text);  // what was read before the error stays
    throw;
  }
  editor.SetMemoText(text);
  return true;
}

void NewCommand(EditorControls& editor) {
  DocumentState& document = Document();
  if (document.Modified && !AskSaveChanges(editor)) return;
  editor.ClearInputName();
  document.Modified = false;
  editor.UncheckInputFromFile();
  editor.SetMemoText({});
  document.DocumentName = kNewDocumentName;
}

bool LoadCommand(EditorControls& editor) {
  const std::string name = editor.RunOpenDialog({}, kOpenFilter, 1);
  return !name.empty() && LoadDocument(editor, name);
}

bool SaveCommand(EditorControls& editor) { return SaveDocumentAs(editor) && !Document().DocumentName.empty(); }

void Touches(char) { Document().Modified = true; }

void TextEdited() { Document().Modified = true; }

}  // namespace lumifold
