#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/windows/controls.h"

namespace lumifold {

class MemoWidget;

// The multi-line text area. It holds a document of code-page-1252 bytes with CR LF
// line ends and gives back exactly the bytes it was given, NUL, lone LF, lone CR and
// the bytes the code page leaves undefined included. No wrap, both scroll bars; Enter
// starts a new line (CR LF) and Tab moves the focus on. Characters typed or pasted
// that code page 1252 has not become '?'.
//
// The bytes live only in Qt's document: they are converted on Text and SetText.
class TextArea : public Control {
 public:
  TextArea(Form& form, Bounds bounds);

  std::string Text() const;
  // Text set by the program raises neither event below.
  void SetText(std::string_view bytes);

  // Runs for each character typed, before it goes into the text: Backspace (8) and
  // Enter (13) included; Delete, the arrows and Tab produce none.
  void OnKeyPress(std::function<void(char)> handler);
  // Runs for every change the user makes to the text, typed or not: paste, cut, drag
  // and drop, Delete, undo and redo.
  void OnUserEdit(std::function<void()> handler);

 private:
  MemoWidget* memo_;
};

}  // namespace lumifold
