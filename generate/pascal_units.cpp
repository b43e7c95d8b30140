// SPDX-License-Identifier: MIT
#include "generate/pascal_units.h"

#include <cctype>
#include <cstdio>
#include <filesystem>
#include <stdexcept>

#include "generate/source_lines.h"

namespace lumifold {
namespace {

// The unit's name as Pascal reads it: its file name without the extension.
std::string UnitIdentifier(const std::string& outputName, int number) {
  return std::filesystem::path(UnitFileName(outputName, number)).stem().string();
}

}  // namespace

std::string UnitFileName(const std::string& outputName, int number) {
  const std::filesystem::path output(outputName);
  std::string stem;
  for (const char c : output.stem().string()) {
    if (stem.size() == 6) break;
    stem += std::isalnum(static_cast<unsigned char>(c)) || c == '_' ? c : '_';
  }
  if (stem.empty()) stem = "README";
  if (std::isdigit(static_cast<unsigned char>(stem.front()))) stem = ("U" + stem).substr(0, 6);
  // Turbo Pascal finds a unit in NAME.PAS: the output's own extension when it is that one.
  std::string extension = output.extension().string();
  if (extension.size() != 4 || std::tolower(static_cast<unsigned char>(extension[1])) != 'p' ||
      std::tolower(static_cast<unsigned char>(extension[2])) != 'a' ||
      std::tolower(static_cast<unsigned char>(extension[3])) != 's') {
    extension = ".PAS";
  }
  char digits[3];
  std::snprintf(digits, sizeof digits, "%02d", number);
  return (output.parent_path() / (stem + digits + extension)).string();
}

PascalProgram SplitIntoUnits(std::string_view program, const LanguageTemplate& t,
                             const std::string& outputName) {
  const std::vector<std::string_view> lines = LinesOf(program);
  // The header ends with the main block's Begin and ClrScr; the trailer is its End.
  const std::size_t bodyBegin = t.header.size(), bodyEnd = lines.size() - t.trailer.size();
  if (lines.size() < t.header.size() + t.trailer.size()) throw std::logic_error("not a whole program");
  // What every unit declares for itself: the key variable and Touche, as the header has them
  // between the USES line and the main block.
  std::size_t ownFrom = 0;
  while (ownFrom < bodyBegin && !lines[ownFrom].starts_with("Var")) ++ownFrom;
  const std::size_t ownTo = bodyBegin - 3;  // after Touche's End

  PascalProgram split;
  std::size_t code = 0;
  for (std::size_t i = bodyBegin; i < bodyEnd; ++i) {
    const std::string_view line = lines[i];
    // Each line is one statement: a pause, or a Write of a literal, counted here by the
    // whole line, a little over its literal.
    const bool pause = line == t.pause.front();
    const std::size_t statement = pause ? t.room.pauseCode : t.room.statementCode + line.size();
    if (split.units.empty() || code + statement > kUnitCode) {
      if (split.units.size() == kMostUnits) throw std::length_error("more units than names");
      split.units.emplace_back();
      code = 0;
    }
    code += statement;
    AddLine(split.units.back(), line);
  }

  const auto number = [](std::size_t index) { return static_cast<int>(index + 1); };
  for (std::size_t u = 0; u < split.units.size(); ++u) {
    std::string text;
    AddLine(text, "UNIT " + UnitIdentifier(outputName, number(u)) + ";");
    for (std::string_view line : {"", "INTERFACE", "", "Procedure Show;", "", "IMPLEMENTATION", "", "USES CRT;", ""})
      AddLine(text, line);
    for (std::size_t i = ownFrom; i < ownTo; ++i) AddLine(text, lines[i]);
    AddLine(text, "");
    AddLine(text, "Procedure Show;");
    AddLine(text, "Begin");
    text += split.units[u];
    AddLine(text, "End;");
    AddLine(text, "");
    AddLine(text, "END.");
    split.units[u] = std::move(text);
  }

  // The main program: the heading, the units, and a call of each in turn.
  std::string& main = split.main;
  AddLine(main, lines.front());
  AddLine(main, "");
  std::string uses = "USES CRT";
  for (std::size_t u = 0; u < split.units.size(); ++u) {
    uses += ",";
    if (uses.size() > 64) {
      AddLine(main, uses);
      uses = "    ";
    }
    uses += " " + UnitIdentifier(outputName, number(u));
  }
  AddLine(main, uses + ";");
  AddLine(main, "");
  AddLine(main, "Begin");
  AddLine(main, lines[bodyBegin - 1]);  // ClrScr
  for (std::size_t u = 0; u < split.units.size(); ++u)
    AddLine(main, "  " + UnitIdentifier(outputName, number(u)) + ".Show;");
  for (std::size_t i = bodyEnd; i < lines.size(); ++i) AddLine(main, lines[i]);
  return split;
}

}  // namespace lumifold
