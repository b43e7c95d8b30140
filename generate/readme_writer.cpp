// SPDX-License-Identifier: MIT
#include "generate/readme_writer.h"

#include <charconv>
#include <stdexcept>
#include <string>

#include "platform/files/io_error.h"

namespace lumifold {
namespace {

void SetText(LiteralByte& b, std::string_view text) {
  // Templates are checked when they are compiled; this guards one made at run time.
  if (text.size() > kLiteralRoom) throw std::length_error("escape too long for the writer");
  b.length = static_cast<std::uint8_t>(text.size());
  std::copy(text.begin(), text.end(), b.text);
}

// The control bytes, which a DOS compiler or editor would not keep inside a string
// literal (NUL, Ctrl-Z) or would show and edit otherwise than they print.
bool IsControl(int d) { return d < 0x20 || d == 0x7F; }

// `d` in the template's code form.
std::string CodeText(const CodeForm& form, int d) {
  char digits[4] = {};
  if (form.radix == 8) {
    digits[0] = static_cast<char>('0' + (d >> 6));
    digits[1] = static_cast<char>('0' + ((d >> 3) & 7));
    digits[2] = static_cast<char>('0' + (d & 7));
  } else {
    std::to_chars(digits, digits + 3, d, form.radix);
  }
  return std::string(form.prefix) + digits + std::string(form.suffix);
}

}  // namespace

LiteralTables MakeLiteralTables(const LanguageTemplate& t) {
  LiteralTables tables;
  std::array<LiteralByte, 256>& dos = tables.dos;
  for (int d = 0; d < 256; ++d) {
    const char c = static_cast<char>(d);
    if (!t.codes.prefix.empty() && IsControl(d) && c != '\n') {
      SetText(dos[d], CodeText(t.codes, d));
    } else {
      SetText(dos[d], std::string_view(&c, 1));
    }
  }
  for (const Escape& e : t.escapes) {
    LiteralByte& b = dos[static_cast<unsigned char>(e.character)];
    SetText(b, e.text);
    if (e.statement) b.flags |= LiteralByte::kStatement;
  }
  SetText(dos[static_cast<unsigned char>(t.quoteChar)], t.quoteEscape);
  if (t.breakTrigraphs) dos['?'].flags |= LiteralByte::kQuestionMark;
  dos['\n'].kind = LiteralByte::kLineFeed;
  dos['\t'].kind = LiteralByte::kTab;
  int specials = 0;
  tables.special.fill(Bytes16{});
  for (int c = 0; c < 256; ++c) {
    const LiteralByte& b = dos[c];
    tables.plain[c] =
        b.kind == LiteralByte::kOther && b.flags == 0 && b.length == 1 && b.text[0] == static_cast<char>(c);
    if (!tables.plain[c] && c >= 0x20 && specials++ < LiteralTables::kSpecials) {
      tables.special[static_cast<std::size_t>(specials - 1)] = Bytes16{} + static_cast<unsigned char>(c);
    }
  }
  tables.fewSpecials = specials <= LiteralTables::kSpecials;
  return tables;
}

LineBreak MakeLineBreak(const LanguageTemplate& t) {
  LineBreak lineBreak;
  const std::string text =
      std::string(t.lineCloser) + std::string(t.statementEnd) + "\r\n" + std::string(t.lineOpener);
  // Templates are checked when they are compiled; this guards one made at run time.
  if (text.size() > LineBreak::kRoom) throw std::length_error("line end too long for the writer");
  std::copy(text.begin(), text.end(), lineBreak.text);
  lineBreak.length = text.size();
  return lineBreak;
}

char* PutPause(char* dst, const LanguageTemplate& t, int& lineNumber) {
  if (t.pauseNumbered && lineNumber > kLastBasicLineNumber) {
    throw ECommandRefused("The text is too long for Quick Basic: it needs more than " +
                      std::to_string(kLastBasicLineNumber / 10) + " pauses, whose line numbers would pass " +
                      std::to_string(kLastBasicLineNumber) +
                      ". Nothing was written; choose another output or split the text.");
  }
  for (std::string_view line : t.pause) {
    if (t.pauseNumbered) dst = std::to_chars(dst, dst + kNumberDigits, lineNumber).ptr;
    dst = Put(dst, line);
    if (t.pauseNumbered) dst = std::to_chars(dst, dst + kNumberDigits, lineNumber).ptr;
    dst = Put(dst, "\r\n");
  }
  if (t.pauseNumbered) lineNumber += 10;
  return dst;
}

bool CheckProgramRoom(const ProgramRoom& room, const ProgramCounts& counts, std::int64_t line) {
  const auto literals = static_cast<std::size_t>(counts.textCharacters) +
                        static_cast<std::size_t>(counts.literals) * room.literalOverhead;
  const std::size_t code = static_cast<std::size_t>(counts.statements) * room.statementCode +
                           static_cast<std::size_t>(counts.pauses) * room.pauseCode +
                           (room.literalsInCode ? literals : 0);
  const bool codePasses = code > room.codeLimit;
  if (!codePasses && (room.literalsInCode || literals <= room.dataLimit)) return true;
  std::size_t limit = codePasses ? room.codeLimit : room.dataLimit;
  std::string what =
      codePasses ? " KB of code that one segment holds" : " KB of text that the data segment holds";
  if (room.memoryLimit > 0) {
    std::size_t spread = code + (room.literalsInCode ? 0 : literals);
    bool codeFits = true;
    if (room.farArrayText > 0) {
      // A screen's text in one array or more: more for a long line. Each array starts a
      // segment, at a paragraph of 16 bytes, and ends with a NUL.
      const auto text = static_cast<std::size_t>(counts.textCharacters);
      const std::size_t arrays = static_cast<std::size_t>(counts.pauses) + 1 + text / room.farArrayText;
      codeFits = arrays * room.farArrayCode <= room.codeLimit;
      spread = text + arrays * (room.farArrayCode + 16);
    }
    if (codeFits && spread <= room.memoryLimit) return false;
    if (codeFits) {
      limit = room.memoryLimit;
      what = " KB of program that DOS memory holds";
    } else {
      limit = room.codeLimit;
      what = " KB of code that one segment holds";
    }
  }
  throw ECommandRefused("The text is too long for " + std::string(room.compiler) + ": by line " +
                        std::to_string(line) + " its program passes the " + std::to_string(limit / 1024) + what +
                        ". Nothing was written; choose Dos Program (.COM), which takes a text of any size.");
}

}  // namespace lumifold
