#pragma once

#include <QPlainTextEdit>

#include <functional>

namespace lumifold {

// The Qt side of the text area: what the user types, pastes or drops is kept inside
// code page 1252 here, and typed characters are reported before they go in.
class MemoWidget : public QPlainTextEdit {
 public:
  explicit MemoWidget(QWidget* parent);

  std::function<void(char)> onKeyPress;
  std::function<void()> onUserEdit;
  // True while the program sets the text, so that no user edit is reported.
  bool settingText = false;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void inputMethodEvent(QInputMethodEvent* event) override;
  void insertFromMimeData(const QMimeData* source) override;
};

// How a byte of the document is shown: a control byte or a lone CR or LF as its
// control picture (Tab as itself; fonts-symbola draws the pictures), every other byte
// as its code-page-1252 character.
char16_t DisplayChar(unsigned char byte);
// The byte a shown character stands for, or -1.
int ByteOfDisplay(char16_t c);

}  // namespace lumifold
