#pragma once

#include <functional>

#include "platform/windows/controls.h"
#include "platform/windows/form.h"

namespace lumifold {

// The welcome window, the program's main window: the first one created and the only
// one shown at start-up. Created hidden.
class TForm1 : public Form {
 public:
  TForm1();

  Label Label1;
  Label Label2;
  Label Label3;
  Label Label4;
  Button Button1;
  Button Button2;

  void Button1Click();  // "Ok"
  void Button2Click();  // "Exit"

  // What "Ok" shows: the editor, which is created after this window.
  void SetOkHook(std::function<void()> hook) { ok_hook_ = std::move(hook); }

 private:
  std::function<void()> ok_hook_;
};

}  // namespace lumifold
