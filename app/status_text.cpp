// SPDX-License-Identifier: MIT
#include "app/status_text.h"

#include <filesystem>
#include <utility>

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
  std::string text = "Wrote " + FullPath(outputName) + UnitsText(summary) + ": " + Count(summary.screens, "screen", "screens") +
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

namespace {

std::string EncodingName(const DocumentFormat& format) {
  std::string name;
  switch (format.encoding) {
    case Encoding::Cp1252: return "Windows-1252";
    case Encoding::Cp437: return "DOS code page 437";
    case Encoding::Utf8: name = "UTF-8"; break;
    case Encoding::Utf16Le: name = "UTF-16 LE"; break;
    case Encoding::Utf16Be: name = "UTF-16 BE"; break;
  }
  return format.byteOrderMark ? name + " with byte-order mark" : name;
}

}  // namespace

std::string DocumentText(std::string_view verb, const std::string& name, const DocumentFormat& format) {
  return std::string(verb) + ' ' + FullPath(name) + " (" + EncodingName(format) +
         (format.lineEnds == LineEnds::CrLf ? ", CR LF line ends)." : ", LF line ends).");
}

std::string LoadedText(const std::string& name, const DocumentFormat& format, const FileFindings& found) {
  std::string ends;
  for (const auto& [present, kind] : {std::pair{found.crLf, "CR LF"}, {found.lf, "LF"}, {found.cr, "CR"}}) {
    if (present) ends += (ends.empty() ? "" : " and ") + std::string(kind);
  }
  std::string text = "Loaded " + FullPath(name) + " (" + EncodingName(format) + ", " +
                     (ends.empty() ? "no line ends)." : ends + " line ends).");
  if (found.nul) text += " It holds NUL characters: it looks like a binary file.";
  return text;
}

std::string OthersNotLoadedText(std::size_t others) {
  if (others == 0) return {};
  return " The editor holds one text: " +
         (others == 1 ? std::string("the other file was") : std::to_string(others) + " other files were") +
         " not loaded.";
}

}  // namespace lumifold
