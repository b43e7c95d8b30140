// SPDX-License-Identifier: MIT
#include "generate/unicode_text.h"

#include <unicode/uchar.h>
#include <unicode/uscript.h>
#include <utf8proc.h>

#include <algorithm>
#include <bit>
#include <iterator>
#include <optional>

#include "generate/box_drawing.h"
#include "generate/cp437.h"
#include "generate/cyrillic_latin.h"
#include "generate/pinyin.h"
#include "generate/transliteration.h"
#include "platform/files/code_pages.h"
#include "platform/files/kanji_reading.h"

namespace lumifold {
namespace {

struct LookAlike {
  char32_t code;
  std::string_view text;
};

// In code point order. What a DOS screen best shows for characters that code page 437 lacks
// and whose decompositions give nothing better (¯ would decompose to a space, ł to nothing).
constexpr LookAlike kLookAlikes[] = {
    {0x00A4, "o"},    {0x00A6, "|"},   {0x00A7, "S"},    {0x00A8, " "},    {0x00A9, "(c)"},  {0x00AE, "(R)"},
    {0x00AF, "-"},    {0x00B3, "3"},   {0x00B4, "'"},    {0x00B6, "P"},    {0x00B8, ","},    {0x00B9, "1"},
    {0x00BE, "3/4"},  {0x00D0, "D"},   {0x00D7, "x"},    {0x00D8, "O"},    {0x00DE, "Th"},   {0x00F0, "d"},
    {0x00F8, "o"},    {0x00FE, "th"},  {0x0110, "D"},    {0x0111, "d"},    {0x0126, "H"},    {0x0127, "h"},
    {0x0131, "i"},    {0x013F, "L"},   {0x0140, "l"},    {0x0141, "L"},    {0x0142, "l"},    {0x0152, "OE"},
    {0x0153, "oe"},   {0x0186, "O"},   {0x018F, "E"},    {0x0190, "E"},    {0x0194, "Gh"},   {0x0254, "o"},
    {0x0259, "e"},    {0x025B, "e"},   {0x0263, "gh"},   {0x02B9, "'"},    {0x02BA, "\""},   {0x02BB, "'"},
    {0x02BC, "'"},    {0x02BE, "'"},   {0x02BF, "'"},    {0x02C6, "^"},    {0x02C8, "'"},    {0x02CC, ","},
    {0x02DA, "\xF8"}, {0x02DC, "~"},   {0x02DD, "\""},   {0x03BC, "\xE6"}, {0x05BE, "-"},    {0x05F3, "'"},
    {0x05F4, "\""},   {0x060C, ","},   {0x061B, ";"},    {0x0970, "."},    {0x2002, " "},    {0x2003, " "},
    {0x2009, " "},    {0x2010, "-"},   {0x2011, "-"},    {0x2012, "-"},    {0x2013, "-"},    {0x2014, "-"},
    {0x2015, "-"},    {0x2016, "||"},  {0x2018, "'"},    {0x2019, "'"},    {0x201A, "'"},    {0x201B, "'"},
    {0x201C, "\""},   {0x201D, "\""},  {0x201E, "\""},   {0x201F, "\""},   {0x2020, "+"},    {0x2021, "+"},
    {0x2022, "*"},    {0x2026, "..."}, {0x202F, " "},    {0x2030, "%o"},   {0x2032, "'"},    {0x2033, "\""},
    {0x2035, "`"},    {0x2039, "<"},   {0x203A, ">"},    {0x203B, "*"},    {0x2044, "/"},    {0x20AC, "EUR"},
    {0x2122, "TM"},   {0x2190, "<-"},  {0x2191, "^"},    {0x2192, "->"},   {0x2193, "v"},    {0x2194, "<->"},
    {0x21B5, "<-'"},  {0x21D0, "<="},  {0x21D2, "=>"},   {0x21D4, "<=>"},  {0x2211, "\xE4"}, {0x2212, "-"},
    {0x2215, "/"},    {0x2217, "*"},   {0x2236, ":"},    {0x2260, "=/"},   {0x226A, "<<"},   {0x226B, ">>"},
    {0x22C5, "\xFA"}, {0x22EE, ":"},   {0x23AA, "|"},    {0x2571, "/"},    {0x2572, "\\"},   {0x2573, "X"},
    {0x25AA, "\xFE"}, {0x25B2, "^"},   {0x25B6, ">"},    {0x25BA, ">"},    {0x25BC, "v"},    {0x25C0, "<"},
    {0x25C4, "<"},    {0x25C8, "*"},   {0x25CB, "o"},    {0x25CF, "o"},    {0x25E6, "o"},    {0x2605, "*"},
    {0x2606, "*"},    {0x2610, "[ ]"}, {0x2611, "[x]"},  {0x2612, "[x]"},  {0x2713, "v"},    {0x2714, "v"},
    {0x2717, "x"},    {0x2718, "x"},   {0x2759, "|"},    {0x27E8, "<"},    {0x27E9, ">"},    {0x27F6, "-->"},
    {0x3008, "<"},    {0x3009, ">"},   {0x300A, "\xAE"}, {0x300B, "\xAF"}, {0x300C, "\""},   {0x300D, "\""},
    {0x300E, "\""},   {0x300F, "\""},  {0x3010, "["},    {0x3011, "]"},    {0x3014, "["},    {0x3015, "]"},
    {0x301C, "~"},    {0x30FB, "."},
};
static_assert(std::is_sorted(std::begin(kLookAlikes), std::end(kLookAlikes),
                             [](const LookAlike& a, const LookAlike& b) { return a.code < b.code; }));

DosText Of(std::string_view text) {
  DosText out;
  out.length = static_cast<std::uint8_t>(text.size());
  std::copy(text.begin(), text.end(), out.bytes);
  return out;
}

DosText OfByte(unsigned char byte) {
  const char c = static_cast<char>(byte);
  return Of(std::string_view(&c, 1));
}

bool IsMark(char32_t code) { return (U_GET_GC_MASK(static_cast<UChar32>(code)) & U_GC_M_MASK) != 0; }

// A letter of a script that is transliterated when a word of it is (Greek, not Latin).
bool IsScriptLetter(char32_t code) {
  const int script = WordScript(code);
  return (U_GET_GC_MASK(static_cast<UChar32>(code)) & U_GC_L_MASK) != 0 && script != 0 &&
         script != USCRIPT_LATIN;
}

// Code page 437's own byte, then the look-alikes.
std::optional<DosText> ByTable(char32_t code) {
  if (code < 0x80) return OfByte(static_cast<unsigned char>(code));
  if (const std::optional<unsigned char> byte = Cp437ByteOf(code)) return OfByte(*byte);
  const auto lookAlike = std::lower_bound(std::begin(kLookAlikes), std::end(kLookAlikes), code,
                                          [](const LookAlike& a, char32_t c) { return a.code < c; });
  if (lookAlike != std::end(kLookAlikes) && lookAlike->code == code) return Of(lookAlike->text);
  if (const std::optional<unsigned char> byte = NearestCp437Box(code)) return OfByte(*byte);
  return std::nullopt;
}

using Decomposition = std::array<utf8proc_int32_t, 24>;

// The full decomposition of `code` into `out`, its length, or 0 if it has none that fits.
std::size_t Decompose(char32_t code, utf8proc_option_t options, Decomposition& out) {
  const utf8proc_ssize_t n =
      utf8proc_decompose_char(static_cast<utf8proc_int32_t>(code), out.data(),
                              static_cast<utf8proc_ssize_t>(out.size()), options, nullptr);
  return n > 0 && n <= static_cast<utf8proc_ssize_t>(out.size()) ? static_cast<std::size_t>(n) : 0;
}

// The base letter of the canonical decomposition with as many of its accents as the table
// has a letter for: ǖ (u, diaeresis, macron) gives ü, ệ (e, dot below, circumflex) gives ê,
// ő gives o, ά gives α.
std::optional<DosText> ByCanonicalDecomposition(char32_t code) {
  Decomposition full;
  const std::size_t n = Decompose(code, UTF8PROC_DECOMPOSE, full);
  if (n < 2 || n > 8) return std::nullopt;
  // Each choice of the accents to keep, as bits, the most accents first.
  const unsigned accents = static_cast<unsigned>(n - 1);
  for (int keep = static_cast<int>(accents); keep >= 0; --keep) {
    for (unsigned choice = 0; choice < 1u << accents; ++choice) {
      if (std::popcount(choice) != keep) continue;
      Decomposition kept{full[0]};
      utf8proc_ssize_t length = 1;
      for (unsigned i = 0; i < accents; ++i) {
        if (choice & 1u << i) kept[static_cast<std::size_t>(length++)] = full[i + 1];
      }
      if (utf8proc_normalize_utf32(kept.data(), length, UTF8PROC_COMPOSE) != 1) continue;
      if (std::optional<DosText> text = ByTable(static_cast<char32_t>(kept[0]))) return text;
    }
  }
  return std::nullopt;
}

// The compatibility composition (NFKC: ﬁ → fi, ℃ → °C, Ａ → A), each of its characters by
// the table or its canonical decomposition, accents dropped; none unless every one has a
// translation.
std::optional<DosText> ByCompatibilityDecomposition(char32_t code) {
  Decomposition compatible, canonical;
  const std::size_t n =
      Decompose(code, static_cast<utf8proc_option_t>(UTF8PROC_DECOMPOSE | UTF8PROC_COMPAT), compatible);
  const std::size_t nCanonical = Decompose(code, UTF8PROC_DECOMPOSE, canonical);
  if (n == 0 || std::equal(compatible.begin(), compatible.begin() + n, canonical.begin(),
                           canonical.begin() + nCanonical)) {
    return std::nullopt;
  }
  const utf8proc_ssize_t composed =
      utf8proc_normalize_utf32(compatible.data(), static_cast<utf8proc_ssize_t>(n), UTF8PROC_COMPOSE);
  DosText out;
  for (utf8proc_ssize_t i = 0; i < composed; ++i) {
    const auto c = static_cast<char32_t>(compatible[static_cast<std::size_t>(i)]);
    if (IsMark(c)) continue;
    std::optional<DosText> part = ByTable(c);
    if (!part) part = ByCanonicalDecomposition(c);
    if (!part || out.length + part->length > DosText::kCapacity) return std::nullopt;
    std::copy_n(part->bytes, part->length, out.bytes + out.length);
    out.length = static_cast<std::uint8_t>(out.length + part->length);
  }
  return out;
}

DosText Unknown() {
  DosText unknown = Of("?");
  unknown.noDosLetter = true;
  return unknown;
}

// A Chinese character: its pinyin syllable, or '?' for one that has none.
DosText Syllable(char32_t code) {
  const std::string_view syllable = PinyinOf(code);
  DosText out = syllable.empty() ? Unknown() : Of(syllable);
  out.role = CharacterRole::Syllable;
  return out;
}

// Symbols, private-use and unassigned characters: no transliterator knows them.
bool IsNoLetter(char32_t code) {
  return (U_GET_GC_MASK(static_cast<UChar32>(code)) &
          (U_GC_SO_MASK | U_GC_CO_MASK | U_GC_CN_MASK | U_GC_CC_MASK)) != 0;
}

// Every rule but transliteration; '?' (kTransliterated) for a character only that may answer.
DosText ByCharacterRules(char32_t code) {
  if (code == 0x2028 || code == 0x2029) return Of("\n");
  // A C1 control in a text is a Windows-1252 byte decoded as Latin-1 on its way: read it as
  // the character of that byte.
  if (code >= 0x80 && code < 0xA0) {
    const char32_t character = DecodeCp1252(static_cast<unsigned char>(code));
    return character == code ? Unknown() : ByCharacterRules(character);
  }
  if (u_hasBinaryProperty(static_cast<UChar32>(code), UCHAR_DEFAULT_IGNORABLE_CODE_POINT)) return {};
  // A character that is another one in other clothes (the ohm sign is Ω, the Greek oxia
  // is the acute accent ´) is translated as that one.
  Decomposition canonical;
  if (Decompose(code, UTF8PROC_DECOMPOSE, canonical) == 1 && static_cast<char32_t>(canonical[0]) != code) {
    return ByCharacterRules(static_cast<char32_t>(canonical[0]));
  }
  if (IsMark(code)) {
    DosText mark;
    mark.role = CharacterRole::Mark;
    return mark;
  }
  std::optional<DosText> text = ByTable(code);
  if (!text) text = ByCompatibilityDecomposition(code);
  if (!text) text = ByCanonicalDecomposition(code);
  if (text) {
    if (IsScriptLetter(code)) text->role = CharacterRole::ScriptLetter;
    return *text;
  }
  DosText unknown = Unknown();
  if (!IsNoLetter(code)) unknown.role = CharacterRole::Transliterated;
  return unknown;
}

// Whether the word's letters are all capitals, two at least (ПЕРЕМЕЩЕНИЕ, not Жук).
bool AllCapitals(std::u32string_view word) {
  // Cherokee's capitals are its ordinary letters.
  if (!word.empty() && WordScript(word.front()) == USCRIPT_CHEROKEE) return false;
  int capitals = 0;
  for (const char32_t c : word) {
    if (u_islower(static_cast<UChar32>(c)) || u_istitle(static_cast<UChar32>(c))) return false;
    if (u_isupper(static_cast<UChar32>(c))) ++capitals;
  }
  return capitals >= 2;
}

}  // namespace

DosText TranslateUnicode(char32_t code) {
  DosText text = ByCharacterRules(code);
  if (text.role == CharacterRole::Transliterated && WordScript(code) == USCRIPT_HAN) text = Syllable(code);
  text.composes = !StartsComposition(code);
  return text;
}

DosWord TranslateWord(std::u32string_view word, const TextLanguage& language) {
  std::u32string latin = TransliterateToLatin(word, language);
  // A word in capitals stays in capitals: ЩИ is SHCHI, not ShchI.
  if (AllCapitals(word)) {
    for (char32_t& c : latin) c = static_cast<char32_t>(u_toupper(static_cast<UChar32>(c)));
  }
  DosWord out;
  for (const char32_t c : latin) {
    const DosText text = ByCharacterRules(c);
    if (text.role == CharacterRole::Mark) continue;
    if (text.noDosLetter) out.noDosLetter.push_back(static_cast<std::uint32_t>(out.text.size()));
    out.text += text.Text();
  }
  return out;
}

DosText UnicodeTranslator::AsKanji(const DosText& syllable) {
  if (!CanReadKanji()) return syllable;
  DosText kanji = Unknown();
  kanji.role = CharacterRole::Transliterated;
  kanji.composes = syllable.composes;
  return kanji;
}

const DosWord& UnicodeTranslator::Word(const std::u32string& word) {
  // Most Cyrillic words have a table of their own: a text of ever new words costs no call of
  // the transliterator.
  if (CyrillicWordToDos(word, language_.ukrainian, table_.text)) return table_;
  if (const auto kept = words_.find(word); kept != words_.end()) return kept->second;
  // Kept within bounds for a text of ever new words (a language without spaces).
  if (words_.size() >= 1 << 16) words_.clear();
  return words_.emplace(word, TranslateWord(word, language_)).first->second;
}

}  // namespace lumifold
