// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "document/document_state.h"
#include "platform/windows/dialogs.h"

namespace lumifold {

// What the document commands are given of the editor window, and all they touch of it
// besides the document.
class EditorControls {
 public:
  // The text area's bytes in the format it was last given, without a byte-order mark.
  virtual std::string MemoText() const = 0;
  // Shows `bytes`, which are in `format` (without its byte-order mark), and lets the user
  // type what the format can hold.
  virtual void SetMemoText(std::string_view bytes, const DocumentFormat& format) = 0;
  // Empties the input file name.
  virtual void ClearInputName() = 0;
  // Clears the input check box; its click rule runs when that changes its state.
  virtual void UncheckInputFromFile() = 0;
  // The open dialog showing the files that `filter` gives first and offering `options`
  // under `optionLabel`: the chosen name and in `option` the option chosen, or nothing
  // after Cancel.
  virtual std::optional<std::string> RunOpenDialog(std::string_view filter, std::string_view optionLabel,
                                                   const std::vector<std::string>& options, int& option) = 0;
  // The save dialog with these settings; the chosen name, or nothing after Cancel.
  virtual std::optional<std::string> RunSaveDialog(const std::string& fileName, std::string_view filter,
                                                   int filterIndex) = 0;
  // The Yes / No / Cancel confirmation.
  virtual ConfirmAnswer Confirm(const std::string& text) = 0;
  // Makes the editor visible and brings it to the front.
  virtual void ShowEditor() = 0;

 protected:
  ~EditorControls() = default;
};

}  // namespace lumifold
