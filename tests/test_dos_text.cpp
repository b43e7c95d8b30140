// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>
#include <utf8proc.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "generate/dos_text.h"
#include "tests/test_support.h"

namespace lumifold {
namespace {

using test::ChoppedSource;

struct Read {
  std::string text;
  std::vector<std::uint32_t> marks;  // offsets of the ? of characters DOS has no letter for
  bool operator==(const Read&) const = default;
};

Read ReadAll(ByteSource& bytes, Encoding encoding = Encoding::Utf8) {
  DosTextReader reader(bytes, encoding);
  Read all;
  for (DosBlock block = reader.ReadBlock(); !block.text.empty(); block = reader.ReadBlock()) {
    EXPECT_EQ(block.text.find('\r'), std::string_view::npos);
    for (const std::uint32_t mark : block.noDosLetter) {
      EXPECT_EQ(block.text[mark], '?');
      all.marks.push_back(static_cast<std::uint32_t>(all.text.size() + mark));
    }
    all.text += block.text;
  }
  return all;
}

Read ReadAll(const std::string& text, Encoding encoding = Encoding::Utf8) {
  TextSource source(text);
  return ReadAll(source, encoding);
}

struct Case {
  const char* name;
  std::string text;
  std::string dos;
  std::vector<std::uint32_t> marks = {};
};

TEST(DosTextReader, CharactersAsAReaderSeesThem) {
  const Case cases[] = {
      {"accent composed with its letter", "cafe\u0301 E\u0301", "caf\x82 \x90"},
      {"two accents", "u\u0308\u0304 a\u0323\u0302", "\x81 \x83"},
      {"an accent nothing composes with", "q\u0303", "q"},
      {"a lone accent", "\u0301x\n\u0301y", "x\ny"},
      {"Russian", "Жук яма", "Zhuk yama"},
      {"capitals", "ЩИ да", "SHCHI da"},
      {"Ukrainian, where зг is zgh", "Згорнутої", "Zghornutoi"},
      {"Greek", "λόγος, λο\u0301γος", "logos, logos"},
      {"Greek letters DOS has, alone and in a word", "π r² αλφα", "\xE3 r\xFD alfa"},
      {"Chinese", "中文。", "zhong wen."},
      {"Japanese", "日本語のテキスト", "ri ben yunotekisuto"},
      {"invisible characters", "a\u200Bb\uFEFF\u2060c\u00AD\u200Dd", "abcd"},
      {"line separators; NEL is the ellipsis of Windows-1252", "a\u2028b\u2029c\u0085d", "a\nb\nc...d"},
      {"CR, CR LF and LF", "a\rb\r\nc\n\rd\r", "a\nb\nc\n\nd\n"},
      {"no letter anywhere", "\U0001F600 x\uE000", "? x?", {0, 3}},
      {"a Windows-1252 byte among UTF-8", "\xE4 \xC3\xA4 \x81", "\x84 \x84 ?", {4}},
      {"an accent after a Windows-1252 byte", "\xE9\u0301", "\x82"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Read read = ReadAll(c.text);
    EXPECT_EQ(read.text, c.dos);
    EXPECT_EQ(read.marks, c.marks);
  }
  // Read as Windows-1252, the same bytes are letters of their own.
  EXPECT_EQ(ReadAll("\xC3\xA4\x93\x81\r", Encoding::Cp1252), (Read{"Ao\"?\n", {3}}));
}

// A text that waits at every kind of block edge: a letter and its accent, CR and LF, words
// of other scripts, syllables, characters DOS lacks.
TEST(DosTextReader, TheSameTextWhereverTheBlocksEnd) {
  const std::string text =
      "cafe\u0301 na\u0308ive\r\nЖук яма\rλόγος 中文字 \U0001F600\r\r\n"
      "\xE9\xCC\x81 a\u2028b \u0301 ΑΘΗΝΑ αβγ\n\r";
  const Read whole = ReadAll(text);
  EXPECT_EQ(whole.text, "caf\x82 n\x84ive\nZhuk yama\nlogos zhong wen zi ?\n\n\x82 a\nb  ATHINA avg\n\n");
  for (const std::vector<std::size_t>& sizes :
       {std::vector<std::size_t>{1}, {2}, {3}, {5}, {7}, {1, 2, 3, 4, 5, 6, 7, 8}}) {
    SCOPED_TRACE(testing::Message() << "blocks of " << sizes[0]);
    ChoppedSource chopped(text, sizes);
    EXPECT_EQ(ReadAll(chopped), whole);
  }
  // Read as Windows-1252 too, a CR LF that a block's edge cuts is one line end.
  const std::string cp1252 = "a\r\nb\rc\r\r\n\x81\r";
  ChoppedSource bytewise(cp1252, {1});
  EXPECT_EQ(ReadAll(bytewise, Encoding::Cp1252), (Read{"a\nb\nc\n\n?\n", {7}}));
}

// utf8proc as a second source: a letter written decomposed reads as the letter itself.
TEST(DosTextReader, DecomposedLettersReadAsComposed) {
  int checked = 0;
  for (char32_t code = 0xC0; code < 0x2000; ++code) {
    utf8proc_uint8_t one[4];
    const auto length = utf8proc_encode_char(static_cast<utf8proc_int32_t>(code), one);
    const std::string composed(reinterpret_cast<const char*>(one), static_cast<std::size_t>(length));
    const std::unique_ptr<utf8proc_uint8_t, decltype(&std::free)> decomposed(
        utf8proc_NFD(reinterpret_cast<const utf8proc_uint8_t*>(composed.c_str())), &std::free);
    if (!decomposed || composed == reinterpret_cast<const char*>(decomposed.get())) continue;
    ++checked;
    EXPECT_EQ(ReadAll(reinterpret_cast<const char*>(decomposed.get())), ReadAll(composed))
        << "U+" << std::hex << static_cast<unsigned>(code);
  }
  EXPECT_GT(checked, 500);
}

TEST(DosTextReader, LongWordsAndLongOutput) {
  // Kana without a space, past the longest word; a block's last word longer than the room left.
  std::string kana, dos;
  for (int i = 0; i < 200; ++i) {
    kana += "\u30AB";  // カ
    dos += "ka";
  }
  EXPECT_EQ(ReadAll(kana), (Read{dos, {}}));
  const std::string text = std::string(kDosBlockSize - 3, 'x') + kana;
  EXPECT_EQ(ReadAll(text).text, std::string(kDosBlockSize - 3, 'x') + dos);
}

}  // namespace
}  // namespace lumifold
