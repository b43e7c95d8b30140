// SPDX-License-Identifier: MIT
#include "generate/romanise_by_names.h"

#include <unicode/uchar.h>
#include <unicode/uscript.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace lumifold {
namespace {

// What a character does in a syllable.
enum class Kind {
  Consonant,  // carries a vowel of its own unless a vowel sign or a sign that kills it follows
  Joined,     // a consonant written below the one before it (Tibetan, Khmer after its coeng), a
              // medial: it takes that one's vowel
  Vowel,      // a vowel that stands alone, or the whole syllable (Cherokee, the syllabics)
  VowelSign,  // a vowel written on the consonant before it: replaces the vowel it carries
  PreVowel,   // a Lao vowel written before its consonant and read after it
  Killer,     // virama, coeng, asat: the consonant before it has no vowel
  Break,      // Tibetan's tsheg, between syllables
  Other,      // a sign with no sound a Latin reader needs (tones); or its own text
};

struct Sound {
  Kind kind = Kind::Other;
  std::string consonant;  // as lower-case ASCII
  std::string vowel;      // the vowel it carries or is
};

std::string NameOf(char32_t code) {
  char name[128];
  UErrorCode error = U_ZERO_ERROR;
  const int32_t n = u_charName(static_cast<UChar32>(code), U_UNICODE_CHAR_NAME, name, sizeof name, &error);
  return U_SUCCESS(error) && n > 0 ? std::string(name, static_cast<std::size_t>(n)) : std::string();
}

std::string LastWord(const std::string& text) {
  const std::size_t space = text.rfind(' ');
  return space == std::string::npos ? text : text.substr(space + 1);
}

std::string Lower(std::string text) {
  std::string out;
  for (const char c : text) {
    if (c >= 'A' && c <= 'Z') out += static_cast<char>(c - 'A' + 'a');
    else if (c >= 'a' && c <= 'z') out += c;
  }
  return out;
}

// A letter's name split into its consonant and the vowel it ends with (NYA: ny, a).
Sound Syllable(Kind kind, const std::string& name) {
  const std::string sound = Lower(name);
  const std::size_t vowel = sound.find_last_not_of("aeiou");
  Sound out{kind, sound, ""};
  if (vowel == std::string::npos) return {kind == Kind::Consonant ? Kind::Vowel : kind, "", sound};
  out.consonant = sound.substr(0, vowel + 1);
  out.vowel = sound.substr(vowel + 1);
  return out;
}

// Sinhala's vowel signs are named for their shapes.
std::string SinhalaVowel(const std::string& name) {
  static const std::pair<const char*, const char*> kSigns[] = {
      {"AELA-PILLA", "aa"},       {"KETTI AEDA-PILLA", "ae"},   {"DIGA AEDA-PILLA", "aae"},
      {"KETTI IS-PILLA", "i"},    {"DIGA IS-PILLA", "ii"},      {"KETTI PAA-PILLA", "u"},
      {"DIGA PAA-PILLA", "uu"},   {"GAETTA-PILLA", "ru"},       {"DIGA GAETTA-PILLA", "ruu"},
      {"KOMBUVA", "e"},           {"DIGA KOMBUVA", "ee"},       {"KOMBU DEKA", "ai"},
      {"KOMBUVA HAA AELA-PILLA", "o"}, {"KOMBUVA HAA DIGA AELA-PILLA", "oo"}, {"KOMBUVA HAA GAYANUKITTA", "au"},
  };
  for (const auto& [sign, vowel] : kSigns)
    if (name == sign) return vowel;
  return "";
}

// Sinhala's letters: ALPAPRAANA KAYANNA is ka, MAHAAPRAANA KAYANNA kha, SANYAKA GAYANNA nga.
Sound SinhalaLetter(const std::string& name) {
  std::string letter = LastWord(name);
  if (letter.size() > 5 && letter.ends_with("YANNA")) letter.resize(letter.size() - 5);
  Sound sound = Syllable(Kind::Consonant, letter);
  if (name.starts_with("MAHAAPRAANA ")) sound.consonant += 'h';
  if (name.starts_with("SANYAKA ")) sound.consonant.insert(0, "n");
  if (name.starts_with("TAALUJA SAYANNA") || name.starts_with("MUURDHAJA SAYANNA")) sound.consonant = "sh";
  if (sound.kind == Kind::Consonant && sound.vowel.empty()) sound.vowel = "a";
  return sound;
}

// The sound of one character by its name; `script` the name's first word(s).
Sound SoundOf(char32_t code, UScriptCode script) {
  const std::string name = NameOf(code);
  const auto after = [&](std::string_view prefix) { return name.substr(name.find(prefix) + prefix.size()); };
  const auto has = [&](std::string_view part) { return name.find(part) != std::string::npos; };
  switch (script) {
    case USCRIPT_CHEROKEE:
      return {Kind::Vowel, "", Lower(LastWord(name))};
    case USCRIPT_CANADIAN_ABORIGINAL: {
      if (has("HYPHEN")) return {Kind::Other, "-", ""};
      // Named as Cree writes them; read as Inuktitut, the language most written in them,
      // which has no o and writes v where Cree has f: ᓄᓇᕗᑦ is nunavut.
      std::string syllable = Lower(LastWord(name));
      for (char& c : syllable) c = c == 'o' ? 'u' : c == 'f' ? 'v' : c;
      return {Kind::Vowel, "", syllable};
    }
    case USCRIPT_TIBETAN:
      if (has("TSHEG")) return {Kind::Break, "", ""};
      if (has("SHAD")) return {Kind::Other, "/", ""};
      if (has("LETTER -A")) return {has("SUBJOINED") ? Kind::Joined : Kind::Consonant, "'", ""};
      if (has("VOWEL SIGN")) return {Kind::VowelSign, "", Lower(after("VOWEL SIGN "))};
      if (has("LETTER")) {
        // Wylie writes the vowel once a syllable; it is placed with the syllable.
        Sound letter = Syllable(has("SUBJOINED") ? Kind::Joined : Kind::Consonant, LastWord(name));
        if (letter.consonant.empty()) letter.kind = Kind::Consonant;  // A: the vowel's own carrier
        letter.vowel.clear();
        return letter;
      }
      return {};
    case USCRIPT_SINHALA:
      if (has("AL-LAKUNA")) return {Kind::Killer, "", ""};
      if (has("VOWEL SIGN")) return {Kind::VowelSign, "", SinhalaVowel(after("VOWEL SIGN "))};
      if (has("ANUSVARAYA")) return {Kind::Other, "n", ""};
      if (has("VISARGAYA")) return {Kind::Other, "h", ""};
      if (has("LETTER")) return SinhalaLetter(after("LETTER "));
      return {};
    default:  // Lao, Khmer, Myanmar
      break;
  }
  if (has("COENG") || has("SIGN ASAT") || has("SIGN VIRAMA") || has("SIGN PHINTHU")) return {Kind::Killer, "", ""};
  if (has("LAO NIGGAHITA")) return {Kind::VowelSign, "", "o"};
  if (has("NIKAHIT")) return {Kind::Other, "m", ""};
  if (has("REAHMUK")) return {Kind::Other, "h", ""};
  if (has("KHMER SIGN KHAN")) return {Kind::Other, ".", ""};
  if (has("SAMYOK SANNYA") || has("MAI KAN")) return {Kind::VowelSign, "", "a"};
  if (has("MAI KON")) return {Kind::VowelSign, "", "o"};
  if (has("MEDIAL")) return Syllable(Kind::Joined, LastWord(name));
  if (script == USCRIPT_LAO && code >= 0x0EC0 && code <= 0x0EC4) {
    static const char* const kPre[] = {"e", "ae", "o", "ai", "ai"};
    return {Kind::PreVowel, "", kPre[code - 0x0EC0]};
  }
  if (has("VOWEL SIGN")) {
    std::string vowel = after("VOWEL SIGN ");
    for (const char* word : {"SHAN ", "SGAW KAREN ", "MON ", " ABOVE"}) {
      if (const std::size_t at = vowel.find(word); at != std::string::npos) vowel.erase(at, std::string(word).size());
    }
    return {Kind::VowelSign, "", Lower(vowel)};
  }
  if (has("INDEPENDENT VOWEL")) {
    std::string vowel = Lower(after("INDEPENDENT VOWEL "));
    if (vowel.starts_with('q')) vowel.erase(0, 1);  // Khmer names them with the glottal stop
    return {Kind::Vowel, "", vowel};
  }
  if (has("LETTER")) {
    // Lao's letters are named with a word more (KHO SUNG); Shan's with a word before.
    std::string letter = after("LETTER ");
    if (script == USCRIPT_LAO) letter = letter.substr(0, letter.find(' '));
    else letter = LastWord(letter);
    Sound sound = Syllable(Kind::Consonant, letter);
    // Khmer's glottal stop and Lao's O carry a vowel and have no sound of their own.
    if (sound.consonant == "q") sound.consonant.clear();
    if (sound.kind == Kind::Vowel) sound.kind = Kind::Consonant;
    if (script == USCRIPT_KHMER && sound.consonant == "ny") sound.consonant = "nh";  // as UNGEGN writes it
    return sound;
  }
  return {};
}

// One consonant and what goes with it, as written so far.
struct Unit {
  std::string text;     // the consonant(s), with the vowel of a sign
  std::string carried;  // the vowel it carries when no sign gives one
  bool hasVowel = false;
  int letters = 1;  // consonants written in one stack
};

// Tibetan: one vowel a syllable, after its root letter: the first, or the second where the
// first is a prefix (ga, da, ba, ma, 'a written alone) before two more or a stack (bzang,
// dmar, bkra, but sangs, dang, zla).
void TibetanVowels(std::vector<Unit>& units, std::size_t from) {
  const std::size_t n = units.size() - from;
  if (n == 0) return;
  if (std::any_of(units.begin() + static_cast<std::ptrdiff_t>(from), units.end(),
                  [](const Unit& u) { return u.hasVowel; }))
    return;
  const std::string& first = units[from].text;
  const bool prefix = (n >= 3 || (n == 2 && units[from + 1].letters > 1)) &&
                      (first == "g" || first == "d" || first == "b" || first == "m" || first == "'");
  units[from + (prefix ? 1 : 0)].text += 'a';
}

}  // namespace

std::optional<std::u32string> RomaniseByNames(std::u32string_view word) {
  if (word.empty()) return std::nullopt;
  UErrorCode error = U_ZERO_ERROR;
  const UScriptCode script = uscript_getScript(static_cast<UChar32>(word.front()), &error);
  switch (script) {
    case USCRIPT_CHEROKEE:
    case USCRIPT_CANADIAN_ABORIGINAL:
    case USCRIPT_TIBETAN:
    case USCRIPT_LAO:
    case USCRIPT_KHMER:
    case USCRIPT_SINHALA:
      break;
    case USCRIPT_MYANMAR:  // ICU knows Burmese, not the letters of Shan
      if (std::none_of(word.begin(), word.end(), [](char32_t c) { return NameOf(c).find("SHAN") != std::string::npos; }))
        return std::nullopt;
      break;
    default:
      return std::nullopt;
  }
  std::vector<Unit> units;
  std::string pre;           // a Lao vowel waiting for its consonant
  std::size_t syllable = 0;  // Tibetan: where the syllable began in units
  std::string latin;
  const auto flush = [&] {
    if (script == USCRIPT_TIBETAN) TibetanVowels(units, syllable);
    // A final consonant after a syllable with a vowel carries none (Khmer, Lao); Lao writes a
    // consonant's vowel only for a consonant alone.
    for (std::size_t i = 0; i < units.size(); ++i) {
      Unit& u = units[i];
      const bool final = i + 1 == units.size() && i > 0 && units[i - 1].hasVowel;
      const bool carries =
          script == USCRIPT_LAO ? units.size() == 1 || u.text.empty() : !(script == USCRIPT_KHMER && final);
      if (!u.hasVowel && carries) u.text += u.carried;
      latin += u.text;
    }
    units.clear();
    syllable = 0;
  };
  for (const char32_t code : word) {
    if (u_charType(static_cast<UChar32>(code)) == U_DECIMAL_DIGIT_NUMBER) {
      flush();
      latin += static_cast<char>('0' + u_charDigitValue(static_cast<UChar32>(code)));
      continue;
    }
    const Sound sound = code < 0x80 ? Sound{Kind::Other, std::string(1, static_cast<char>(code)), ""}
                                    : SoundOf(code, script);
    switch (sound.kind) {
      case Kind::Consonant:
        units.push_back({sound.consonant, sound.vowel, false});
        if (!pre.empty()) {
          units.back().text += std::exchange(pre, "");
          units.back().hasVowel = true;
        }
        break;
      case Kind::Joined:
        if (units.empty()) units.push_back({});
        units.back().text += sound.consonant;
        units.back().carried = sound.vowel;
        ++units.back().letters;
        break;
      case Kind::Vowel:
        units.push_back({sound.consonant + sound.vowel, "", true});
        break;
      case Kind::VowelSign:
        if (units.empty()) units.push_back({});
        units.back().text += sound.vowel;
        units.back().hasVowel = true;
        break;
      case Kind::PreVowel:
        pre = sound.vowel;
        break;
      case Kind::Killer:
        if (!units.empty()) units.back().hasVowel = true;
        break;
      case Kind::Break:
        if (script == USCRIPT_TIBETAN) TibetanVowels(units, syllable);
        for (Unit& u : units) u.hasVowel = true;
        units.push_back({" ", "", true});
        syllable = units.size();
        break;
      case Kind::Other:
        if (!sound.consonant.empty()) units.push_back({sound.consonant, "", true});
        syllable = units.size();
        break;
    }
  }
  flush();
  latin += pre;
  while (!latin.empty() && latin.back() == ' ') latin.pop_back();
  return std::u32string(latin.begin(), latin.end());
}

std::u32string_view ExtraLetter(char32_t code) {
  switch (code) {
    case 0x06D5: return U"e";   // ە Uyghur, Kurdish
    case 0x06D0: return U"e";   // ې Uyghur
    case 0x06C7: return U"u";   // ۇ
    case 0x06C8: return U"u";   // ۈ Uyghur ü
    case 0x06C6: return U"o";   // ۆ
    case 0x06CE: return U"e";   // ێ Kurdish ê
    case 0x067D: return U"t";   // ٽ Sindhi
    case 0x0687: return U"ch";  // ڇ
    case 0x06AA: return U"k";   // ڪ
    case 0x068C: return U"dh";  // ڌ
    case 0x068A: return U"d";   // ڊ
    case 0x067B: return U"b";   // ٻ
    case 0x0524: return U"P";   // Ԥ Abkhaz
    case 0x0525: return U"p";   // ԥ
    case 0x04B4: return U"Ts";  // Ҵ
    case 0x04B5: return U"ts";  // ҵ
    case 0x04B2: return U"Kh";  // Ҳ
    case 0x04B3: return U"kh";  // ҳ
    case 0x04B6: return U"Ch";  // Ҷ
    case 0x04B7: return U"ch";  // ҷ
    case 0x04AC: return U"T";   // Ҭ
    case 0x04AD: return U"t";   // ҭ
    case 0x04A8: return U"H";   // Ҩ
    case 0x04A9: return U"h";   // ҩ
    case 0x04BC: return U"Ch";  // Ҽ
    case 0x04BD: return U"ch";  // ҽ
    case 0x04BE: return U"Ch";  // Ҿ
    case 0x04BF: return U"ch";  // ҿ
    default: return {};
  }
}

}  // namespace lumifold
