// SPDX-License-Identifier: MIT
// The dispatch point every event handler runs through, and the dialogs the application installs.
#include <gtest/gtest.h>

#include <functional>
#include <new>
#include <stdexcept>

#include "app/application_title.h"
#include "platform/files/io_error.h"
#include "platform/windows/application.h"
#include "platform/windows/dialogs.h"
#include "platform/windows/qt_dialogs.h"
#include "tests/scripted_dialogs.h"

namespace lumifold {
namespace {

TEST(Dispatch, EveryEscapingExceptionBecomesTheErrorBoxAndTheProgramGoesOn) {
  struct Case {
    std::function<void()> handler;
    const char* text;
  };
  const Case cases[] = {
      {[] { throw EInOutError(kPathNotFound, "x/y"); }, "The folder does not exist.\nx/y"},
      {[] { throw EInOutError(112); }, "Disk full."},
      {[] { throw EOutOfMemory("/big.txt"); }, "Not enough memory to load /big.txt."},
      {[] { throw ECommandRefused("x/y is refused."); }, "x/y is refused."},
      {[] { throw std::bad_alloc(); }, "Not enough memory."},
      {[] { throw std::length_error("vector"); }, "The command stopped on an unexpected error: vector"},
      {[] { throw 7; }, "The command stopped on an unexpected error."},
  };
  ScriptedDialogs dialogs;
  for (const Case& c : cases) {
    dialogs.errors.clear();
    Dispatch(c.handler);
    ASSERT_EQ(dialogs.errors.size(), 1u) << c.text;
    EXPECT_EQ(dialogs.errors[0].caption, kApplicationTitle);
    EXPECT_EQ(dialogs.errors[0].text, c.text);
  }
  bool ran = false;
  Dispatch([&] { ran = true; });
  EXPECT_TRUE(ran);
}

TEST(Dispatch, TheApplicationInstallsQtsDialogsAndTestsPutTheirsInTheirPlace) {
  EXPECT_NE(dynamic_cast<QtDialogHost*>(&Dialogs()), nullptr);
  {
    ScriptedDialogs dialogs;
    EXPECT_EQ(&Dialogs(), &dialogs);
  }
  EXPECT_NE(dynamic_cast<QtDialogHost*>(&Dialogs()), nullptr);
}

}  // namespace
}  // namespace lumifold
