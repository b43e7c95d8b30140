// SPDX-License-Identifier: MIT
// Long lines broken at their last space before the 80th column, as the DOS text reader gives
// them with LongLines::Wrapped, wherever the source's blocks end.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "generate/dos_text.h"
#include "generate/line_wrap.h"
#include "tests/test_support.h"

namespace lumifold {
namespace {

struct Read {
  std::string text;
  std::vector<std::uint32_t> marks;
  bool operator==(const Read&) const = default;
};

Read Wrapped(ByteSource& bytes) {
  DosTextReader reader(bytes, Encoding::Utf8, {}, LongLines::Wrapped);
  Read all;
  for (DosBlock block = reader.ReadBlock(); !block.text.empty(); block = reader.ReadBlock()) {
    for (const std::uint32_t mark : block.noDosLetter)
      all.marks.push_back(static_cast<std::uint32_t>(all.text.size() + mark));
    all.text += block.text;
  }
  return all;
}

std::string Words(int count, const std::string& word) {
  std::string text;
  for (int i = 0; i < count; ++i) text += (i > 0 ? " " : "") + word;
  return text;
}

TEST(LineWrapper, BreaksLongLinesAtTheirLastSpace) {
  const std::string w79(79, 'w'), w80(80, 'w'), w100(100, 'w');
  struct Case {
    const char* name;
    std::string text;
    std::string wrapped;
  };
  const Case cases[] = {
      {"short lines stay", "a b\r\nc", "a b\nc"},
      {"80 columns stay", Words(16, "abcd") + "e", Words(16, "abcd") + "e"},
      {"81 columns: the last space before it", Words(16, "abcd") + "ef", Words(15, "abcd") + "\nabcdef"},
      {"a space in the 80th column", w79 + " xy", w79 + "\nxy"},
      {"a word longer than the row is cut as DOS cuts it", w100 + " end", w100 + " end"},
      {"after a cut word, its next row breaks at a space", w80 + Words(20, "abcd"),
       w80 + Words(16, "abcd") + "\n" + Words(4, "abcd")},
      {"a space at the row's start breaks nothing", w80 + " " + std::string(80, 'x') + "y",
       w80 + " " + std::string(80, 'x') + "y"},
      {"tabs count to the next multiple of 8", "\t\t\t\t\t\t\t\t\tab cdefgh", "\t\t\t\t\t\t\t\t\tab\ncdefgh"},
      {"three rows", Words(40, "word"),
       Words(16, "word") + "\n" + Words(16, "word") + "\n" + Words(8, "word")},
      // Transliterated to pinyin, a Chinese line grows past the row.
      {"transliterated",
       std::string(30, ' ').replace(0, 30, "") + "\xE4\xB8\xAD\xE6\x96\x87" + std::string(" ") +
           Words(14, "abcde"),
       "zhong wen" + std::string(" ") + Words(11, "abcde") + "\n" + Words(3, "abcde")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TextSource whole(c.text);
    EXPECT_EQ(Wrapped(whole).text, c.wrapped);
    for (const std::size_t size : {1, 3, 7}) {
      test::ChoppedSource chopped(c.text, {size});
      EXPECT_EQ(Wrapped(chopped).text, c.wrapped) << "blocks of " << size;
    }
  }
}

TEST(LineWrapper, KeepsTheMarksOfCharactersWithNoDosLetter) {
  const std::string emoji = "\xF0\x9F\x98\x80";
  const std::string text = Words(15, "abcd") + " " + emoji + "efg " + emoji;
  TextSource source(text);
  const Read read = Wrapped(source);
  EXPECT_EQ(read.text, Words(15, "abcd") + " ?efg\n?");
  EXPECT_EQ(read.marks, (std::vector<std::uint32_t>{75, 80}));
}

}  // namespace
}  // namespace lumifold
