#pragma once

#include <span>
#include <string_view>

namespace lumifold {

// A character that the language would misread inside its string literal, and what is
// written in its place. It counts one column, like the character it stands for.
struct Escape {
  char character;
  std::string_view text;
};

// The fixed texts of one program language.
struct LanguageTemplate {
  std::span<const std::string_view> Header;   // each line followed by a line end
  std::string_view LineOpener;                // before each output text line
  std::string_view LineCloser;                // after it, then a line end
  std::span<const std::string_view> Pause;    // lines written when a page is full
  bool PauseNumbered;                         // each pause line is LineNumber, text, LineNumber
  char QuoteChar;                             // the one character that ends the literal
  std::string_view QuoteEscape;               // written in its place
  int QuoteWidth;                             // columns counted for QuoteEscape
  std::span<const std::string_view> Trailer;  // each line followed by a line end
  std::span<const Escape> Escapes;            // further characters escaped in the literal
  bool BreakTrigraphs;                        // a '?' right after a '?' is written "\?"
};

extern const LanguageTemplate kCTemplate;
extern const LanguageTemplate kPascalTemplate;
extern const LanguageTemplate kBasicTemplate;

}  // namespace lumifold
