#pragma once

// What the writers' outputs must be, worked out independently of the writers: the
// translation rows, the paging rules and readers of the three languages' strings as
// their compilers (and C's printf) read them.

#include <optional>
#include <string>
#include <string_view>

#include "output_choice.h"

namespace lumifold::fuzz {

// What a DOS screen must be given for one code-page-1252 byte.
unsigned char DosByte(unsigned char c);

// How a C string literal reads, from its opening quote: the string, and the rest of the
// line after the closing quote; nullopt with `why` set when the compiler would not read
// one literal there (no closing quote, an unknown escape, a trigraph).
struct Literal {
  std::string value;
  std::string_view rest;
};
std::optional<Literal> ReadCLiteral(std::string_view from_quote, std::string& why);

// Two bytes are known to read otherwise than they are written, and what to do about them
// is still open, so the readers here take them as written: a NUL ends printf's output
// early (and fpc reads it as a space), and a Ctrl-Z in the editor text ends the
// generated source file early for the DOS compilers and for fpc -Mtp.

// What printf prints for a format with no arguments; nullopt when it holds a conversion.
std::optional<std::string> PrintfPrints(std::string_view format);

// What one output text line prints, read as the language reads it; nullopt with `why`
// set when it is not one opener, one string expression and one closer.
std::optional<std::string> PrintedByLine(OutputChoice output, std::string_view line, std::string& why);

// Checks a whole output against `text`; returns what is wrong, or nullopt.
std::optional<std::string> CheckOutput(OutputChoice output, std::string_view text, std::string_view out);

}  // namespace lumifold::fuzz
