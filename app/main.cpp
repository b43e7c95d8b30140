// SPDX-License-Identifier: MIT
// Lumifold: the welcome window first, then the editor, left through the contact window;
// `lumifold FILE` goes straight to the editor with FILE loaded.
#include "app/window_flow.h"
#include "lumifold_version.h"
#include "platform/windows/application.h"
#include "platform/windows/command_line.h"

namespace {

constexpr lumifold::CommandLineInfo kCommandLine = {
    .description =
        "Turn a text into a DOS program that shows it a screen at a time: a README.COM, its\n"
        "source for Turbo C++, Turbo Pascal or Quick Basic, or a DOS text file.",
    .version = LUMIFOLD_VERSION,
    .fileHelp = "A text to open in the editor at once, without the welcome window.",
};

}  // namespace

int main(int argc, char** argv) {
  lumifold::AnswerHelpAndVersion(argc, argv, kCommandLine);
  // Qt takes the options it knows from the command line, such as -platform and -style.
  lumifold::Application app(argc, argv);
  app.SetTitle(std::string(lumifold::kApplicationTitle));
  app.SetIcon({":/icons/16.png", ":/icons/32.png", ":/icons/64.png"});
  app.SetDesktopEntry("lumifold");
  const std::vector<std::string> files = lumifold::FilesOnCommandLine(kCommandLine);

  lumifold::ProgramWindows windows;
  app.OnSessionEnd([&windows] { return windows.SessionMayEnd(); });
  if (files.empty()) {
    windows.welcome.Show();
  } else {
    windows.OpenAtStart(files);
  }
  app.Run();
  windows.RememberSettings();
  return 0;  // every way out of the program ends with 0
}
