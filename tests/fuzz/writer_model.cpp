// SPDX-License-Identifier: MIT
#include "tests/fuzz/writer_model.h"

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <span>
#include <utility>
#include <vector>

#include "generate/dos_text.h"
#include "generate/pager.h"
#include "generate/text_survey.h"

namespace lumifold::fuzz {
namespace {

// The most text characters that one statement of a program prints; Quick Basic prints up
// to a row's end, and no piece of it goes on past that end.
constexpr std::size_t kPieceLength = 64;
constexpr std::size_t kBasicPieceLength = 80;

// The text as DOS characters, as the reader gives them to every writer: translation is
// checked against the C library, utf8proc and ICU in the unit tests; this model checks
// what the writers make of the DOS text.
std::string DosCharacters(std::string_view text, Encoding from) {
  TextSource source(text);
  // UTF-8 here is the automatic decision, as the builds of the fuzzer ask it.
  const TextSurvey survey =
      SurveyText(source, {from == Encoding::Utf8 ? std::nullopt : std::optional<Encoding>(from)}, "-");
  DosTextReader reader(source, survey.encoding, survey.language);
  std::string dos;
  for (DosBlock block = reader.ReadBlock(); !block.text.empty(); block = reader.ReadBlock())
    dos += block.text;
  return dos;
}

struct Language {
  std::vector<std::string_view> header;
  std::string_view opener;       // up to the string expression of a statement that ends the line
  std::string_view pieceOpener;  // of one that does not (the same in C and Basic)
  std::vector<std::string_view> trailer;
  std::size_t lineLimit;  // the longest source line the compiler reads; 0: any
};

const Language& LanguageOf(OutputChoice output) {
  static const Language kC{{"/* README By Morvanel */", "", "#include <conio.h>", "#include <stdio.h>", "",
                            "int c;", "", "main()", "{", "  clrscr();"},
                           "  printf(",
                           "  printf(",
                           {"}"},
                           0};
  static const Language kPascal{{"{ README   By Morvanel}", "", "USES CRT;", "", "Var  a:Char;", "",
                                 "Procedure Touche;", "Begin", "  Repeat Until Keypressed;", "  a:=ReadKey;",
                                 "  If a=#0 Then a:=ReadKey;", "End;", "", "Begin", "  ClrScr;"},
                                "  Writeln(",
                                "    Write(",
                                {"End."},
                                127};
  static const Language kBasic{{"REM README   By Morvanel", "", "CLS"}, "PRINT ", "PRINT ", {}, 253};
  switch (output) {
    case OutputChoice::TurboC: return kC;
    case OutputChoice::TurboPascal: return kPascal;
    default: return kBasic;
  }
}

// The pause lines, `number` being the pause's number on a Quick Basic line.
std::vector<std::string> PauseLines(OutputChoice output, int number) {
  switch (output) {
    case OutputChoice::TurboC:
      return {"  while (!kbhit());", "  c=getch();", "  if (c==0||c==0xE0) c=getch();"};
    case OutputChoice::TurboPascal: return {"  Touche;"};
    default: {
      const std::string n = std::to_string(number);
      return {n + "  a$=INKEY$:IF a$=\"\" then " + n};
    }
  }
}

bool StartsWith(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsHexDigit(char c) { return IsDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

int HexValue(char c) {
  if (IsDigit(c)) return c - '0';
  return (c | 0x20) - 'a' + 10;
}

std::string Shown(std::string_view bytes) {
  std::string shown;
  for (const char ch : bytes.substr(0, 200)) {
    const auto c = static_cast<unsigned char>(ch);
    if (c >= 0x20 && c < 0x7F && c != '\\') {
      shown += ch;
    } else {
      static constexpr char kHex[] = "0123456789abcdef";
      shown += {'\\', 'x', kHex[c >> 4], kHex[c & 15]};
    }
  }
  return shown;
}

// A decimal character code of at most 255 at the start of `s`, taken from it.
std::optional<int> TakeCode(std::string_view& s) {
  std::size_t n = 0;
  int value = 0;
  while (n < s.size() && IsDigit(s[n]) && n < 4) value = value * 10 + (s[n++] - '0');
  if (n == 0 || value > 255) return std::nullopt;
  s.remove_prefix(n);
  return value;
}

// `#code` at the start of `s`, taken from it.
std::optional<char> TakePascalCode(std::string_view& s) {
  if (!StartsWith(s, "#")) return std::nullopt;
  std::string_view rest = s.substr(1);
  const std::optional<int> code = TakeCode(rest);
  if (!code) return std::nullopt;
  s = rest;
  return static_cast<char>(*code);
}

// `function(code)` at the start of `s`, taken from it.
std::optional<char> TakeChrCall(std::string_view& s, std::string_view function) {
  if (!StartsWith(s, function)) return std::nullopt;
  std::string_view rest = s.substr(function.size());
  const std::optional<int> code = TakeCode(rest);
  if (!code || !StartsWith(rest, ")")) return std::nullopt;
  s = rest.substr(1);
  return static_cast<char>(*code);
}

// A Pascal string at the start of `s`, taken from it: '' inside stands for one '.
std::optional<std::string> TakePascalString(std::string_view& s) {
  if (!StartsWith(s, "'")) return std::nullopt;
  std::string value;
  for (std::size_t i = 1; i < s.size(); ++i) {
    if (s[i] != '\'') {
      value += s[i];
    } else if (i + 1 < s.size() && s[i + 1] == '\'') {
      value += s[i++];
    } else {
      s.remove_prefix(i + 1);
      return value;
    }
  }
  return std::nullopt;
}

// A Basic string at the start of `s`, taken from it; it cannot hold a double quote.
std::optional<std::string> TakeBasicString(std::string_view& s) {
  if (!StartsWith(s, "\"")) return std::nullopt;
  const std::size_t close = s.find('"', 1);
  if (close == std::string_view::npos) return std::nullopt;
  std::string value(s.substr(1, close - 1));
  s.remove_prefix(close + 1);
  return value;
}

// What a Pascal or Basic statement prints: strings and calls of `chr` joined by '+' (in
// Pascal, strings and #codes may also follow one another directly, as one character
// string), then exactly `closer`.
template <class TakeString>
std::optional<std::string> ConcatenationPrints(std::string_view s, TakeString takeString,
                                               std::string_view chr, bool pascalCodes,
                                               std::string_view closer, std::string& why) {
  std::string value;
  bool joins = true;  // a '+' or the start: any term may follow
  for (;;) {
    if (const std::optional<std::string> string = takeString(s)) {
      value += *string;
    } else if (const std::optional<char> code = pascalCodes ? TakePascalCode(s) : std::nullopt) {
      value += *code;
    } else if (const std::optional<char> c = joins ? TakeChrCall(s, chr) : std::nullopt) {
      value += *c;
    } else {
      why = "no complete string where one must stand";
      return std::nullopt;
    }
    joins = StartsWith(s, "+");
    if (joins) {
      s.remove_prefix(1);
    } else if (!(pascalCodes && (StartsWith(s, "'") || StartsWith(s, "#")))) {
      break;
    }
  }
  if (s != closer) {
    why = "the line goes on after its string: " + std::string(s);
    return std::nullopt;
  }
  return value;
}

// How a C string literal reads, from its opening quote: the string, and the rest of the
// line after the closing quote; nullopt with `why` set when the compiler would not read
// one literal there (no closing quote, an unknown escape).
struct Literal {
  std::string value;
  std::string_view rest;
};

std::optional<Literal> ReadCLiteral(std::string_view s, std::string& why) {
  if (!StartsWith(s, "\"")) {
    why = "no C string where one must stand";
    return std::nullopt;
  }
  Literal literal;
  std::size_t i = 1;
  for (;;) {
    if (i >= s.size()) {
      why = "a C string runs to the end of the line";
      return std::nullopt;
    }
    const char c = s[i++];
    if (c == '"') break;
    if (c != '\\') {
      literal.value += c;
      continue;
    }
    if (i >= s.size()) {
      why = "a backslash ends the line";
      return std::nullopt;
    }
    const char e = s[i++];
    static constexpr std::string_view kSimple = "'\"?\\abfnrtv";
    static constexpr std::string_view kMeans = "'\"?\\\a\b\f\n\r\t\v";
    if (const std::size_t k = kSimple.find(e); k != std::string_view::npos) {
      literal.value += kMeans[k];
    } else if (e == 'x') {
      // A hex escape takes every hex digit that follows it.
      int value = 0;
      std::size_t digits = 0;
      while (i < s.size() && IsHexDigit(s[i])) {
        value = value * 16 + HexValue(s[i++]);
        ++digits;
        if (value > 0xFF) break;
      }
      if (digits == 0 || value > 0xFF) {
        why = "a hex escape out of range";
        return std::nullopt;
      }
      literal.value += static_cast<char>(value);
    } else if (e >= '0' && e <= '7') {
      int value = e - '0';
      for (int n = 1; n < 3 && i < s.size() && s[i] >= '0' && s[i] <= '7'; ++n)
        value = value * 8 + (s[i++] - '0');
      if (value > 0xFF) {
        why = "an octal escape out of range";
        return std::nullopt;
      }
      literal.value += static_cast<char>(value);
    } else {
      why = "an unknown escape \\" + Shown(std::string_view(&e, 1));
      return std::nullopt;
    }
  }
  literal.rest = s.substr(i);
  return literal;
}

// What printf prints for a format; nullopt when it holds a conversion other than %%.
std::optional<std::string> PrintfPrints(std::string_view format) {
  std::string printed;
  for (std::size_t i = 0; i < format.size(); ++i) {
    if (format[i] != '%') {
      printed += format[i];
    } else if (i + 1 < format.size() && format[i + 1] == '%') {
      printed += '%';
      ++i;
    } else {
      return std::nullopt;
    }
  }
  return printed;
}

// What a C statement prints, read from its string on: one literal, then exactly ");".
std::optional<std::string> CPrints(std::string_view s, std::string& why) {
  // Trigraphs are replaced before anything else is read, inside strings too.
  for (std::size_t at = s.find("??"); at != std::string_view::npos; at = s.find("??", at + 1)) {
    if (at + 2 < s.size() && std::string_view("=/'()!<>-").find(s[at + 2]) != std::string_view::npos) {
      why = "a trigraph";
      return std::nullopt;
    }
  }
  std::optional<Literal> literal = ReadCLiteral(s, why);
  if (!literal) return std::nullopt;
  if (literal->rest != ");") {
    why = "the C statement goes on after its string: " + std::string(literal->rest);
    return std::nullopt;
  }
  std::optional<std::string> printed = PrintfPrints(literal->value);
  if (!printed) {
    why = "a printf conversion";
    return std::nullopt;
  }
  return printed;
}

// What one statement of the program prints, and whether it ends the text line.
struct Printed {
  std::string text;
  bool endsLine;
};

// One output line read as a statement that prints text, as the language reads it; nullopt
// with `why` set when it is not one opener, one string expression and one closer.
std::optional<Printed> PrintedByLine(OutputChoice output, std::string_view line, std::string& why) {
  const Language& language = LanguageOf(output);
  // A NUL or an Esc goes to the C program's screen by putch.
  if (output == OutputChoice::TurboC && (line == "  putch(0);" || line == "  putch(27);"))
    return Printed{std::string(1, line == "  putch(0);" ? '\0' : '\x1B'), false};
  const bool lineOpener = StartsWith(line, language.opener);
  if (!lineOpener && !StartsWith(line, language.pieceOpener)) {
    why = "no text line";
    return std::nullopt;
  }
  line.remove_prefix(lineOpener ? language.opener.size() : language.pieceOpener.size());
  std::optional<std::string> printed;
  bool endsLine = lineOpener;
  switch (output) {
    case OutputChoice::TurboC:
      // The format's last character tells a statement that ends the line.
      printed = CPrints(line, why);
      endsLine = printed && !printed->empty() && printed->back() == '\n';
      if (endsLine) printed->pop_back();
      break;
    case OutputChoice::TurboPascal:
      printed = ConcatenationPrints(line, TakePascalString, "chr(", true, ");", why);
      break;
    default:
      endsLine = !line.ends_with(";");
      printed = ConcatenationPrints(line, TakeBasicString, "chr$(", false, endsLine ? "" : ";", why);
  }
  if (!printed) return std::nullopt;
  if (printed->find('\n') != std::string::npos) {
    why = "a line end inside a statement's text";
    return std::nullopt;
  }
  const std::size_t longest = output == OutputChoice::QuickBasic ? kBasicPieceLength : kPieceLength;
  if (printed->size() > longest) {
    why = "a statement prints more than " + std::to_string(longest) + " characters";
    return std::nullopt;
  }
  return Printed{*printed, endsLine};
}

// The lines of the DOS characters as the generated program must print them; Pascal writes
// a tab as the spaces to the next multiple of 8.
std::vector<std::string> PrintedLines(std::string_view dos, bool tabsAsSpaces) {
  std::vector<std::string> lines(1);
  for (const char c : dos) {
    if (c == '\n') {
      lines.emplace_back();
    } else if (c == '\t' && tabsAsSpaces) {
      lines.back() += std::string(8 - lines.back().size() % 8, ' ');
    } else if (c != '\r') {
      lines.back() += c;
    }
  }
  return lines;
}

// The screen columns that `printed` takes from `column` on; tabs go to the next multiple of 8.
std::size_t ColumnsAfter(std::size_t column, std::string_view printed) {
  for (const char c : printed) column += c == '\t' ? 8 - column % 8 : 1;
  return column;
}

// After which text lines (counted from 0) the Pager puts a pause.
std::vector<std::size_t> PausesAfter(std::string_view dos) {
  std::vector<std::size_t> pauses;
  Pager pager;
  std::size_t line = 0;
  for (const char c : dos) {
    if (c == '\n') {
      if (pager.LineEnd()) pauses.push_back(line);
      ++line;
    } else if (c == '\t') {
      pager.Tab();
    } else if (c != '\r') {
      pager.Print(1);
    }
  }
  return pauses;
}

std::optional<std::string> CheckDosText(std::string_view dos, std::string_view out) {
  std::string expected;
  for (const char c : dos) {
    if (c == '\n') {
      expected += "\r\n";
    } else if (c != '\r') {
      expected += c;
    }
  }
  if (out == expected) return std::nullopt;
  return "DOS text differs: " + Shown(out);
}

}  // namespace

std::optional<std::string> CheckOutput(OutputChoice output, Encoding from, std::string_view text,
                                       std::string_view out) {
  const std::string dos = DosCharacters(text, from);
  if (output == OutputChoice::DosText) return CheckDosText(dos, out);
  const Language& language = LanguageOf(output);

  std::vector<std::string_view> lines;
  while (!out.empty()) {
    const std::size_t end = out.find("\r\n");
    if (end == std::string_view::npos) return "the output does not end with a line end";
    lines.push_back(out.substr(0, end));
    if (lines.back().find_first_of("\r\n") != std::string_view::npos) return "a lone CR or LF in the output";
    out.remove_prefix(end + 2);
  }
  const std::size_t fixed = language.header.size() + language.trailer.size();
  if (lines.size() < fixed + 1) return "too few lines";
  const std::span<const std::string_view> all(lines);
  if (!std::equal(language.header.begin(), language.header.end(), all.begin())) return "another header";
  if (!std::equal(language.trailer.begin(), language.trailer.end(), all.end() - language.trailer.size())) {
    return "another trailer";
  }

  for (const std::string_view line : lines) {
    if (language.lineLimit && line.size() > language.lineLimit)
      return "a line too long for the compiler: " + Shown(line);
    if (std::any_of(line.begin(), line.end(),
                    [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; })) {
      return "a control byte in the source: " + Shown(line);
    }
  }

  const std::vector<std::string> expected = PrintedLines(dos, output == OutputChoice::TurboPascal);
  const std::vector<std::size_t> pausesExpected = PausesAfter(dos);
  std::vector<std::size_t> pauses;
  std::size_t printedLines = 0;
  std::string printedLine;  // by the pieces so far of the text line being printed
  const std::span<const std::string_view> body = all.subspan(language.header.size(), lines.size() - fixed);
  for (std::size_t i = 0; i < body.size();) {
    std::string why;
    if (const std::optional<Printed> printed = PrintedByLine(output, body[i], why)) {
      // Quick Basic starts a row for a piece that the rest of the row cannot hold.
      const std::size_t column = ColumnsAfter(0, printedLine) % 80;
      if (output == OutputChoice::QuickBasic && ColumnsAfter(column, printed->text) > 80)
        return "a Quick Basic piece goes on past the end of its row: " + Shown(body[i]);
      printedLine += printed->text;
      ++i;
      if (!printed->endsLine) continue;
      if (printedLines >= expected.size() || printedLine != expected[printedLines]) {
        return "text line " + std::to_string(printedLines) + " prints " + Shown(printedLine);
      }
      printedLine.clear();
      ++printedLines;
      continue;
    }
    if (why != "no text line") return why + " in: " + Shown(body[i]);
    if (!printedLine.empty()) return "a text line's pieces that no statement ends";
    const std::vector<std::string> pause = PauseLines(output, 10 * static_cast<int>(pauses.size() + 1));
    if (printedLines == 0 || body.size() - i < pause.size() ||
        !std::equal(pause.begin(), pause.end(), &body[i])) {
      return "neither a text line nor a pause: " + Shown(body[i]);
    }
    pauses.push_back(printedLines - 1);
    i += pause.size();
  }
  if (!printedLine.empty()) return "a text line's pieces that no statement ends";
  if (printedLines != expected.size()) return "another number of text lines";
  if (pauses != pausesExpected) return "the pauses stand elsewhere than the paging rules put them";
  return std::nullopt;
}

}  // namespace lumifold::fuzz
