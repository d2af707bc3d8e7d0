// Error messages quote the offending line, but never so much of it that the message
// box becomes enormous, and never bytes that would cut the message short.
#include "platform/GameError.h"

#include <gtest/gtest.h>

#include <string>

TEST(DescribeAt, QuotesShortLinesWhole) {
  EXPECT_EQ(DescribeAt("dial/A.txt", 7, "expected a number", "x1"),
            "dial/A.txt:7: expected a number: \"x1\"");
}

TEST(DescribeAt, QuotesAtMostAbout120BytesOfALongLine) {
  const std::string line(100'000'000, 'z');  // a corrupt slot's one enormous line
  std::string message = DescribeAt("saves/SaveSlot1.txt", 2, "expected a whole number", line);
  EXPECT_EQ(message.rfind("saves/SaveSlot1.txt:2: expected a whole number: \"zzz", 0), 0u);
  EXPECT_LT(message.size(), 200u);
  EXPECT_EQ(message.substr(message.size() - 4), "\xE2\x80\xA6\"");  // "…" then the quote
}

TEST(QuoteForMessage, ShowsControlBytesAsEscapes) {
  struct Case {
    std::string text, quoted;
  } cases[] = {
      {std::string("a\0b", 3), "a\\x00b"},  // a NUL no longer ends the message
      {"tab\there", "tab\\there"},
      {"bell\x07", "bell\\x07"},
      {"del\x7f", "del\\x7F"},
      {"back\\slash", "back\\\\slash"},
      {"caf\xC3\xA9 and caf\xE9", "caf\xC3\xA9 and caf\xE9"},  // 8-bit text stays as it is
  };
  for (const Case& c : cases) EXPECT_EQ(QuoteForMessage(c.text), c.quoted) << c.quoted;
}

TEST(QuoteForMessage, CutsOnACharacterBoundary) {
  // 119 plain bytes, then "é" (two bytes) across the 120-byte cut: the cut comes
  // before the "é", not in the middle of it.
  std::string text = std::string(119, 'a') + "\xC3\xA9" + std::string(50, 'b');
  EXPECT_EQ(QuoteForMessage(text), std::string(119, 'a') + "\xE2\x80\xA6");
  // Exactly 120 bytes are quoted whole, without the mark.
  EXPECT_EQ(QuoteForMessage(std::string(120, 'c')), std::string(120, 'c'));
}

// The game joins the parts of its paths with "/" after a folder the system named with
// "\": a Windows path in a message is written with one separator to its end, and
// nothing after it (the line number, a quoted line) is touched.
TEST(PathsWithSeparator, WritesEachWindowsPathWithOneSeparator) {
  struct Case {
    const char* message;
    const char* expected;
  } cases[] = {
      {"C:\\Games\\Vellmoor\\data/saves/Quicksave.txt: cannot be read",
       "C:\\Games\\Vellmoor\\data\\saves\\Quicksave.txt: cannot be read"},
      {"Not saved: D:/My Games/Vellmoor\\data/saves/SaveSlot1.txt: the disk is full",
       "Not saved: D:\\My Games\\Vellmoor\\data\\saves\\SaveSlot1.txt: the disk is full"},
      {"C:\\data/dial/Inn.txt:3: expected a number: \"1/2\"", "C:\\data\\dial\\Inn.txt:3: expected a number: \"1/2\""},
      {"\\\\server\\share/story/txts/Town.txt:8: bad", "\\\\server\\share\\story\\txts\\Town.txt:8: bad"},
      {"dial/Chat/Hob.txt:4: a story's own name stays as the story writes it",
       "dial/Chat/Hob.txt:4: a story's own name stays as the story writes it"},
      {"one in three (1/3) said: yes", "one in three (1/3) said: yes"},
      {"first C:\\a/b.txt: then E:\\c/d.txt", "first C:\\a\\b.txt: then E:\\c\\d.txt"},
  };
  for (const Case& c : cases) EXPECT_EQ(PathsWithSeparator(c.message, '\\'), c.expected) << c.message;
}
