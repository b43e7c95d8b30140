// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace lumifold {

// The window program's command line: [options] [FILE...], besides the options Qt takes.
struct CommandLineInfo {
  std::string_view description;  // the line under "Usage:" in --help
  std::string_view version;      // what --version prints after the program's name
  std::string_view fileHelp;     // what --help says of FILE
};

// --help, --help-all and --version answer on standard output and end the program with
// status 0, without the display that the application object needs: call it first.
void AnswerHelpAndVersion(int argc, char** argv, const CommandLineInfo& info);

// The files named, as full paths, once the application has taken its own options. An
// unknown option ends the program with status 2 and a line on standard error.
std::vector<std::string> FilesOnCommandLine(const CommandLineInfo& info);

}  // namespace lumifold
