// SPDX-License-Identifier: MIT
#include "generate/cyrillic_latin.h"

#include <unicode/uchar.h>

#include <algorithm>

namespace lumifold {
namespace {

// Both tables follow the rules of their transliterators step for step, as ICU applies them:
// left to right, each rule looking back at what it has already written and ahead at what is
// still to come, the first rule that matches taking the character (or two). A position
// beyond either end of the word is kNone: it is no letter, and neither a capital nor a
// small letter.
constexpr char32_t kNone = 0;
constexpr char32_t kMiddleDot = 0x00B7;   // BGN parts two letters that could be read as one
constexpr char32_t kPrime = 0x02B9;       // ь in BGN
constexpr char32_t kDoublePrime = 0x02BA; // ъ in BGN

bool IsRussianLetter(char32_t c) { return (c >= 0x0410 && c <= 0x044F) || c == 0x0401 || c == 0x0451; }
bool IsUkrainianLetter(char32_t c) {
  return (c >= 0x0410 && c <= 0x044F && c != 0x042B && c != 0x044B && c != 0x042D && c != 0x044D) ||
         c == 0x0404 || c == 0x0406 || c == 0x0407 || c == 0x0454 || c == 0x0456 || c == 0x0457 ||
         c == 0x0490 || c == 0x0491;
}
bool IsUkrainianOnly(char32_t c) {
  return c == 0x0404 || c == 0x0407 || c == 0x0490 || c == 0x0454 || c == 0x0457 || c == 0x0491;
}

bool IsCapital(char32_t c) { return c != kNone && u_isUUppercase(static_cast<UChar32>(c)); }
bool IsSmall(char32_t c) { return c != kNone && u_isULowercase(static_cast<UChar32>(c)); }
bool IsLetterMarkOrNumber(char32_t c) {
  return c != kNone && (U_GET_GC_MASK(static_cast<UChar32>(c)) & (U_GC_L_MASK | U_GC_M_MASK | U_GC_N_MASK)) != 0;
}

bool IsIn(char32_t c, std::u32string_view set) { return c != kNone && set.find(c) != std::u32string_view::npos; }

constexpr std::u32string_view kSmallVowels = U"аеиоуыэюяё";
constexpr std::u32string_view kCapitalVowels = U"ЁАЕИОУЫЭЮЯ";

// One pass of rules over `in` into `out`.
class Pass {
 public:
  Pass(std::u32string_view in, std::u32string& out) : in_(in), out_(out) { out_.clear(); }
  bool More() const { return at_ < in_.size(); }
  char32_t Here() const { return in_[at_]; }
  char32_t Before() const { return out_.empty() ? kNone : out_.back(); }
  char32_t After(std::size_t n = 1) const { return at_ + n < in_.size() ? in_[at_ + n] : kNone; }
  // Writes `text` for the next `taken` characters.
  void Put(std::u32string_view text, std::size_t taken = 1) {
    out_ += text;
    at_ += taken;
  }

 private:
  std::u32string_view in_;
  std::u32string& out_;
  std::size_t at_ = 0;
};

// Russian-Latin/BGN's first pass: a middle dot before ы and э where they could be read with
// the letter before them, and е, ё as ye, yё after a vowel or й, ъ, ь.
void RussianFirstPass(std::u32string_view in, std::u32string& out) {
  const std::u32string_view capitalsAfter = U"ЁАЕИОУЫЭЮЯЙЪЬ";
  const std::u32string_view anyAfter = U"ЁАЕИОУЫЭЮЯЙЪЬаеиоуыэюяёйъь";
  for (Pass pass(in, out); pass.More();) {
    const char32_t c = pass.Here();
    const char32_t before = pass.Before();
    if (c == U'ы' && IsIn(before, kSmallVowels)) {
      pass.Put(U"·y");
    } else if ((c == U'Ы' || c == U'ы') && IsIn(before, kCapitalVowels)) {
      pass.Put(IsSmall(pass.After()) ? U"·y" : U"·Y");
    } else if ((c == U'Э' || c == U'э') && (IsCapital(before) || IsSmall(before)) &&
               !IsIn(before, kSmallVowels) && !IsIn(before, kCapitalVowels) && before != U'Й' &&
               before != U'й') {
      pass.Put(c == U'Э' ? U"·E" : U"·e");
    } else if (c == U'Е' && IsIn(before, capitalsAfter)) {
      pass.Put(IsCapital(pass.After()) ? U"YE" : U"Ye");
    } else if (c == U'е' && IsIn(before, anyAfter)) {
      pass.Put(U"ye");
    } else if (c == U'Ё' && IsIn(before, capitalsAfter)) {
      pass.Put(IsCapital(pass.After()) ? U"YË" : U"Yë");
    } else if (c == U'ё' && IsIn(before, anyAfter)) {
      pass.Put(U"yë");
    } else {
      pass.Put(std::u32string_view(&c, 1));
    }
  }
}

// The Latin of the Russian letters that always read the same, а to я; empty for the rest.
constexpr std::u32string_view kRussianSmall[32] = {
    U"a", U"b", U"v", U"g", U"d", U"",   U"zh", U"z", U"i", U"",  U"k",   U"l",  U"m", U"n", U"o", U"p",
    U"r", U"s", U"",  U"u", U"f", U"kh", U"ts", U"ch", U"",  U"shch", U"ʺ", U"",  U"ʹ", U"e", U"yu", U"ya"};

// The capitals that BGN writes with two Latin letters or more, as before a small letter (Zh);
// empty for the rest.
std::u32string_view TwoLetterCapital(char32_t c) {
  switch (c) {
    case U'Ж': return U"Zh";
    case U'Х': return U"Kh";
    case U'Ц': return U"Ts";
    case U'Ч': return U"Ch";
    case U'Щ': return U"Shch";
    case U'Ю': return U"Yu";
    case U'Я': return U"Ya";
    default: return {};
  }
}

// Russian-Latin/BGN's second pass: every letter.
void RussianSecondPass(std::u32string_view in, std::u32string& out) {
  const std::u32string_view beforeVowel = U"АУЫЭауыэ";
  for (Pass pass(in, out); pass.More();) {
    const char32_t c = pass.Here();
    const bool wordStart = !IsLetterMarkOrNumber(pass.Before());
    const bool smallAfter = IsSmall(pass.After());
    // A capital written with two Latin letters or more: in capitals before a capital.
    if (const std::u32string_view mixed = TwoLetterCapital(c); !mixed.empty()) {
      if (smallAfter) {
        pass.Put(mixed);
      } else {
        std::u32string capitals(mixed);
        for (char32_t& l : capitals) l = l >= U'a' && l <= U'z' ? l - (U'a' - U'A') : l;
        pass.Put(capitals);
      }
      continue;
    }
    switch (c) {
      case U'Е':
        pass.Put(!wordStart ? U"E" : IsCapital(pass.After()) ? U"YE" : U"Ye");
        break;
      case U'е':
        pass.Put(wordStart ? U"ye" : U"e");
        break;
      case U'Ё': {
        const char32_t next = pass.After(pass.After() == kMiddleDot ? 2 : 1);
        pass.Put(!wordStart ? U"Ë" : IsCapital(next) ? U"YË" : IsSmall(next) ? U"Yë" : U"Ë");
        break;
      }
      case U'ё':
        pass.Put(wordStart ? U"yë" : U"ë");
        break;
      case U'Й':
        pass.Put(IsIn(pass.After(), beforeVowel) ? U"Y·" : U"Y");
        break;
      case U'й':
        pass.Put(IsIn(pass.After(), beforeVowel) ? U"y·" : U"y");
        break;
      case U'Т':
        if (pass.After() == U'С') pass.Put(U"T·S", 2);
        else if (pass.After() == U'с') pass.Put(U"T·s", 2);
        else pass.Put(U"T");
        break;
      case U'т':
        if (pass.After() == U'с') pass.Put(U"t·s", 2);
        else pass.Put(U"t");
        break;
      case U'Ш':
        if (pass.After() == U'Ч') pass.Put(U"SH·CH", 2);
        else if (pass.After() == U'ч') pass.Put(U"Sh·ch", 2);
        else pass.Put(smallAfter ? U"Sh" : U"SH");
        break;
      case U'ш':
        if (pass.After() == U'ч') pass.Put(U"sh·ch", 2);
        else pass.Put(U"sh");
        break;
      case U'Ы':
        pass.Put(IsIn(pass.After(), beforeVowel) ? U"Y·" : U"Y");
        break;
      case U'ы':
        pass.Put(IsIn(pass.After(), U"ауыэ") ? U"y·" : U"y");
        break;
      default:
        if (c >= U'а' && c <= U'я') {
          pass.Put(kRussianSmall[c - U'а']);
        } else if (c >= U'А' && c <= U'Я') {
          // The capitals not named above are one Latin letter, or a sign that has no case.
          const std::u32string_view small = kRussianSmall[c - U'А'];
          char32_t capital = small[0];
          if (capital >= U'a' && capital <= U'z') capital -= U'a' - U'A';
          pass.Put(std::u32string_view(&capital, 1));
        } else {
          pass.Put(std::u32string_view(&c, 1));  // Latin from the first pass
        }
    }
  }
}

// The Latin of the Ukrainian letters а to я by BGN/PCGN 2019 where no other letter decides
// it; empty for the rest (ь, ъ are not written).
constexpr std::u32string_view kUkrainianSmall[32] = {
    U"a", U"b", U"v", U"h", U"d", U"e", U"zh", U"z", U"y",  U"",     U"k", U"l", U"m", U"n", U"o", U"p",
    U"r", U"s", U"t", U"u", U"f", U"kh", U"ts", U"ch", U"sh", U"shch", U"",  U"",  U"",  U"",  U"",  U""};

// Ukrainian by BGN/PCGN 2019: є, ї, й, ю, я begin a word as ye, yi, y, yu, ya and are ie, i, i,
// iu, ia after a letter; зг is zgh.
void UkrainianPass(std::u32string_view in, std::u32string& out) {
  struct Iotated {
    char32_t small, capital;
    std::u32string_view first, after;  // at the start of a word, after a letter (small)
  };
  static constexpr Iotated kIotated[] = {
      {U'є', U'Є', U"ye", U"ie"}, {U'ї', U'Ї', U"yi", U"i"}, {U'й', U'Й', U"y", U"i"},
      {U'ю', U'Ю', U"yu", U"iu"}, {U'я', U'Я', U"ya", U"ia"},
  };
  for (Pass pass(in, out); pass.More();) {
    const char32_t c = pass.Here();
    const char32_t before = pass.Before();
    const bool afterLetter = before != kNone && (U_GET_GC_MASK(static_cast<UChar32>(before)) & (U_GC_L_MASK | U_GC_M_MASK)) != 0;
    const auto iotated = std::find_if(std::begin(kIotated), std::end(kIotated),
                                      [c](const Iotated& i) { return i.small == c || i.capital == c; });
    std::u32string_view small;
    if (iotated != std::end(kIotated)) {
      small = afterLetter ? iotated->after : iotated->first;
    } else if ((c == U'з' || c == U'З') && (pass.After() == U'г' || pass.After() == U'Г')) {
      out += c == U'з' ? U'z' : U'Z';
      pass.Put(pass.After() == U'г' ? U"gh" : U"Gh", 2);
      continue;
    } else if (c == U'ґ' || c == U'Ґ') {
      small = U"g";
    } else if (c == U'і' || c == U'І') {
      small = U"i";
    } else {
      small = kUkrainianSmall[c >= U'а' ? c - U'а' : c - U'А'];
    }
    if (IsCapital(c) && !small.empty()) {
      out += small[0] - (U'a' - U'A');
      pass.Put(small.substr(1));
    } else {
      pass.Put(small);
    }
  }
}

}  // namespace

bool CyrillicWordToDos(std::u32string_view word, bool ukrainianText, std::string& dos) {
  if (word.empty()) return false;
  const bool ukrainian = ukrainianText || std::any_of(word.begin(), word.end(), IsUkrainianOnly);
  if (!std::all_of(word.begin(), word.end(), ukrainian ? IsUkrainianLetter : IsRussianLetter)) return false;
  thread_local std::u32string first, latin;
  if (ukrainian) {
    UkrainianPass(word, latin);
  } else {
    RussianFirstPass(word, first);
    RussianSecondPass(first, latin);
  }
  // A word in capitals stays in capitals: ЩИ is SHCHI, not ShchI.
  const bool capitals = word.size() >= 2 && std::all_of(word.begin(), word.end(), IsCapital);
  dos.clear();
  for (const char32_t c : latin) {
    char byte;
    switch (c) {
      case kMiddleDot: continue;  // not needed by the reader of a DOS screen
      case U'ë': byte = 'e'; break;
      case U'Ë': byte = 'E'; break;
      case kPrime: byte = '\''; break;
      case kDoublePrime: byte = '"'; break;
      default: byte = static_cast<char>(c);
    }
    if (capitals && byte >= 'a' && byte <= 'z') byte = static_cast<char>(byte - ('a' - 'A'));
    dos += byte;
  }
  return true;
}

}  // namespace lumifold
