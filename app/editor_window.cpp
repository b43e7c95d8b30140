// SPDX-License-Identifier: MIT
#include "app/editor_window.h"

#include <memory>

#include "app/application_title.h"
#include "app/editor_shortcuts.h"
#include "app/hourglass_guard.h"
#include "app/status_text.h"
#include "document/document_commands.h"
#include "generate/dos_columns.h"
#include "generate/screen_capture.h"
#include "generate/viewer_text.h"
#include "platform/windows/application.h"
#include "platform/windows/file_drop.h"

namespace lumifold {
namespace {

// A screen takes 4 KB, and a long text of short lines makes hundreds of thousands of
// them: the preview holds this many, and the status line says when the text has more.
constexpr std::size_t kPreviewScreens = 10000;

}  // namespace

EditorWindow::EditorWindow()
    : Form(kApplicationTitle, {177, 118, 537, 467}),
      textArea(*this, {8, 72, 425, 329}),
      inputName(*this, {104, 8, 265, 21}),
      inputPicker(*this, "Change", {384, 8, 49, 25}),
      turboCButton(*this, "Turbo &C++", {440, 64, 73, 17}),
      turboPascalButton(*this, "Turbo &Pascal", {440, 96, 89, 17}),
      quickBasicButton(*this, "&Quick Basic", {440, 128, 81, 17}),
      newButton(*this, "&New", {448, 216, 73, 25}),
      loadButton(*this, "&Load...", {448, 256, 73, 25}),
      saveButton(*this, "&Save...", {448, 296, 73, 25}),
      buildButton(*this, "&Build", {448, 336, 73, 25}),
      exitButton(*this, "E&xit", {448, 376, 73, 25}),
      dosTextButton(*this, "Dos &Text File", {440, 160, 89, 25}),
      dosProgramButton(*this, "&Dos Program", {440, 192, 89, 17}),
      wrapBox(*this, "&Wrap long lines", {440, 40, 89, 17}),
      inputFileBox(*this, "&Input From File:", {8, 8, 97, 17}),
      outputName(*this, {104, 40, 265, 21}),
      outputPicker(*this, "Change", {384, 40, 49, 25}),
      previewButton(*this, "Pre&view", {448, 408, 73, 25}),
      outputLabel(*this, "Output File:", {40, 40, 54, 13}),
      statusLine(*this, {8, 408, 425, 25}) {
  SetTabOrder({&textArea, &inputName, &inputPicker, &turboCButton, &turboPascalButton, &quickBasicButton,
               &newButton, &loadButton, &saveButton, &buildButton, &exitButton, &dosTextButton,
               &dosProgramButton, &wrapBox, &inputFileBox, &outputName, &outputPicker, &previewButton});
  textArea.OnUserEdit([this] { document_.modified = true; });
  textArea.OnBecameUtf8([this] {
    TextBecameUtf8(document_.format);
    statusLine.SetText(kNowUtf8Text);
  });
  turboCButton.OnClick([this] { OnOutputChosen(OutputChoice::TurboC); });
  turboPascalButton.OnClick([this] { OnOutputChosen(OutputChoice::TurboPascal); });
  quickBasicButton.OnClick([this] { OnOutputChosen(OutputChoice::QuickBasic); });
  dosTextButton.OnClick([this] { OnOutputChosen(OutputChoice::DosText); });
  dosProgramButton.OnClick([this] { OnOutputChosen(OutputChoice::DosProgram); });
  inputFileBox.OnClick([this] { OnInputFromFile(); });
  wrapBox.OnClick([this] { document_.wrapLongLines = wrapBox.Checked(); });
  inputPicker.OnClick([this] { OnPickInput(); });
  outputPicker.OnClick([this] { OnPickOutput(); });
  newButton.OnClick([this] { OnNew(); });
  loadButton.OnClick([this] { OnLoad(); });
  saveButton.OnClick([this] { OnSave(); });
  buildButton.OnClick([this] { OnBuild(); });
  exitButton.OnClick([this] { OnExit(); });
  previewButton.OnClick([this] { OnPreview(); });
  // The caret's column is the DOS screen's, after the build's own translation.
  textArea.SetColumnCounter(
      [counter = std::make_shared<DosColumnCounter>()](std::int64_t column, std::string_view piece) {
        return counter->ColumnAfter(column, piece);
      });
  textArea.OnCaretMoved([this] {
    const TextArea::CaretPlace caret = textArea.Caret();
    statusLine.SetRightText("Ln " + std::to_string(caret.line) + ", Col " + std::to_string(caret.column));
  });
  // A larger window gives a larger text area; the controls right of it and below it
  // keep their distance to the edges they stand by.
  SetAnchors(textArea.NativeWidget(), {.right = true, .bottom = true});
  SetAnchors(statusLine.NativeWidget(), {.top = false, .right = true, .bottom = true});
  for (const Control* choice :
       std::initializer_list<const Control*>{&turboCButton, &turboPascalButton, &quickBasicButton,
                                             &dosTextButton, &dosProgramButton, &wrapBox}) {
    SetAnchors(choice->NativeWidget(), {.left = false, .right = true});
  }
  for (const Control* command :
       {&newButton, &loadButton, &saveButton, &buildButton, &exitButton, &previewButton}) {
    SetAnchors(command->NativeWidget(), {.left = false, .top = false, .right = true, .bottom = true});
  }
  // The first window shows whole DOS lines.
  GrowFor(textArea.NativeWidget());
  AddEditorShortcuts(*this);
  AcceptFileDrops(*this, [this](const std::vector<std::string>& names) { OpenFiles(names); });
  Reset();
}

void EditorWindow::Reset() {
  document_ = {};
  SetMemoText({}, document_.format);
  inputName.SetText({});
  outputName.SetText(InfoFor(OutputChoice::TurboC).defaultName);
  inputFileBox.SetChecked(false);
  wrapBox.SetChecked(false);
  turboCButton.SetChecked(true);
}

// A default name that is the text's own file is still proposed, but not silently.
void EditorWindow::OnOutputChosen(OutputChoice choice) {
  outputName.SetText(InfoFor(choice).defaultName);
  if (const std::string note = OwnFileConflict(NamesFromControls()); !note.empty()) statusLine.SetText(note);
}

std::string EditorWindow::WithOwnFileNote(std::string text) const {
  if (const std::string note = OwnFileConflict(NamesFromControls()); !note.empty()) text += ' ' + note;
  return text;
}

void EditorWindow::OnInputFromFile() { textArea.SetEnabled(!inputFileBox.Checked()); }

OutputChoice EditorWindow::CheckedChoice() const {
  if (turboCButton.Checked()) return OutputChoice::TurboC;
  if (turboPascalButton.Checked()) return OutputChoice::TurboPascal;
  if (quickBasicButton.Checked()) return OutputChoice::QuickBasic;
  if (dosTextButton.Checked()) return OutputChoice::DosText;
  return OutputChoice::DosProgram;
}

void EditorWindow::OnPickInput() {
  openDialog.title = "Select File";
  const std::optional<ChosenFile> chosen = ChooseFile(
      {FileDialogKind::Open, openDialog.title, {}, std::string(kOpenFilter), 1, openDialog.folder});
  if (!chosen) return;
  openDialog.folder = chosen->folder;
  inputName.SetText(chosen->path);
}

void EditorWindow::OnPickOutput() {
  const OutputInfo& info = InfoFor(CheckedChoice());
  saveDialog.title = "Select File";  // Save...'s dialog, in the picker's own folder
  const std::optional<ChosenFile> chosen =
      ChooseFile({FileDialogKind::Save, saveDialog.title, std::string(info.defaultName),
                  std::string(info.fileFilter), 1, outputFolder});
  if (chosen) outputFolder = chosen->folder;
  // After Cancel this puts the default name back, whatever the output name held.
  outputName.SetText(chosen ? chosen->path : std::string(info.defaultName));
}

void EditorWindow::OnNew() {
  Reporting([this] {
    NewCommand(document_, *this);
    wrapBox.SetChecked(document_.wrapLongLines);
    return std::string();
  });
}
void EditorWindow::Reporting(const std::function<std::string()>& command) {
  ++reported_;
  std::string text;
  try {
    text = command();
  } catch (...) {
    statusLine.SetText({});
    throw;
  }
  if (!text.empty()) statusLine.SetText(text);
}

void EditorWindow::OnLoad() {
  Reporting([this] {
    if (!LoadCommand(document_, *this)) return std::string();
    return WithOwnFileNote(LoadedText(*document_.file, document_.format, document_.found));
  });
}

// A file from outside (the command line, a drop) loads as a file chosen in Load... does,
// and its folder becomes the current one and Load...'s, as choosing it there would make it.
void EditorWindow::OpenFiles(const std::vector<std::string>& names) {
  if (names.empty()) return;
  Reporting([&] {
    if (!LoadDocument(document_, *this, names.front())) return std::string();
    openDialog.folder = EnterFolderOf(names.front());
    return WithOwnFileNote(DocumentText("Loaded", *document_.file, document_.format)) +
           OthersNotLoadedText(names.size() - 1);
  });
}

void EditorWindow::OnSave() {
  Reporting([this] {
    if (!SaveCommand(document_, *this)) return std::string();
    return WithOwnFileNote(DocumentText("Saved", *document_.file, document_.format));
  });
}

BuildRequest EditorWindow::NamesFromControls() const {
  BuildRequest request;
  request.source = inputFileBox.Checked() ? SourceKind::InputFile : SourceKind::EditorText;
  request.inputName = inputName.Text();
  request.outputName = outputName.Text();
  request.output = CheckedChoice();
  request.documentFile = document_.file.value_or(std::string());
  request.longLines = document_.wrapLongLines ? LongLines::Wrapped : LongLines::Kept;
  request.opens = OpenMode::NonBlocking;
  return request;
}

BuildRequest EditorWindow::RequestFromControls() const {
  BuildRequest request = NamesFromControls();
  // The document's bytes as Save... writes them, so that it builds as its file would.
  if (request.source == SourceKind::EditorText) {
    request.editorText = DocumentBytes(document_, *this);
    request.from.encoding = document_.format.encoding;  // as the text area shows it
  }
  return request;
}

void EditorWindow::OnBuild() {
  Reporting([this] {
    const BuildRequest request = RequestFromControls();
    const HourglassGuard busy(*this);
    return BuiltText(request.outputName, BuildProgram(request));
  });
}

void EditorWindow::OnExit() {
  if (!MayLeaveDocument()) return;
  if (preview_) preview_->Hide();
  if (exitHook_) exitHook_();
}

PreviewWindow& EditorWindow::Preview() {
  if (!preview_) preview_ = std::make_unique<PreviewWindow>();
  return *preview_;
}

void EditorWindow::OnPreview() {
  try {
    Reporting([this] {
      const BuildRequest request = RequestFromControls();
      if (request.output == OutputChoice::DosProgram) {
        // The viewer reads a long text on after its first screen: what the build would say
        // comes once it is read, unless the status line has said something else meanwhile.
        const std::uint64_t reported = reported_;
        DosViewer viewer = [&] {
          const HourglassGuard busy(*this);
          return ViewerOf(request, [this, reported](const BuildSummary& summary) {
            if (reported_ != reported) return;
            if (const std::string text = PreviewText(summary, summary.screens); !text.empty())
              statusLine.SetText(text);
          });
        }();
        Preview().ShowViewer(std::move(viewer));
        return std::string();
      }
      CapturedScreens captured;
      {
        const HourglassGuard busy(*this);
        captured = CaptureScreens(request, request.output, kPreviewScreens);
      }
      const std::string status =
          PreviewText(captured.summary, static_cast<std::int64_t>(captured.screens.size()));
      Preview().ShowScreens(std::move(captured.screens));
      return status;
    });
  } catch (...) {
    if (preview_) preview_->Hide();  // it shows a text that is no longer the one asked for
    throw;
  }
}

bool EditorWindow::PreviewShown() const { return preview_ && preview_->Visible(); }

bool EditorWindow::MayLeaveDocument() {
  bool mayLeave = !document_.modified;
  if (!mayLeave) {
    Reporting([this, &mayLeave] {
      mayLeave = AskSaveChanges(document_, *this);
      return std::string();
    });
  }
  return mayLeave;
}

std::string EditorWindow::MemoText() const { return textArea.Text(); }
void EditorWindow::SetMemoText(std::string_view bytes, const DocumentFormat& format) {
  textArea.SetText(bytes, format.encoding, format.lineEnds);
}
void EditorWindow::ClearInputName() { inputName.SetText({}); }
void EditorWindow::UncheckInputFromFile() { inputFileBox.SetChecked(false); }

std::optional<std::string> EditorWindow::RunOpenDialog(std::string_view filter, std::string_view optionLabel,
                                                       const std::vector<std::string>& options, int& option) {
  const std::optional<ChosenFile> chosen =
      ChooseFile({FileDialogKind::Open, openDialog.title, {}, std::string(filter), 1, openDialog.folder},
                 std::string(optionLabel), options, option);
  if (!chosen) return std::nullopt;
  openDialog.folder = chosen->folder;
  return chosen->path;
}

std::optional<std::string> EditorWindow::RunSaveDialog(const std::string& fileName, std::string_view filter,
                                                       int filterIndex) {
  const std::optional<ChosenFile> chosen = ChooseFile({FileDialogKind::Save, saveDialog.title, fileName,
                                                       std::string(filter), filterIndex, saveDialog.folder});
  if (!chosen) return std::nullopt;
  saveDialog.folder = chosen->folder;
  return chosen->path;
}

ConfirmAnswer EditorWindow::Confirm(const std::string& text) { return lumifold::Confirm(text); }

void EditorWindow::ShowEditor() {
  Show();
  BringToFront();
}

}  // namespace lumifold
