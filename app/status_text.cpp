// SPDX-License-Identifier: MIT
#include "app/status_text.h"

#include <filesystem>

namespace lumifold {
namespace {

std::string FullPath(const std::string& name) {
  std::error_code error;
  const std::filesystem::path path = std::filesystem::absolute(name, error);
  return error ? name : path.lexically_normal().string();
}

std::string Count(std::int64_t n, std::string_view one, std::string_view many) {
  return std::to_string(n) + ' ' + std::string(n == 1 ? one : many);
}

}  // namespace

std::string BuiltText(const std::string& outputName, const BuildSummary& summary) {
  std::string text = "Wrote " + FullPath(outputName) + ": " + Count(summary.screens, "screen", "screens") +
                     ", " + Count(summary.lines, "line", "lines") + '.';
  if (summary.noDosLetter > 0) text += ' ' + NoDosLetterText(summary.noDosLetter);
  if (const std::string warning = CtrlZWarning(summary.ctrlZ); !warning.empty()) {
    if (summary.noDosLetter > 0) text += '.';
    text += ' ' + warning;
  }
  return text;
}

std::string PreviewText(const BuildSummary& summary, std::int64_t screensShown) {
  std::string text = NoDosLetterText(summary.noDosLetter);
  if (screensShown < summary.screens) {
    text += text.empty() ? "The preview" : "; the preview";
    text += " holds the first " + std::to_string(screensShown) + " of " + std::to_string(summary.screens) +
            " screens.";
  }
  if (const std::string warning = CtrlZWarning(summary.ctrlZ); !warning.empty()) {
    if (!text.empty() && text.back() != '.') text += '.';
    text += text.empty() ? warning : ' ' + warning;
  }
  return text;
}

std::string DocumentText(std::string_view verb, const std::string& name, const DocumentFormat& format) {
  std::string text = std::string(verb) + ' ' + FullPath(name) + " (";
  if (format.encoding == Encoding::Utf8) {
    text += format.byteOrderMark ? "UTF-8 with byte-order mark" : "UTF-8";
  } else {
    text += "Windows-1252";
  }
  text += format.lineEnds == LineEnds::CrLf ? ", CR LF line ends)." : ", LF line ends).";
  return text;
}

std::string OthersNotLoadedText(std::size_t others) {
  if (others == 0) return {};
  return " The editor holds one text: " +
         (others == 1 ? std::string("the other file was") : std::to_string(others) + " other files were") +
         " not loaded.";
}

}  // namespace lumifold
