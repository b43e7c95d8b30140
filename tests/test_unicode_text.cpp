// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>
#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include <random>
#include <string>

#include "generate/cp437.h"
#include "generate/cyrillic_latin.h"
#include "generate/unicode_text.h"
#include "tests/test_support.h"

namespace lumifold {
namespace {

TEST(Cp437, TableAgreesWithTheCLibraryBothWays) {
  for (int byte = 0x80; byte <= 0xFF; ++byte) {
    SCOPED_TRACE(testing::Message() << "byte 0x" << std::hex << byte);
    const char32_t code = kCp437High[byte - 0x80];
    EXPECT_EQ(code, test::LibcCharacter("IBM437", static_cast<unsigned char>(byte)));
    EXPECT_EQ(Cp437ByteOf(code), byte);
    EXPECT_EQ(TranslateUnicode(code).Text(), std::string(1, static_cast<char>(byte)));
  }
  for (const char32_t code : {U'A', U'\u00A8', U'\u20AC', U'\u0080', U'\U0001F600'}) {
    EXPECT_FALSE(Cp437ByteOf(code).has_value()) << static_cast<unsigned>(code);
  }
}

std::string Utf8(char32_t code) {
  std::string out;
  icu::UnicodeString(static_cast<UChar32>(code)).toUTF8String(out);
  return out;
}

struct Rule {
  char32_t code;
  std::string dos;
};

// Rules 2 to 4, each with characters that only it answers.
TEST(TranslateUnicode, LookAlikesAndDecompositions) {
  const Rule rules[] = {
      // 2. the look-alikes
      {U'ı', "i"},
      {U'İ', "I"},
      {U'ł', "l"},
      {U'Ł', "L"},
      {U'ø', "o"},
      {U'Ø', "O"},
      {U'đ', "d"},
      {U'Đ', "D"},
      {U'ð', "d"},
      {U'þ', "th"},
      {U'Þ', "Th"},
      {U'ħ', "h"},
      {U'ŀ', "l"},
      {U'ß', "\xE1"},
      {U'‐', "-"},
      {U'‑', "-"},
      {U'‒', "-"},
      {U'–', "-"},
      {U'—', "-"},
      {U'′', "'"},
      {U'″', "\""},
      {U'‹', "<"},
      {U'›', ">"},
      {U'«', "\xAE"},
      {U'»', "\xAF"},
      {U'¦', "|"},
      {U'´', "'"},
      {U'¸', ","},
      {U'μ', "\xE6"},
      {U'●', "o"},
      {U'◦', "o"},
      {U'≠', "=/"},
      {U'⇒', "=>"},
      {U'⇐', "<="},
      {U'∑', "\xE4"},
      {U'€', "EUR"},
      {U'“', "\""},
      {U'…', "..."},
      {U'Œ', "OE"},
      {U'¯', "-"},
      {U'¨', " "},
      // box drawing: heavy to double, rounded, dashed and half lines to single
      {U'━', "\xCD"},
      {U'┃', "\xBA"},
      {U'┏', "\xC9"},
      {U'╋', "\xCE"},
      {U'┍', "\xD5"},
      {U'┞', "\xC7"},
      {U'╭', "\xDA"},
      {U'╯', "\xD9"},
      {U'┄', "\xC4"},
      {U'┇', "\xBA"},
      {U'╴', "\xC4"},
      {U'╻', "\xBA"},
      {U'╼', "\xCD"},
      {U'╱', "/"},
      // 3. the compatibility decomposition
      {U'ﬁ', "fi"},
      {U'⁴', "4"},
      {U'₂', "2"},
      {U'⅓', "1/3"},
      {U'№', "No"},
      {U'℃',
       "\xF8"
       "C"},
      {U'Ⅱ', "II"},
      {U'Ａ', "A"},
      {U'ｚ', "z"},
      {U'ǆ', "dz"},
      {U'㎒', "MHz"},
      {U'\u3000', " "},
      {U'ﬀ', "ff"},
      // 4. the canonical decomposition: its base letter, with what accents code page 437 shows
      {U'ά', "\xE0"},
      {U'ő', "o"},
      {U'ā', "a"},
      {U'Š', "S"},
      {U'ǖ', "\x81"},
      {U'ấ', "\x83"},
      {U'ệ', "\x88"},
      {U'Ǻ', "\x8F"},
      {U'\u212B', "\x8F"},
      {U'\u2126', "\xEA"},
      {U'ǿ', "o"},
  };
  for (const Rule& rule : rules) {
    SCOPED_TRACE("U+" + std::to_string(rule.code) + " " + Utf8(rule.code));
    const DosText text = TranslateUnicode(rule.code);
    EXPECT_EQ(text.Text(), rule.dos);
    EXPECT_FALSE(text.noDosLetter);
  }
}

TEST(TranslateUnicode, InvisibleCharactersLineEndsMarksAndTheRest) {
  // Format characters: nothing, and nothing to count.
  for (const char32_t code : {0x00AD, 0x200B, 0x200C, 0x200D, 0x2060, 0xFE0F, 0xFE00, 0x200E, 0x200F, 0x202A,
                              0x202E, 0x2066, 0xFEFF, 0xE0100}) {
    const DosText text = TranslateUnicode(code);
    EXPECT_EQ(text.Text(), "") << std::hex << static_cast<unsigned>(code);
    EXPECT_FALSE(text.noDosLetter);
    EXPECT_EQ(text.role, CharacterRole::Plain);
  }
  for (const char32_t code : {0x2028, 0x2029}) EXPECT_EQ(TranslateUnicode(code).Text(), "\n");
  // A C1 control is a Windows-1252 byte decoded as Latin-1: NEL is the ellipsis of byte 0x85.
  for (const auto& [code, dos] : {std::pair{U'\u0080', "EUR"}, {U'\u0085', "..."}, {U'\u0094', "\""}}) {
    EXPECT_EQ(TranslateUnicode(code).Text(), dos);
    EXPECT_FALSE(TranslateUnicode(code).noDosLetter);
  }
  for (const char32_t code : {0x0301, 0x0308, 0x20DD, 0x0947}) {
    const DosText text = TranslateUnicode(code);
    EXPECT_EQ(text.role, CharacterRole::Mark);
    EXPECT_EQ(text.Text(), "");
  }
  EXPECT_TRUE(TranslateUnicode(0x0301).composes);
  EXPECT_FALSE(TranslateUnicode(U'e').composes);
  // What only transliteration can answer is ? until then; Chinese characters are their syllable.
  // Symbols, private-use and unassigned characters go to no transliterator.
  for (const char32_t code : {U'Ж', U'β', U'ש', U'\U0001F600', U'\uE000', U'\u0081', U'\u0378'}) {
    const DosText text = TranslateUnicode(code);
    EXPECT_EQ(text.Text(), "?");
    EXPECT_TRUE(text.noDosLetter);
    const bool letter = code == U'Ж' || code == U'β' || code == U'ש';
    EXPECT_EQ(text.role, letter ? CharacterRole::Transliterated : CharacterRole::Plain)
        << std::hex << static_cast<unsigned>(code);
  }
  EXPECT_EQ(TranslateUnicode(U'中').Text(), "zhong");
  EXPECT_EQ(TranslateUnicode(U'中').role, CharacterRole::Syllable);
  EXPECT_EQ(TranslateUnicode(U'α').role, CharacterRole::ScriptLetter);
  EXPECT_EQ(TranslateUnicode(U'é').role, CharacterRole::Plain);
}

TEST(TranslateWord, OtherScriptsAsTheirReadersSpellThem) {
  const std::pair<std::u32string, std::string> words[] = {
      {U"Жук", "Zhuk"},
      {U"яма", "yama"},
      {U"λόγος", "logos"},
      {U"Καλημέρα", "Kalimera"},
      {U"находится", "nakhoditsya"},
      {U"ЩИ", "SHCHI"},
      {U"きゃ", "kya"},
      {U"한국어", "hangug-eo"},
      {U"नमस्ते", "namaste"},
      {U"Հայաստան", "Hayastan"},
      {U"ქართული", "kartuli"},
      {U"ᏣᎳᎩ", "tsalagi"},
      {U"ᐃᓄᒃᑎᑐᑦ ᓄᓇᕗᑦ", "inuktitut nunavut"},
      {U"བཀྲ་ཤིས་བདེ་ལེགས་", "bkra shis bde legs"},
      {U"ཟླ་བ་བཞི་པ་", "zla ba bzhi pa"},
      {U"ཟླ་༡༢", "zla 12"},
      {U"ມັງກອນ", "mangkon"},
      {U"ភ្នំពេញ", "phnompenh"},
      {U"ශ්රී ලංකා", "shrii lankaa"},
      {U"دۈشەنبە", "dushenbe"},
      {U"Лаҵара", "Latsara"},
  };
  for (const auto& [word, latin] : words) {
    const DosWord dos = TranslateWord(word);
    EXPECT_EQ(dos.text, latin);
    EXPECT_TRUE(dos.noDosLetter.empty());
  }
  const DosWord emoji = TranslateWord(U"\U0001F600x\U0001F600");
  EXPECT_EQ(emoji.text, "?x?");
  EXPECT_EQ(emoji.noDosLetter, (std::vector<std::uint32_t>{0, 2}));
}

// ICU as a second source: where the compatibility form is plain printable ASCII, that is the
// translation; where the canonical decomposition starts with an ASCII letter, the translation
// is that letter, or a code page 437 letter that starts with it (ǖ gives ü).
TEST(TranslateUnicode, AgreesWithIcusDecompositions) {
  UErrorCode error = U_ZERO_ERROR;
  const icu::Normalizer2* nfkc = icu::Normalizer2::getNFKCInstance(error);
  const icu::Normalizer2* nfd = icu::Normalizer2::getNFDInstance(error);
  ASSERT_TRUE(U_SUCCESS(error));
  const auto ascii = [](const icu::UnicodeString& s) {
    std::string out;
    for (int32_t i = 0; i < s.length(); ++i) {
      if (s[i] < 0x20 || s[i] > 0x7E) return std::string();
      out += static_cast<char>(s[i]);
    }
    return out;
  };
  int compatible = 0, canonical = 0;
  for (char32_t code = 0xA0; code < 0x30000; ++code) {
    if (code >= 0xD800 && code <= 0xDFFF) continue;
    const DosText text = TranslateUnicode(code);
    const icu::UnicodeString one(static_cast<UChar32>(code));
    const std::string folded = ascii(nfkc->normalize(one, error));
    if (!folded.empty() && !Cp437ByteOf(code)) {
      ++compatible;
      EXPECT_EQ(text.Text(), folded) << "U+" << std::hex << static_cast<unsigned>(code);
    }
    const icu::UnicodeString decomposed = nfd->normalize(one, error);
    const UChar32 base = decomposed.char32At(0);
    if (decomposed.length() > 1 && base < 0x80 && u_isalpha(base) && folded.empty()) {
      ++canonical;
      ASSERT_EQ(text.length, 1) << "U+" << std::hex << static_cast<unsigned>(code) << " " << Utf8(code);
      const auto byte = static_cast<unsigned char>(text.bytes[0]);
      const char32_t shown = byte < 0x80 ? byte : kCp437High[byte - 0x80];
      EXPECT_EQ(nfd->normalize(icu::UnicodeString(static_cast<UChar32>(shown)), error).char32At(0), base)
          << "U+" << std::hex << static_cast<unsigned>(code);
    }
  }
  EXPECT_GT(compatible, 1000);
  EXPECT_GT(canonical, 400);
}

std::string ToUtf8(const std::u32string& text) {
  std::string utf8;
  icu::UnicodeString::fromUTF32(reinterpret_cast<const UChar32*>(text.data()), static_cast<int32_t>(text.size()))
      .toUTF8String(utf8);
  return utf8;
}

// The table of Russian and Ukrainian words against the transliterator it stands in for: every
// word of one or two letters, then many made at random, in small letters, capitals and both,
// in a Russian text and a Ukrainian one. A word with a letter outside the table goes to the
// transliterator.
TEST(CyrillicWordToDos, GivesWhatTheTransliteratorGives) {
  const std::u32string russian = U"абвгдеёжзийклмнопрстуфхцчшщъыьэюяАБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ";
  const std::u32string ukrainian = U"абвгґдеєжзиіїйклмнопрстуфхцчшщьюяъАБВГҐДЕЄЖЗИІЇЙКЛМНОПРСТУФХЦЧШЩЬЮЯЪ";
  const auto expectSame = [](const std::u32string& word, bool ukrainianText) {
    TextLanguage language;
    language.ukrainian = ukrainianText;
    std::string dos;
    ASSERT_TRUE(CyrillicWordToDos(word, ukrainianText, dos)) << ToUtf8(word);
    ASSERT_EQ(dos, TranslateWord(word, language).text) << ToUtf8(word) << (ukrainianText ? " (uk)" : " (ru)");
  };
  std::mt19937 random(23);
  for (const bool ukrainianText : {false, true}) {
    const std::u32string& letters = ukrainianText ? ukrainian : russian;
    const std::size_t half = letters.size() / 2;  // the small letters, then the capitals
    for (const char32_t a : letters) {
      expectSame(std::u32string(1, a), ukrainianText);
      for (const char32_t b : letters) expectSame(std::u32string{a, b}, ukrainianText);
    }
    for (int i = 0; i < 30000; ++i) {
      std::u32string word(2 + random() % 9, U' ');
      const unsigned style = random() % 4;  // small, capitals, a capital first, any
      for (std::size_t j = 0; j < word.size(); ++j) {
        const bool capital = style == 1 || (style == 2 && j == 0) || (style == 3 && random() % 2);
        word[j] = letters[random() % half + (capital ? half : 0)];
      }
      expectSame(word, ukrainianText);
    }
  }
  std::string dos = "kept";
  EXPECT_FALSE(CyrillicWordToDos(U"ы\u0301", false, dos));  // a combining accent
  EXPECT_FALSE(CyrillicWordToDos(U"ўава", false, dos));       // Belarusian ў
  EXPECT_FALSE(CyrillicWordToDos(U"эхо", true, dos));          // no Ukrainian letter
  EXPECT_FALSE(CyrillicWordToDos(U"", false, dos));
  EXPECT_EQ(dos, "kept");
}

TEST(TranslateUnicode, NeverGivesAControlByteAndKeepsItsAnswers) {
  UnicodeTranslator translator;
  for (char32_t code = 0x80; code < 0x30000; ++code) {
    if (code >= 0xD800 && code <= 0xDFFF) continue;
    const DosText text = TranslateUnicode(code);
    for (const char c : text.Text()) {
      const auto byte = static_cast<unsigned char>(c);
      ASSERT_TRUE((byte >= 0x20 && byte != 0x7F) || (c == '\n' && text.length == 1))
          << "U+" << std::hex << static_cast<unsigned>(code);
    }
    const DosText& kept = translator(code);
    ASSERT_EQ(kept.Text(), text.Text());
    ASSERT_EQ(translator(code).noDosLetter, text.noDosLetter);
    ASSERT_EQ(kept.role, text.role);
  }
}

}  // namespace
}  // namespace lumifold
