// SPDX-License-Identifier: MIT
#include "app/remembered_settings.h"

#include <charconv>
#include <optional>
#include <string>

#include "generate/output_choice.h"

namespace lumifold {
namespace {

constexpr std::string_view kLeft = "editor/left";
constexpr std::string_view kTop = "editor/top";
constexpr std::string_view kWidth = "editor/width";
constexpr std::string_view kHeight = "editor/height";
constexpr std::string_view kMaximized = "editor/maximized";
constexpr std::string_view kOutput = "editor/output";
constexpr std::string_view kLoadFolder = "folders/load";
constexpr std::string_view kSaveFolder = "folders/save";
constexpr std::string_view kOutputFolder = "folders/output";

std::optional<int> Number(const SettingsFile& settings, std::string_view key) {
  const std::optional<std::string> text = settings.Value(key);
  if (!text) return std::nullopt;
  int n = 0;
  const auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), n);
  if (error != std::errc() || end != text->data() + text->size()) return std::nullopt;
  return n;
}

RadioButton& ButtonFor(EditorWindow& editor, OutputChoice choice) {
  switch (choice) {
    case OutputChoice::TurboC: return editor.turboCButton;
    case OutputChoice::TurboPascal: return editor.turboPascalButton;
    case OutputChoice::QuickBasic: return editor.quickBasicButton;
    case OutputChoice::DosText: return editor.dosTextButton;
    case OutputChoice::DosProgram: return editor.dosProgramButton;
  }
  return editor.turboCButton;
}

void RestorePlacement(const SettingsFile& settings, EditorWindow& editor) {
  const std::optional<int> left = Number(settings, kLeft), top = Number(settings, kTop),
                           width = Number(settings, kWidth), height = Number(settings, kHeight);
  if (!left || !top || !width || !height || *width <= 0 || *height <= 0) return;
  editor.Place({{*left, *top, *width, *height}, settings.Value(kMaximized) == "true"});
}

}  // namespace

void RestoreEditor(const SettingsFile& settings, EditorWindow& editor) {
  RestorePlacement(settings, editor);
  if (const std::optional<std::string> output = settings.Value(kOutput)) {
    if (const OutputInfo* info = OutputNamed(*output)) ButtonFor(editor, info->choice).SetChecked(true);
  }
  editor.openDialog.folder = settings.Value(kLoadFolder).value_or("");
  editor.saveDialog.folder = settings.Value(kSaveFolder).value_or("");
  editor.outputFolder = settings.Value(kOutputFolder).value_or("");
}

void RememberEditor(const EditorWindow& editor, SettingsFile& settings) {
  const Form::Placement placement = editor.CurrentPlacement();
  settings.SetValue(kLeft, std::to_string(placement.bounds.left));
  settings.SetValue(kTop, std::to_string(placement.bounds.top));
  settings.SetValue(kWidth, std::to_string(placement.bounds.width));
  settings.SetValue(kHeight, std::to_string(placement.bounds.height));
  settings.SetValue(kMaximized, placement.maximized ? "true" : "false");
  settings.SetValue(kOutput, std::string(InfoFor(editor.CheckedChoice()).commandLineName));
  settings.SetValue(kLoadFolder, editor.openDialog.folder);
  settings.SetValue(kSaveFolder, editor.saveDialog.folder);
  settings.SetValue(kOutputFolder, editor.outputFolder);
}

}  // namespace lumifold
