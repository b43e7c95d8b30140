// lumifold-build: builds a readme program or a DOS text file from a text file.
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

#include "generate/build_program.h"
#include "platform/files/io_error.h"

namespace {

constexpr const char* kUsage =
    "usage: lumifold-build [--to c|pascal|basic|dos|com] [-o OUTPUT] INPUT\n"
    "\n"
    "Builds a DOS program that shows the text of INPUT a screenful at a time\n"
    "(Turbo C++, Turbo Pascal or Quick Basic source), a DOS text file, or the\n"
    "DOS program itself (.COM). INPUT '-' reads standard input. OUTPUT defaults to\n"
    "README.C, README.PAS, README.BAS, README.TXT or README.COM in the current folder.\n";

bool ParseOutput(std::string_view name, lumifold::OutputChoice& choice) {
  using lumifold::OutputChoice;
  if (name == "c") choice = OutputChoice::TurboC;
  else if (name == "pascal") choice = OutputChoice::TurboPascal;
  else if (name == "basic") choice = OutputChoice::QuickBasic;
  else if (name == "dos") choice = OutputChoice::DosText;
  else if (name == "com") choice = OutputChoice::DosProgram;
  else return false;
  return true;
}

int BadUsage(const char* why) {
  std::fprintf(stderr, "lumifold-build: %s\n%s", why, kUsage);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  lumifold::BuildRequest request;
  request.source = lumifold::SourceKind::InputFile;
  bool have_input = false;
  bool have_output = false;
  bool options_done = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (!options_done && arg == "--help") {
      std::fputs(kUsage, stdout);
      return 0;
    }
    if (!options_done && (arg == "--to" || arg == "-o")) {
      if (i + 1 == argc) return BadUsage("missing value after option");
      const char* value = argv[++i];
      if (arg == "-o") {
        request.outputName = value;
        have_output = true;
      } else if (!ParseOutput(value, request.output)) {
        return BadUsage("--to takes c, pascal, basic, dos or com");
      }
    } else if (!options_done && arg == "--") {
      options_done = true;
    } else if (!options_done && arg.size() > 1 && arg[0] == '-') {
      return BadUsage("unknown option");
    } else if (have_input) {
      return BadUsage("only one INPUT may be given");
    } else {
      have_input = true;
      if (arg == "-" && !options_done) request.source = lumifold::SourceKind::StandardInput;
      request.inputName = std::string(arg);
    }
  }
  if (!have_input) return BadUsage("missing INPUT");
  if (!have_output) request.outputName = std::string(lumifold::InfoFor(request.output).defaultName);

  try {
    lumifold::BuildProgram(request);
  } catch (const lumifold::EInOutError& e) {
    std::fprintf(stderr, "lumifold-build: %s: %s\n", e.FileName().c_str(),
                 lumifold::IoErrorText(e.Code()).c_str());
    return 1;
  }
  return 0;
}
