// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "generate/source_reader.h"
#include "platform/files/code_pages.h"
#include "platform/files/text_file.h"
#include "tests/test_support.h"

namespace lumifold {
namespace {

using test::ChoppedSource;

// Characters written as a code-page-1252 byte (a number below 0x100) or U+ a code point.
using Characters = std::vector<std::string>;

// Formats a decoded character as kCases spells it, so 0xE9 read as a raw byte gives "E9", while
// the code point 0x20AC gives "U+20AC".
std::string Name(const Character& c) {
  char name[16];
  std::snprintf(name, sizeof name, c.unicode ? "U+%04X" : "%02X", static_cast<unsigned>(c.code));
  return name;
}

// Drains the reader until it hands back an empty block. Each block is decoded on its own, and the
// character's length moves the pointer forward. So the expected characters only come out if the
// reader never ends a block inside a multi-byte sequence.
Characters Read(ByteSource& bytes, Encoding encoding) {
  SourceReader reader(bytes, encoding);
  Characters out;
  for (std::string_view block = reader.ReadBlock(); !block.empty(); block = reader.ReadBlock()) {
    const auto* p = reinterpret_cast<const unsigned char*>(block.data());
    const auto* const end = p + block.size();
    while (p != end) {
      const Character c = NextCharacter(p, end, true);
      out.push_back(Name(c));
      p += c.length;
    }
  }
  return out;
}

// One input and the characters it must give when read as UTF-8.
struct Case {
  const char* name;
  std::string bytes;
  Characters characters;
};

// A byte that does not start a complete, valid sequence comes out as one raw byte, and decoding
// goes on at the next byte. For example, "\xE2\x82A" gives E2, 82, 41, and an overlong, surrogate
// or out-of-range form is split into its bytes.
const Case kCases[] = {
    {"two-byte letter",
     "a\xC3\xA9"
     "b",
     {"61", "U+00E9", "62"}},
    {"three bytes", "\xE2\x82\xAC", {"U+20AC"}},
    {"four bytes", "\xF0\x9F\x98\x80", {"U+1F600"}},
    {"the highest", "\xF4\x8F\xBF\xBF", {"U+10FFFF"}},
    {"byte-order mark",
     "\xEF\xBB\xBF"
     "a",
     {"U+FEFF", "61"}},
    {"lead byte at the end", "\xC3", {"C3"}},
    {"lead byte before ASCII", "\xC3(", {"C3", "28"}},
    {"cut three-byte sequence",
     "\xE2\x82"
     "A",
     {"E2", "82", "41"}},
    {"one continuation too many", "\xE2\x82\xAC\xAC", {"U+20AC", "AC"}},
    {"lone continuation", "\x80\xBF", {"80", "BF"}},
    {"overlong two bytes", "\xC0\xAF\xC1\xBF", {"C0", "AF", "C1", "BF"}},
    {"overlong three bytes", "\xE0\x80\xAF", {"E0", "80", "AF"}},
    {"overlong four bytes", "\xF0\x80\x80\xAF", {"F0", "80", "80", "AF"}},
    {"surrogate", "\xED\xA0\x80", {"ED", "A0", "80"}},
    {"above U+10FFFF", "\xF4\x90\x80\x80", {"F4", "90", "80", "80"}},
    {"no lead byte F5", "\xF5\x80\x80\x80", {"F5", "80", "80", "80"}},
    {"Windows-1252 word",
     "caf\xE9 \xE0 l'\xEEle",
     {"63", "61", "66", "E9", "20", "E0", "20", "6C", "27", "EE", "6C", "65"}},
    {"1252 pair that is UTF-8", "\xC3\xA9", {"U+00E9"}},
    {"lead byte then a new lead", "\xE2\xE2\x82\xAC", {"E2", "U+20AC"}},
};

// Each case must give the same characters however its bytes are split into blocks.
TEST(SourceReader, CharactersWhereverTheBlocksEnd) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    // One block larger than the input holds it whole.
    ChoppedSource whole(c.bytes, {c.bytes.size() + 1});
    EXPECT_EQ(Read(whole, Encoding::Utf8), c.characters);
    ChoppedSource bytewise(c.bytes, {1});
    EXPECT_EQ(Read(bytewise, Encoding::Utf8), c.characters) << "one byte a block";
    for (std::size_t cut = 1; cut < c.bytes.size(); ++cut) {
      // A first block of cut bytes, then the rest, so every split point inside a sequence is
      // tried.
      ChoppedSource two(c.bytes, {cut, c.bytes.size()});
      EXPECT_EQ(Read(two, Encoding::Utf8), c.characters) << "cut after byte " << cut;
    }
    // Read as code page 1252, every byte is a character of its own.
    Characters bytes;
    for (const char b : c.bytes) {
      const auto byte = static_cast<unsigned char>(b);
      // Bytes below 0x80 stay raw bytes of length 1. Higher bytes are expected as the code point
      // DecodeCp1252 gives, with length 2.
      bytes.push_back(byte < 0x80 ? Name({byte, false, 1}) : Name({DecodeCp1252(byte), true, 2}));
    }
    ChoppedSource cp1252(c.bytes, {2});
    EXPECT_EQ(Read(cp1252, Encoding::Cp1252), bytes);
  }
}

// Before runs from kBlock - 3 to kBlock. So the emoji crosses the file's 64 KiB block boundary
// after 3, 2 or 1 of its bytes, or starts exactly on it.
TEST(SourceReader, SequenceAcrossTheFilesReadBlocks) {
  test::TempFolder dir;
  constexpr std::size_t kBlock = 64 * 1024;  // the text file's read block
  for (std::size_t before = kBlock - 3; before <= kBlock; ++before) {
    SCOPED_TRACE(testing::Message() << before << " bytes before the sequence");
    test::WriteBytes(dir / "in", std::string(before, 'x') +
                                     "\xF0\x9F\x98\x80"
                                     "\xE2\x82\x1A\xAC");
    FileSource bytes;
    bytes.File().OpenRead(dir / "in");
    // Each 'x' filler byte is 0x78.
    Characters expected(before, "78");
    // A Ctrl-Z ends the file inside the euro sign: its first bytes are no character.
    expected.insert(expected.end(), {"U+1F600", "E2", "82"});
    EXPECT_EQ(Read(bytes, Encoding::Utf8), expected);
  }
}

}  // namespace
}  // namespace lumifold
