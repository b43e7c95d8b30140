// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>

class QApplication;

namespace lumifold {

class DialogHost;
class ScopedDialogHost;

// The program's one application object: Qt's application, the window font that every
// form uses, Qt's dialogs, and the title that the error box shows as its caption.
class Application {
 public:
  Application(int& argc, char** argv);
  ~Application();
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;

  // The caption of the error box, kept with the dialogs this application installs.
  void SetTitle(std::string title);

  // The icon of every window and of the taskbar entry: renderings of one icon at
  // several sizes, as Qt resource paths or files.
  void SetIcon(std::initializer_list<std::string_view> files);
  // The name of the program's desktop entry, which Wayland desktops match the windows by.
  void SetDesktopEntry(std::string_view name);

  // The desktop session is ending (logout, shutdown). When the session manager lets the
  // program ask the user, `mayEnd` runs through the dispatch point; false, or an I/O
  // error, asks the session manager to cancel the logout.
  void OnSessionEnd(std::function<bool()> mayEnd);

  // Runs the event loop until Terminate; returns the exit code.
  static int Run();
  // Ends the program with exit code 0: the event loop returns as soon as the running
  // handler has ended, and no window is asked whether it may close.
  static void Terminate();

 private:
  std::unique_ptr<QApplication> qt_;
  std::unique_ptr<DialogHost> dialogs_;
  std::unique_ptr<ScopedDialogHost> dialogsInstalled_;
};

// Every event handler runs through here, and no exception that escapes one ends the
// program: an EInOutError is shown in the error box with the message for its code and,
// on a second line, the file it names; a load too large for the memory, any other
// allocation failure and any other exception get a message of their own. The event
// loop then goes on.
void Dispatch(const std::function<void()>& handler);

// The error box: the application title as caption, the error icon, an OK button.
void ShowErrorBox(const std::string& text);

}  // namespace lumifold
