// SPDX-License-Identifier: MIT
#include "generate/romanise_by_names.h"

#include <unicode/uchar.h>
#include <unicode/uscript.h>

#include <algorithm>
#include <optional>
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

// A character's Unicode name, and what it says.
struct Name {
  std::string text;
  bool Has(std::string_view part) const { return text.find(part) != std::string::npos; }
  std::string After(std::string_view prefix) const {
    const std::size_t at = text.find(prefix);
    return at == std::string::npos ? std::string() : text.substr(at + prefix.size());
  }
};

// Cherokee, and the syllabics named as Cree writes them, read as Inuktitut, the language most
// written in them, which has no o and writes v where Cree has f: ᓄᓇᕗᑦ is nunavut.
Sound SyllabarySound(const Name& name, UScriptCode script) {
  if (name.Has("HYPHEN")) return {Kind::Other, "-", ""};
  std::string syllable = Lower(LastWord(name.text));
  if (script == USCRIPT_CANADIAN_ABORIGINAL) {
    for (char& c : syllable) c = c == 'o' ? 'u' : c == 'f' ? 'v' : c;
  }
  return {Kind::Vowel, "", syllable};
}

Sound TibetanSound(const Name& name) {
  if (name.Has("TSHEG")) return {Kind::Break, "", ""};
  if (name.Has("SHAD")) return {Kind::Other, "/", ""};
  const Kind letterKind = name.Has("SUBJOINED") ? Kind::Joined : Kind::Consonant;
  if (name.Has("LETTER -A")) return {letterKind, "'", ""};
  if (name.Has("VOWEL SIGN")) return {Kind::VowelSign, "", Lower(name.After("VOWEL SIGN "))};
  if (!name.Has("LETTER")) return {};
  // Wylie writes the vowel once a syllable; it is placed with the syllable.
  Sound letter = Syllable(letterKind, LastWord(name.text));
  if (letter.consonant.empty()) letter.kind = Kind::Consonant;  // A: the vowel's own carrier
  letter.vowel.clear();
  return letter;
}

Sound SinhalaSound(const Name& name) {
  if (name.Has("AL-LAKUNA")) return {Kind::Killer, "", ""};
  if (name.Has("VOWEL SIGN")) return {Kind::VowelSign, "", SinhalaVowel(name.After("VOWEL SIGN "))};
  if (name.Has("ANUSVARAYA")) return {Kind::Other, "n", ""};
  if (name.Has("VISARGAYA")) return {Kind::Other, "h", ""};
  if (name.Has("LETTER")) return SinhalaLetter(name.After("LETTER "));
  return {};
}

// Lao, Khmer and Shan: their signs; none for vowels and letters.
std::optional<Sound> SignSound(char32_t code, const Name& name, UScriptCode script) {
  if (name.Has("COENG") || name.Has("SIGN ASAT") || name.Has("SIGN VIRAMA") || name.Has("SIGN PHINTHU"))
    return Sound{Kind::Killer, "", ""};
  if (name.Has("LAO NIGGAHITA")) return Sound{Kind::VowelSign, "", "o"};
  if (name.Has("NIKAHIT")) return Sound{Kind::Other, "m", ""};
  if (name.Has("REAHMUK")) return Sound{Kind::Other, "h", ""};
  if (name.Has("KHMER SIGN KHAN")) return Sound{Kind::Other, ".", ""};
  if (name.Has("SAMYOK SANNYA") || name.Has("MAI KAN")) return Sound{Kind::VowelSign, "", "a"};
  if (name.Has("MAI KON")) return Sound{Kind::VowelSign, "", "o"};
  if (name.Has("MEDIAL")) return Syllable(Kind::Joined, LastWord(name.text));
  if (script == USCRIPT_LAO && code >= 0x0EC0 && code <= 0x0EC4) {
    static const char* const kPre[] = {"e", "ae", "o", "ai", "ai"};
    return Sound{Kind::PreVowel, "", kPre[code - 0x0EC0]};
  }
  return std::nullopt;
}

Sound AbugidaSound(char32_t code, const Name& name, UScriptCode script) {
  if (std::optional<Sound> sign = SignSound(code, name, script)) return *sign;
  if (name.Has("VOWEL SIGN")) {
    std::string vowel = name.After("VOWEL SIGN ");
    for (const std::string_view word : {"SHAN ", "SGAW KAREN ", "MON ", " ABOVE"}) {
      if (const std::size_t at = vowel.find(word); at != std::string::npos) vowel.erase(at, word.size());
    }
    return {Kind::VowelSign, "", Lower(vowel)};
  }
  if (name.Has("INDEPENDENT VOWEL")) {
    std::string vowel = Lower(name.After("INDEPENDENT VOWEL "));
    if (vowel.starts_with('q')) vowel.erase(0, 1);  // Khmer names them with the glottal stop
    return {Kind::Vowel, "", vowel};
  }
  if (!name.Has("LETTER")) return {};
  // Lao's letters are named with a word more (KHO SUNG); Shan's with a word before.
  std::string letter = name.After("LETTER ");
  letter = script == USCRIPT_LAO ? letter.substr(0, letter.find(' ')) : LastWord(letter);
  Sound sound = Syllable(Kind::Consonant, letter);
  // Khmer's glottal stop, Lao's O and Shan's A carry a vowel and have no sound of their own.
  if (sound.consonant == "q") sound.consonant.clear();
  if (sound.kind == Kind::Vowel) sound.kind = Kind::Consonant;
  if (script == USCRIPT_KHMER && sound.consonant == "ny") sound.consonant = "nh";  // as UNGEGN writes it
  return sound;
}

// The sound of one character of `script` by its name.
Sound SoundOf(char32_t code, UScriptCode script) {
  const Name name{NameOf(code)};
  switch (script) {
    case USCRIPT_CHEROKEE:
    case USCRIPT_CANADIAN_ABORIGINAL:
      return SyllabarySound(name, script);
    case USCRIPT_TIBETAN:
      return TibetanSound(name);
    case USCRIPT_SINHALA:
      return SinhalaSound(name);
    default:
      return AbugidaSound(code, name, script);
  }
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

// A word's Latin, built a character at a time.
class Speller {
 public:
  explicit Speller(UScriptCode script) : script_(script) {}

  void Add(char32_t code) {
    if (u_charType(static_cast<UChar32>(code)) == U_DECIMAL_DIGIT_NUMBER) {
      Flush();
      latin_ += static_cast<char>('0' + u_charDigitValue(static_cast<UChar32>(code)));
      return;
    }
    Add(code < 0x80 ? Sound{Kind::Other, std::string(1, static_cast<char>(code)), ""} : SoundOf(code, script_));
  }

  std::u32string Finish() {
    Flush();
    latin_ += pre_;
    while (!latin_.empty() && latin_.back() == ' ') latin_.pop_back();
    return std::u32string(latin_.begin(), latin_.end());
  }

 private:
  void Add(const Sound& sound) {
    switch (sound.kind) {
      case Kind::Consonant:
        units_.push_back({sound.consonant, sound.vowel, false});
        if (!pre_.empty()) {
          units_.back().text += std::exchange(pre_, "");
          units_.back().hasVowel = true;
        }
        return;
      case Kind::Joined:
        Last().text += sound.consonant;
        Last().carried = sound.vowel;
        ++Last().letters;
        return;
      case Kind::Vowel:
        units_.push_back({sound.consonant + sound.vowel, "", true});
        return;
      case Kind::VowelSign:
        Last().text += sound.vowel;
        Last().hasVowel = true;
        return;
      case Kind::PreVowel:
        pre_ = sound.vowel;
        return;
      case Kind::Killer:
        if (!units_.empty()) units_.back().hasVowel = true;
        return;
      case Kind::Break:
        if (script_ == USCRIPT_TIBETAN) TibetanVowels(units_, syllable_);
        for (Unit& u : units_) u.hasVowel = true;
        units_.push_back({" ", "", true});
        syllable_ = units_.size();
        return;
      case Kind::Other:
        if (!sound.consonant.empty()) units_.push_back({sound.consonant, "", true});
        syllable_ = units_.size();
        return;
    }
  }

  Unit& Last() {
    if (units_.empty()) units_.push_back({});
    return units_.back();
  }

  // Spells the units so far. A final consonant after a syllable with a vowel carries none
  // (Khmer); Lao writes a consonant's vowel only for a consonant alone.
  void Flush() {
    if (script_ == USCRIPT_TIBETAN) TibetanVowels(units_, syllable_);
    for (std::size_t i = 0; i < units_.size(); ++i) {
      Unit& u = units_[i];
      const bool final = i + 1 == units_.size() && i > 0 && units_[i - 1].hasVowel;
      const bool carries =
          script_ == USCRIPT_LAO ? units_.size() == 1 || u.text.empty() : !(script_ == USCRIPT_KHMER && final);
      if (!u.hasVowel && carries) u.text += u.carried;
      latin_ += u.text;
    }
    units_.clear();
    syllable_ = 0;
  }

  UScriptCode script_;
  std::vector<Unit> units_;
  std::string pre_;           // a Lao vowel waiting for its consonant
  std::size_t syllable_ = 0;  // Tibetan: where the syllable began in units_
  std::string latin_;
};

bool HasShanLetter(std::u32string_view word) {
  return std::any_of(word.begin(), word.end(), [](char32_t c) { return NameOf(c).find("SHAN") != std::string::npos; });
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
      if (!HasShanLetter(word)) return std::nullopt;
      break;
    default:
      return std::nullopt;
  }
  Speller speller(script);
  for (const char32_t code : word) speller.Add(code);
  return speller.Finish();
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
