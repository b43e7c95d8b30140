// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "platform/files/text_format.h"
#include "platform/windows/controls.h"

namespace lumifold {

class MemoWidget;

// The multi-line text area. It holds a document of code-page-1252, code-page-437, UTF-8 or
// UTF-16 bytes with CR LF or LF line ends and gives back exactly the bytes it was given: NUL,
// lone LF, lone CR, Ctrl-Z, the bytes code page 1252 leaves undefined, the stray bytes of a
// UTF-8 text and the lone surrogates of a UTF-16 one included, each control byte shown as its
// picture and a stray byte as its Windows-1252 character. No wrap, both scroll bars, and a line of any length
// stays quick to move in and type in; Enter starts a new line (a line end of the document's kind) and Tab
// moves the focus on. Nothing typed or pasted is ever lost: a code-page document that takes a character the
// code page lacks becomes a UTF-8 document, with the same line ends.
class TextArea : public Control {
 public:
  TextArea(Form& form, Bounds bounds);

  std::string Text() const;
  // Text set by the program raises none of the events below. The first form keeps the
  // encoding and line ends the area has; a UTF-8 text should be valid UTF-8.
  void SetText(std::string_view bytes);
  void SetText(std::string_view bytes, Encoding encoding, LineEnds lineEnds);

  // Runs for every change the user makes to the text, typed or not: paste, cut, drag
  // and drop, Delete, undo and redo. Backspace counts as typed even with nothing before
  // the caret to take back.
  void OnUserEdit(std::function<void()> handler);
  // Runs when a code-page-1252 document has become UTF-8, before the character that
  // made it so goes in.
  void OnBecameUtf8(std::function<void()> handler);

  // How a piece of a line (UTF-8, a stray byte as itself) moves a DOS screen's column on from
  // `column`: the build's own count, handed over by the application.
  using ColumnCounter = std::function<std::int64_t(std::int64_t column, std::string_view piece)>;
  void SetColumnCounter(ColumnCounter counter);

  // The caret's line and column, from 1, counted as a DOS screen counts them: by the column
  // counter when one is set, else each character one column, a tab to the next multiple
  // of 8.
  struct CaretPlace {
    std::int64_t line = 1;
    std::int64_t column = 1;
    friend bool operator==(const CaretPlace&, const CaretPlace&) = default;
  };
  CaretPlace Caret() const;
  // Runs whenever the caret moves, by the user or with a new text.
  void OnCaretMoved(std::function<void()> handler);

 private:
  MemoWidget* memo_;
  ColumnCounter columnCounter_;
  Encoding encoding_ = Encoding::Cp1252;  // as last given; see Text for a document that became UTF-8
  LineEnds lineEnds_ = LineEnds::CrLf;
};

}  // namespace lumifold
