// SPDX-License-Identifier: MIT
#include "generate/transliteration.h"

#include <unicode/normalizer2.h>
#include <unicode/translit.h>
#include <unicode/unistr.h>
#include <unicode/uscript.h>

#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "generate/romanise_by_names.h"
#include "platform/files/kanji_reading.h"

namespace lumifold {
namespace {

icu::UnicodeString ToIcu(std::u32string_view text) {
  return icu::UnicodeString::fromUTF32(reinterpret_cast<const UChar32*>(text.data()),
                                       static_cast<int32_t>(text.size()));
}

std::u32string FromIcu(const icu::UnicodeString& text) {
  std::u32string out(static_cast<std::size_t>(text.countChar32()), U'\0');
  UErrorCode error = U_ZERO_ERROR;
  text.toUTF32(reinterpret_cast<UChar32*>(out.data()), static_cast<int32_t>(out.size()), error);
  return out;
}

const icu::Normalizer2* Nfc() {
  UErrorCode error = U_ZERO_ERROR;
  const icu::Normalizer2* nfc = icu::Normalizer2::getNFCInstance(error);
  return U_SUCCESS(error) ? nfc : nullptr;
}

// A transliterator made on first use and shared: making one takes tens of milliseconds. ICU
// does not promise that one may serve two threads at once, hence the lock.
class SharedTransliterator {
 public:
  // By ICU's id, or by rules of the program's own followed by ICU's ids.
  explicit SharedTransliterator(const char* id, const char16_t* rules = nullptr) : id_(id), rules_(rules) {}
  void Transliterate(icu::UnicodeString& text) {
    const std::lock_guard<std::mutex> hold(lock_);
    if (!made_) {
      made_ = true;
      UErrorCode error = U_ZERO_ERROR;
      if (rules_) {
        UParseError where;
        transliterator_.reset(
            icu::Transliterator::createFromRules(id_, rules_, UTRANS_FORWARD, where, error));
      } else {
        transliterator_.reset(icu::Transliterator::createInstance(id_, UTRANS_FORWARD, error));
      }
      if (U_FAILURE(error)) transliterator_.reset();
    }
    if (transliterator_) transliterator_->transliterate(text);
  }

 private:
  const char* id_;
  const char16_t* rules_;
  std::mutex lock_;
  bool made_ = false;
  std::unique_ptr<icu::Transliterator> transliterator_;
};

// Kana that ICU's Any-Latin marks with a ~ (ウィ is u~i): their Hepburn spellings. The ~ that
// ICU still writes before a small vowel it cannot join is dropped afterwards.
constexpr char16_t kKanaRules[] =
    u"[ウう][ィぃ] > wi ; [ウう][ェぇ] > we ; [ウう][ォぉ] > wo ; [ヴゔ][ァぁ] > va ; [ヴゔ][ィぃ] > vi ;"
    u"[ヴゔ][ェぇ] > ve ; [ヴゔ][ォぉ] > vo ; [ヴゔ] > vu ; [ジじ][ェぇ] > je ; [ツつ][ァぁ] > tsa ;"
    u"[ツつ][ィぃ] > tsi ; [ツつ][ェぇ] > tse ; [ツつ][ォぉ] > tso ; [トと][ゥぅ] > tu ; [ドど][ゥぅ] > du ;"
    u"[テて][ュゅ] > tyu ; [デで][ュゅ] > dyu ; [フふ][ュゅ] > fyu ; [クく][ァぁ] > kwa ; [クく][ィぃ] > kwi "
    u";"
    u"[クく][ェぇ] > kwe ; [クく][ォぉ] > kwo ; [グぐ][ァぁ] > gwa ; [イい][ェぇ] > ye ; [スす][ィぃ] > si ;"
    u"[ズず][ィぃ] > zi ;"
    u":: Any-Latin ; :: Latin-ASCII ;";

// Ukrainian by BGN/PCGN 2019 (the national system of 2010): є, ї, й, ю, я begin a word as ye,
// yi, y, yu, ya and are ie, i, i, iu, ia after a letter; зг is zgh; the soft sign is not written.
constexpr char16_t kUkrainianRules[] =
    u"$letter = [[:L:][:M:]] ;"
    u"$letter { є > ie ; є > ye ; $letter { Є > Ie ; Є > Ye ;"
    u"$letter { ї > i ; ї > yi ; $letter { Ї > I ; Ї > Yi ;"
    u"$letter { й > i ; й > y ; $letter { Й > I ; Й > Y ;"
    u"$letter { ю > iu ; ю > yu ; $letter { Ю > Iu ; Ю > Yu ;"
    u"$letter { я > ia ; я > ya ; $letter { Я > Ia ; Я > Ya ;"
    u"зг > zgh ; зГ > zGh ; Зг > Zgh ; ЗГ > ZGh ;"
    u"а > a ; б > b ; в > v ; г > h ; ґ > g ; д > d ; е > e ; ж > zh ; з > z ; и > y ; і > i ; к > k ;"
    u"л > l ; м > m ; н > n ; о > o ; п > p ; р > r ; с > s ; т > t ; у > u ; ф > f ; х > kh ; ц > ts ;"
    u"ч > ch ; ш > sh ; щ > shch ; ь > ; ъ > ;"
    u"А > A ; Б > B ; В > V ; Г > H ; Ґ > G ; Д > D ; Е > E ; Ж > Zh ; З > Z ; И > Y ; І > I ; К > K ;"
    u"Л > L ; М > M ; Н > N ; О > O ; П > P ; Р > R ; С > S ; Т > T ; У > U ; Ф > F ; Х > Kh ; Ц > Ts ;"
    u"Ч > Ch ; Ш > Sh ; Щ > Shch ; Ь > ; Ъ > ;"
    u":: Any-Latin ; :: Latin-ASCII ;";

// The scripts whose readers know a standard of their own first, Any-Latin for the rest.
// Cyrillic letters that Russian lacks go on to the Ukrainian, then the Kazakh standard; in a
// Ukrainian text every Cyrillic word is Ukrainian. Greek goes before Russian, whose middle dot
// it would read as its own ano teleia. Kana go before Any-Latin.
SharedTransliterator& TransliteratorFor(std::u32string_view word, const TextLanguage& language) {
  static SharedTransliterator general(
      "Greek-Latin/UNGEGN; Russian-Latin/BGN; Ukrainian-Latin/BGN; Kazakh-Latin/BGN; Armenian-Latin/BGN; "
      "Amharic-Latin/BGN; Any-Latin; Latin-ASCII");
  static SharedTransliterator kana("Lumifold-Kana", kKanaRules);
  static SharedTransliterator ukrainian("Lumifold-Ukrainian", kUkrainianRules);
  const bool cyrillic = !word.empty() && WordScript(word.front()) == USCRIPT_CYRILLIC;
  const bool ukrainianWord = word.find_first_of(U"ЄЇҐєїґ") != std::u32string_view::npos;
  if (cyrillic && (language.ukrainian || ukrainianWord)) return ukrainian;
  const int script = word.empty() ? 0 : WordScript(word.front());
  if (script == USCRIPT_HIRAGANA || script == USCRIPT_KATAKANA || script == USCRIPT_KATAKANA_OR_HIRAGANA)
    return kana;
  return general;
}

}  // namespace

std::u32string TransliterateToLatin(std::u32string_view text, const TextLanguage& language) {
  if (std::optional<std::u32string> latin = RomaniseByNames(text)) return *latin;
  icu::UnicodeString s = ToIcu(text);
  // Kanji in a Japanese text: their reading in kana, from MeCab where it is installed.
  if (language.japanese && !text.empty() && WordScript(text.front()) == USCRIPT_HAN) {
    std::string utf8;
    s.toUTF8String(utf8);
    std::optional<std::string> reading = KatakanaReading(utf8);
    // An iteration mark the dictionary does not know says the kanji before it again.
    if (reading && reading->find("\u3005") != std::string::npos) {
      icu::UnicodeString repeated = s;
      for (int32_t i = 1; i < repeated.length(); ++i) {
        if (repeated[i] == u'\u3005') repeated.setCharAt(i, repeated[i - 1]);
      }
      utf8.clear();
      repeated.toUTF8String(utf8);
      reading = KatakanaReading(utf8);
    }
    if (reading) {
      s = icu::UnicodeString::fromUTF8(*reading);
      TransliteratorFor(U"\u30A2", language).Transliterate(s);  // as katakana
      s.findAndReplace(u"~", u"");
      return FromIcu(s);
    }
  }
  TransliteratorFor(text, language).Transliterate(s);
  // BGN parts two letters with a middle dot where they could be read as one (t·s, not ts);
  // the reader of a DOS screen is better served without it.
  s.findAndReplace(u"\u00B7", u"");
  // ICU marks a kana it could not join with a ~: no reader needs it.
  s.findAndReplace(u"~", u"");
  std::u32string latin = FromIcu(s);
  for (std::size_t i = 0; i < latin.size(); ++i) {
    if (const std::u32string_view extra = ExtraLetter(latin[i]); !extra.empty()) {
      latin.replace(i, 1, extra);
      i += extra.size() - 1;
    }
  }
  return latin;
}

int WordScript(char32_t code) {
  UErrorCode error = U_ZERO_ERROR;
  const UScriptCode script = uscript_getScript(static_cast<UChar32>(code), &error);
  const bool any = script == USCRIPT_COMMON || script == USCRIPT_INHERITED || script == USCRIPT_UNKNOWN;
  return U_FAILURE(error) || any ? 0 : script;
}

std::u32string ComposeCanonically(std::u32string_view text) {
  const icu::Normalizer2* nfc = Nfc();
  if (!nfc) return std::u32string(text);
  UErrorCode error = U_ZERO_ERROR;
  const icu::UnicodeString composed = nfc->normalize(ToIcu(text), error);
  return U_SUCCESS(error) ? FromIcu(composed) : std::u32string(text);
}

bool StartsComposition(char32_t code) {
  const icu::Normalizer2* nfc = Nfc();
  return !nfc || nfc->hasBoundaryBefore(static_cast<UChar32>(code));
}

}  // namespace lumifold
