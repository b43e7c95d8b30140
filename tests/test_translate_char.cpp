// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <string>

#include "generate/translate_char.h"
#include "platform/files/code_pages.h"
#include "tests/test_support.h"

namespace lumifold {
namespace {

struct Row {
  unsigned char in;
  unsigned char out;
};

// Small letters get their DOS codes; capitals become the plain letter even where the
// DOS set has the accented capital (0xC7, 0xC9, 0xDC).
constexpr Row kTable[] = {
    {0xE0, 0x85}, {0xE2, 0x83}, {0xE7, 0x87}, {0xE9, 0x82}, {0xE8, 0x8A}, {0xEA, 0x88}, {0xEB, 0x89},
    {0xEE, 0x8C}, {0xEF, 0x8B}, {0xFB, 0x96}, {0xFC, 0x81}, {0xF9, 0x97}, {0xA8, 0x20}, {0xC0, 'A'},
    {0xC2, 'A'},  {0xC7, 'C'},  {0xC9, 'E'},  {0xC8, 'E'},  {0xCB, 'E'},  {0xCA, 'E'},  {0xCE, 'I'},
    {0xCF, 'I'},  {0xDB, 'U'},  {0xDC, 'U'},  {0xD9, 'U'},
};

std::string Byte(unsigned char b) { return std::string(1, static_cast<char>(b)); }

// A build reads Windows-1252 as Unicode: the Unicode rules give every row of the table,
// except that Ç, É and Ü keep the accents code page 437 has for them.
TEST(TranslateChar, TranslatesEveryRowOfTheTable) {
  for (const Row& row : kTable) {
    SCOPED_TRACE(testing::Message() << "input 0x" << std::hex << int(row.in));
    EXPECT_EQ(TranslateChar(Byte(row.in)), Byte(row.out));
    const unsigned char built = row.in == 0xC7   ? 0x80
                                : row.in == 0xC9 ? 0x90
                                : row.in == 0xDC ? 0x9A
                                                 : row.out;
    EXPECT_EQ(Cp1252DosTable()[row.in].Text(), Byte(built));
  }
}

TEST(TranslateChar, EveryOtherBytePassesUnchanged) {
  for (int b = 0; b < 256; ++b) {
    bool keyed = false;
    for (const Row& row : kTable) keyed = keyed || row.in == b;
    if (keyed) continue;
    SCOPED_TRACE(testing::Message() << "input 0x" << std::hex << b);
    EXPECT_EQ(TranslateChar(Byte(static_cast<unsigned char>(b))), Byte(static_cast<unsigned char>(b)));
  }
}

TEST(TranslateChar, OutputIsAFixedPoint) {
  for (int b = 0; b < 256; ++b) {
    const std::string once = TranslateChar(Byte(static_cast<unsigned char>(b)));
    EXPECT_EQ(TranslateChar(once), once) << "input " << b;
  }
}

TEST(TranslateChar, StringsOfOtherLengthsComeBackUnchanged) {
  for (const std::string& s :
       {std::string(), std::string("\xE9\xE0"), std::string("\xE9 "), std::string("ab")}) {
    EXPECT_EQ(TranslateChar(s), s);
  }
}

TEST(Cp1252, CharactersAgreeWithTheCLibrary) {
  for (int b = 0x80; b <= 0xFF; ++b) {
    const auto byte = static_cast<unsigned char>(b);
    EXPECT_EQ(DecodeCp1252(byte, Cp1252Undefined::None), test::LibcCharacter("CP1252", byte)) << "byte 0x" << std::hex << b;
  }
}

// A Windows-1252 byte is its character, translated as a UTF-8 one would be; only the five
// bytes that stand for nothing show as ?.
TEST(Cp1252, EveryOtherByteIsItsWindows1252Character) {
  const std::array<DosText, 256>& table = Cp1252DosTable();
  for (int b = 0; b < 0x80; ++b) EXPECT_EQ(table[b].Text(), Byte(static_cast<unsigned char>(b)));
  for (int b = 0x80; b <= 0xFF; ++b) {
    SCOPED_TRACE(testing::Message() << "byte 0x" << std::hex << b);
    const char32_t character = DecodeCp1252(static_cast<unsigned char>(b), Cp1252Undefined::None);
    EXPECT_EQ(table[b].noDosLetter, character == 0);
    if (character == 0) {
      EXPECT_EQ(table[b].Text(), "?");
    } else {
      EXPECT_EQ(table[b].Text(), TranslateUnicode(character).Text());
    }
  }
  struct Example {
    unsigned char byte;
    std::string dos;
  };
  const Example examples[] = {
      {0xE4, "\x84"}, {0xDF, "\xE1"}, {0xF1, "\xA4"}, {0xF6, "\x94"}, {0xE5, "\x86"}, {0x80, "EUR"},
      {0x93, "\""},   {0x94, "\""},   {0x85, "..."},  {0x8A, "S"},    {0x9C, "oe"},   {0xC9, "\x90"},
      {0xE9, "\x82"}, {0xA8, " "},    {0xD8, "O"},    {0xAF, "-"},    {0xB4, "'"},    {0x81, "?"},
  };
  for (const Example& e : examples) {
    EXPECT_EQ(table[e.byte].Text(), e.dos) << "byte 0x" << std::hex << int(e.byte);
  }
}

}  // namespace
}  // namespace lumifold
