#pragma once

#include "platform/windows/controls.h"
#include "platform/windows/form.h"

namespace lumifold {

// The contact window, through which the program is left: its "OK" ends the program.
// Created hidden.
class TForm3 : public Form {
 public:
  TForm3();

  Label Label1;
  Label Label2;
  Label Label3;
  Label Label4;
  Label Label5;
  Label Label6;
  Label Label7;
  Button Button1;

  void Button1Click();  // "OK"
};

}  // namespace lumifold
