// SPDX-License-Identifier: MIT
// lumifold-build: builds a readme program or a DOS text file from a text file.
#include <getopt.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "generate/build_program.h"
#include "lumifold_version.h"
#include "platform/files/io_error.h"

namespace {

constexpr const char* kVersion = "lumifold-build " LUMIFOLD_VERSION "\n";

constexpr const char* kUsage =
    "usage: lumifold-build [--to c|pascal|basic|dos|com]\n"
    "                      [--from auto|utf-8|cp1252|cp437|utf-16]\n"
    "                      [--title TEXT] [--text-colors COLORS] [--bar-colors COLORS]\n"
    "                      [--wrap] [--strict] [--quiet] [-o OUTPUT | --output=OUTPUT] INPUT\n"
    "       lumifold-build --help | --version\n"
    "\n"
    "Builds a DOS program that shows the text of INPUT a screenful at a time\n"
    "(Turbo C++, Turbo Pascal or Quick Basic source, or a ready .COM program),\n"
    "or a DOS text file. OUTPUT defaults to README.C, README.PAS, README.BAS,\n"
    "README.TXT or README.COM in the current folder.\n"
    "\n"
    "  --to KIND      what to build (default c)\n"
    "  --from ENC     how INPUT is encoded (default auto: UTF-16 by its byte-order\n"
    "                 mark, else UTF-8 unless bytes outside UTF-8 sequences are\n"
    "                 more than half as many as the sequences, else Windows-1252);\n"
    "                 utf-8 refuses a byte outside a sequence; cp437 is DOS text\n"
    "  -o, --output   the file to write; '-' writes standard output\n"
    "  --title TEXT   the .COM's title row (default: INPUT's name, README for\n"
    "                 standard input); the heading comment of a source, cut\n"
    "                 with ... to the compiler's longest line\n"
    "  --text-colors, --bar-colors 'FG on BG'\n"
    "                 the .COM's colours for the text and for the title row, the\n"
    "                 help line and a match (default lightgray on black, black on\n"
    "                 lightgray): black, blue, green, cyan, red, magenta, brown,\n"
    "                 lightgray, darkgray, lightblue, lightgreen, lightcyan,\n"
    "                 lightred, lightmagenta, yellow, white\n"
    "  --wrap         break lines longer than 80 columns at their last space\n"
    "                 before the 80th column (a longer word is cut as DOS cuts it)\n"
    "  --strict       exit with status 3 when a character has no DOS letter\n"
    "                 (the output is written all the same)\n"
    "  --quiet        do not warn about characters that have no DOS letter\n"
    "\n"
    "INPUT '-' reads standard input (name a file called '-' as ./-).\n"
    "A text ends at its first Ctrl-Z, as DOS texts do; a warning tells how many\n"
    "bytes after it were not built.\n"
    "\n"
    "Exit status: 0 built, 1 a file could not be read or written, the output is the\n"
    "input, or the text is too long for the program's compiler (an output file is\n"
    "replaced whole or left as it was), 2 bad usage, 3 (with --strict) characters\n"
    "with no DOS letter, shown as ?; 128+N ended by the signal N, the output left as\n"
    "it was.\n";

enum Option {
  kTo = 256,
  kFrom,
  kHelp,
  kVersionOption,
  kTitle,
  kTextColors,
  kBarColors,
  kStrict,
  kQuiet,
  kWrap
};

constexpr option kOptions[] = {
    {"to", required_argument, nullptr, kTo},
    {"from", required_argument, nullptr, kFrom},
    {"output", required_argument, nullptr, 'o'},
    {"help", no_argument, nullptr, kHelp},
    {"version", no_argument, nullptr, kVersionOption},
    {"title", required_argument, nullptr, kTitle},
    {"text-colors", required_argument, nullptr, kTextColors},
    {"bar-colors", required_argument, nullptr, kBarColors},
    {"strict", no_argument, nullptr, kStrict},
    {"quiet", no_argument, nullptr, kQuiet},
    {"wrap", no_argument, nullptr, kWrap},
    {nullptr, 0, nullptr, 0},
};

bool ParseOutput(std::string_view name, lumifold::OutputChoice& choice) {
  const lumifold::OutputInfo* output = lumifold::OutputNamed(name);
  if (output) choice = output->choice;
  return output != nullptr;
}

bool ParseFrom(std::string_view name, lumifold::ReadAs& from) {
  using lumifold::Encoding;
  if (name == "auto")
    from = {};
  else if (name == "utf-8")
    from = {Encoding::Utf8, true};
  else if (name == "cp1252")
    from = {Encoding::Cp1252};
  else if (name == "cp437")
    from = {Encoding::Cp437};
  else if (name == "utf-16")
    from = {Encoding::Utf16Le};
  else
    return false;
  return true;
}

// A name as the messages print it: control characters (C0, DEL and, in UTF-8, C1) and
// the backslash as C escapes, so that a name cannot forge a line of its own.
std::string Printable(std::string_view name) {
  std::string out;
  const auto hex = [&out](unsigned char c) {
    constexpr char kDigits[] = "0123456789ABCDEF";
    out += "\\x";
    out += kDigits[c >> 4];
    out += kDigits[c & 15];
  };
  for (std::size_t i = 0; i < name.size(); ++i) {
    const auto c = static_cast<unsigned char>(name[i]);
    const auto next = i + 1 < name.size() ? static_cast<unsigned char>(name[i + 1]) : 0;
    if (c == '\\')
      out += "\\\\";
    else if (c == '\n')
      out += "\\n";
    else if (c == '\r')
      out += "\\r";
    else if (c == '\t')
      out += "\\t";
    else if (c < 0x20 || c == 0x7F)
      hex(c);
    else if (c == 0xC2 && next >= 0x80 && next < 0xA0) {
      hex(c);
      hex(next);
      ++i;
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

// One line naming the fault, and where to read more: the whole help would bury it.
int BadUsage(const std::string& why) {
  std::fprintf(stderr, "lumifold-build: %s\nTry 'lumifold-build --help'.\n", why.c_str());
  return 2;
}

// Options that describe the .COM's viewer, given with another output; empty when none is.
std::string MisplacedLookOption(const lumifold::BuildRequest& request, bool textColors, bool barColors) {
  using lumifold::OutputChoice;
  if (request.output != OutputChoice::DosProgram) {
    if (textColors) return "--text-colors applies only to --to com";
    if (barColors) return "--bar-colors applies only to --to com";
  }
  if (request.title && request.output == OutputChoice::DosText) return "--title does not apply to --to dos";
  return {};
}

// Help and version go to standard output; a write that fails is an error (exit 1).
int PrintToStandardOutput(const char* text) {
  if (std::fputs(text, stdout) >= 0 && std::fflush(stdout) == 0) return 0;
  std::fprintf(stderr, "lumifold-build: -: %s\n",
               lumifold::IoErrorText(lumifold::ErrnoToIoCode(errno, true)).c_str());
  return 1;
}

// "--NAME" of a long option, by its value in kOptions.
std::string LongName(int value) {
  for (const option& o : kOptions) {
    if (o.name && o.val == value) return std::string("--") + o.name;
  }
  return {};
}

// The option that getopt_long refused (`missingValue`: for want of its value), as the
// user typed it.
std::string RefusedOption(char** argv, bool missingValue) {
  const std::string typed = argv[optind - 1];
  const bool longOption = typed.starts_with("--");
  if (longOption && (missingValue || optopt == 0)) return typed.substr(0, typed.find('='));
  if (optopt >= kTo) return LongName(optopt);
  return std::string("-") + static_cast<char>(optopt);
}

// What the command line asks for: the build request, and what the options said besides.
struct CommandLine {
  lumifold::BuildRequest request;
  bool haveTo = false, haveFrom = false, haveOutput = false;
  bool haveTextColors = false, haveBarColors = false;
  bool strict = false, quiet = false, help = false, version = false;

  // Reads the options and INPUT; the exit status when the program ends before a build.
  std::optional<int> Parse(int argc, char** argv);
  // Takes the option that getopt_long returned as c; the exit status when it is refused.
  std::optional<int> Take(int c, char** argv);
};

std::optional<int> CommandLine::Parse(int argc, char** argv) {
  request.source = lumifold::SourceKind::InputFile;
  opterr = 0;  // the messages are the program's own
  for (int c; (c = getopt_long(argc, argv, ":o:", kOptions, nullptr)) != -1;) {
    if (const std::optional<int> status = Take(c, argv)) return status;
  }
  if (help) return PrintToStandardOutput(kUsage);
  if (version) return PrintToStandardOutput(kVersion);
  if (optind == argc) return BadUsage("missing INPUT");
  if (argc - optind > 1) return BadUsage("only one INPUT may be given");
  request.inputName = argv[optind];
  if (request.inputName == "-") request.source = lumifold::SourceKind::StandardInput;
  if (std::error_code error; std::filesystem::is_directory(request.inputName, error)) {
    std::fprintf(stderr, "lumifold-build: %s is a folder, not a text.\n",
                 Printable(request.inputName).c_str());
    return 1;
  }
  if (!haveOutput) request.outputName = std::string(lumifold::InfoFor(request.output).defaultName);
  if (const std::string error = MisplacedLookOption(request, haveTextColors, haveBarColors); !error.empty()) {
    return BadUsage(error);
  }
  return std::nullopt;
}

std::optional<int> CommandLine::Take(int c, char** argv) {
  switch (c) {
    // An option without a value given twice is refused as one with a value is.
    case kHelp:
    case kVersionOption:
    case kStrict:
    case kQuiet: {
      bool& given = c == kHelp ? help : c == kVersionOption ? version : c == kStrict ? strict : quiet;
      if (std::exchange(given, true)) return BadUsage(LongName(c) + " given twice");
      break;
    }
    case kTo:
      if (haveTo) return BadUsage("--to given twice");
      if (!ParseOutput(optarg, request.output)) return BadUsage("--to takes c, pascal, basic, dos or com");
      haveTo = true;
      break;
    case kFrom:
      if (haveFrom) return BadUsage("--from given twice");
      if (!ParseFrom(optarg, request.from))
        return BadUsage("--from takes auto, utf-8, cp1252, cp437 or utf-16");
      haveFrom = true;
      break;
    case kTitle:
      if (request.title) return BadUsage("--title given twice");
      request.title = optarg;
      break;
    case kTextColors:
    case kBarColors: {
      const bool text = c == kTextColors;
      const std::string name = text ? "--text-colors" : "--bar-colors";
      bool& given = text ? haveTextColors : haveBarColors;
      if (given) return BadUsage(name + " given twice");
      given = true;
      std::string error;
      if (!lumifold::ParseColors(optarg, text ? request.colors.text : request.colors.bar, error)) {
        return BadUsage(name + " " + Printable(error));
      }
      break;
    }
    case kWrap:
      if (request.longLines == lumifold::LongLines::Wrapped) return BadUsage("--wrap given twice");
      request.longLines = lumifold::LongLines::Wrapped;
      break;
    case 'o':
      if (haveOutput) return BadUsage("-o given twice");
      request.outputName = optarg;
      request.toStandardOutput = request.outputName == "-";
      haveOutput = true;
      break;
    case ':': return BadUsage("option '" + Printable(RefusedOption(argv, true)) + "' needs a value");
    default:
      if (optopt >= kTo)
        return BadUsage("option '" + Printable(RefusedOption(argv, false)) + "' takes no value");
      return BadUsage("unknown option '" + Printable(RefusedOption(argv, false)) + "'");
  }
  return std::nullopt;
}

// Builds what the request asks for into summary; 0, or 1 when nothing could be built,
// after saying why.
int Run(const lumifold::BuildRequest& request, lumifold::BuildSummary& summary) {
  if (request.output == lumifold::OutputChoice::DosProgram &&
      lumifold::DosTitle(lumifold::TitleOf(request), lumifold::Encoding::Utf8).size() >
          lumifold::kTitleColumns) {
    std::fprintf(stderr, "lumifold-build: the title is cut to %zu columns\n", lumifold::kTitleColumns);
  }
  try {
    summary = lumifold::BuildProgram(request);
  } catch (const lumifold::EInOutError& e) {
    std::fprintf(stderr, "lumifold-build: %s: %s\n", Printable(e.FileName()).c_str(),
                 Printable(e.what()).c_str());
    return 1;
  } catch (const lumifold::ECommandRefused& e) {
    // Nothing was written: the request cannot be met.
    const std::string file = e.FileName().empty() ? "" : Printable(e.FileName()) + ": ";
    std::fprintf(stderr, "lumifold-build: %s%s\n", file.c_str(), Printable(e.what()).c_str());
    return 1;
  } catch (const std::bad_alloc&) {
    std::fprintf(stderr, "lumifold-build: %s: Not enough memory.\n", Printable(request.inputName).c_str());
    return 1;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "lumifold-build: %s\n", Printable(e.what()).c_str());
    return 1;
  }
  return 0;
}

// The warnings of a build that was written, and its exit status: 3 when --strict is given
// and a character has no DOS letter, else 0.
int Report(const CommandLine& line, const lumifold::BuildSummary& summary) {
  if (const std::string warning = lumifold::CtrlZWarning(summary.ctrlZ); !warning.empty()) {
    std::fprintf(stderr, "lumifold-build: %s: %s\n", Printable(line.request.inputName).c_str(), warning.c_str());
  }
  if (!summary.units.empty() && !line.quiet) {
    std::fprintf(stderr, "lumifold-build: wrote %s%s\n", Printable(line.request.outputName).c_str(),
                 Printable(lumifold::UnitsText(summary)).c_str());
  }
  if (summary.noDosLetter > 0 && !line.quiet) {
    std::fprintf(stderr, "lumifold-build: %s\n", lumifold::NoDosLetterText(summary.noDosLetter).c_str());
  }
  return summary.noDosLetter > 0 && line.strict ? 3 : 0;
}

}  // namespace

int main(int argc, char** argv) {
  // A reader of the output that goes away is an error to report, not a signal to die of.
  std::signal(SIGPIPE, SIG_IGN);
  CommandLine line;
  if (const std::optional<int> status = line.Parse(argc, argv)) return *status;
  lumifold::BuildSummary summary;
  if (const int status = Run(line.request, summary); status != 0) return status;
  return Report(line, summary);
}
