// SPDX-License-Identifier: MIT
#include "generate/c_far_text.h"

#include <cstdio>
#include <stdexcept>
#include <vector>

#include "generate/source_lines.h"

namespace lumifold {
namespace {

// The printing routine and the pause, between the arrays and main. The pause's lines are the
// template's. A byte above 127 goes to putchar as itself, never as a negative char (EOF).
constexpr std::string_view kShow[] = {
    "void show(char far *s, unsigned n)",
    "{",
    "  for (; n > 0; --n, ++s)",
    "    if (*s == 0 || *s == 27) putch(*s);",
    "    else putchar((unsigned char)*s);",
    "}",
    "",
    "void waitkey(void)",
    "{",
};

// The bytes that a C literal's text stands for: an escape (`\\`, `\"`, `\?`, `\n` or three
// octal digits) is one.
std::size_t BytesOf(std::string_view literal) {
  std::size_t bytes = 0;
  for (std::size_t i = 0; i < literal.size(); ++bytes) {
    if (literal[i] != '\\') {
      ++i;
      continue;
    }
    const bool octal = i + 1 < literal.size() && literal[i + 1] >= '0' && literal[i + 1] <= '7';
    i += octal ? 4 : 2;
  }
  return bytes;
}

// One statement of the printf program as the text of a far array's literal: a printf's
// literal, where printf's "%%" becomes the '%' that it prints, or a character that a
// statement of its own prints, by its octal code.
std::string LiteralOf(std::string_view line, const LanguageTemplate& t) {
  for (const Escape& e : t.escapes) {
    if (!e.statement || line != e.text) continue;
    char code[8];
    std::snprintf(code, sizeof code, "\\%03o", static_cast<unsigned char>(e.character));
    return code;
  }
  const std::string closing = "\"" + std::string(t.statementEnd);
  if (!line.starts_with(t.lineOpener) || !line.ends_with(closing) ||
      line.size() < t.lineOpener.size() + closing.size()) {
    throw std::logic_error("not a statement of the C template");
  }
  line = line.substr(t.lineOpener.size(), line.size() - t.lineOpener.size() - closing.size());
  std::string literal;
  for (std::size_t i = 0; i < line.size(); ++i) {
    literal += line[i];
    if (line[i] == '%') ++i;  // '%' is only ever written doubled
  }
  return literal;
}

}  // namespace

std::string FarTextProgram(std::string_view program, const LanguageTemplate& t) {
  const std::vector<std::string_view> lines = LinesOf(program);
  if (lines.size() < t.header.size() + t.trailer.size()) throw std::logic_error("not a whole program");
  // The header ends with main's first lines (main, its brace and clrscr), which go after the
  // arrays and the routines; the trailer closes main.
  const std::size_t bodyBegin = t.header.size(), bodyEnd = lines.size() - t.trailer.size();
  const std::size_t mainBegin = bodyBegin - 3;

  std::string arrays, calls;
  int count = 0;
  std::size_t bytes = 0;  // in the array being written
  std::string last;       // its last literal, written when the next one or its end is known
  const auto endArray = [&] {
    if (count == 0) return;
    AddLine(arrays, "  \"" + last + "\";");
    AddLine(arrays, "");
  };
  const auto startArray = [&] {
    endArray();
    const std::string name = "s" + std::to_string(++count);
    AddLine(arrays, "static char far " + name + "[] =");
    AddLine(calls, "  show(" + name + ", sizeof " + name + " - 1);");
    bytes = 0;
  };
  bool screenStart = true;
  for (std::size_t i = bodyBegin; i < bodyEnd; ++i) {
    if (lines[i] == t.pause.front()) {
      AddLine(calls, "  waitkey();");
      i += t.pause.size() - 1;
      screenStart = true;
      continue;
    }
    std::string literal = LiteralOf(lines[i], t);
    const std::size_t more = BytesOf(literal);
    if (screenStart || bytes + more > t.room.farArrayText) {
      startArray();
    } else {
      AddLine(arrays, "  \"" + last + "\"");
    }
    screenStart = false;
    bytes += more;
    last = std::move(literal);
  }
  endArray();

  std::string text;
  for (std::size_t i = 0; i < mainBegin; ++i) AddLine(text, lines[i]);
  text += arrays;
  for (std::string_view line : kShow) AddLine(text, line);
  for (std::string_view line : t.pause) AddLine(text, line);
  AddLine(text, "}");
  AddLine(text, "");
  for (std::size_t i = mainBegin; i < bodyBegin; ++i) AddLine(text, lines[i]);
  text += calls;
  for (std::size_t i = bodyEnd; i < lines.size(); ++i) AddLine(text, lines[i]);
  return text;
}

}  // namespace lumifold
