/*
 * Pins down how game text is split, parsed, checked, written and shown, from single functions up
 * to a headless game that reads its files from disk. Most tests walk a table of cases with EXPECT
 * checks, which let the later rows run after one fails and print the row at fault. Tests that
 * touch files work in a TempDir of their own, so they share nothing and can run in any order.
 */
#include "Fixture.h"
#include "platform/GameError.h"
#include "platform/TextFile.h"

#include <cerrno>
#include <filesystem>

// A line end closes a line instead of separating two, so "a\r\n" is one line with no empty one
// after it. CR LF counts as one end but LF CR as two: "a\n\r b" gives "a", an empty line and " b".
// Bytes outside ASCII pass through unchanged.
TEST(SplitLines, AllThreeLineEndsAndBlankLines) {
  struct Case {
    std::string text;
    std::vector<std::string> lines;
  } cases[] = {
      {"", {}},
      {"a", {"a"}},
      {"a\r\nb\nc\rd", {"a", "b", "c", "d"}},
      {"a\r\n", {"a"}},
      {"\r\n\r\n", {"", ""}},
      {"a\r\rb", {"a", "", "b"}},
      {"a\n\r b", {"a", "", " b"}},
      {std::string("\xe9t\xe9\n", 4), {std::string("\xe9t\xe9", 3)}},
  };
  for (const Case& c : cases) EXPECT_EQ(SplitLines(c.text), c.lines) << c.text;
}

// The rows on both sides of each limit show that a number out of range gives no value, neither
// wrapped nor clamped: 2147483647 is read, 2147483648 is not. Spaces are refused here, though
// ParseReal accepts them around a number.
TEST(ParseInt32, WholeDecimalsOnly) {
  struct Case {
    const char* text;
    std::optional<int32_t> value;
  } cases[] = {
      {"0", 0},          {"-1", -1},       {"+7", 7},
      {"2147483647", INT32_MAX},          {"-2147483648", INT32_MIN},
      {"2147483648", std::nullopt},       {"-2147483649", std::nullopt},
      {"99999999999999999999", std::nullopt},
      {"", std::nullopt}, {"-", std::nullopt}, {" 5", std::nullopt},
      {"5 ", std::nullopt}, {"1.5", std::nullopt}, {"0x10", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(ParseInt32(c.text), c.value) << c.text;
}

// One sign at most is accepted, and "nan" and "inf" are refused although they are valid
// floating-point spellings to the C library. The values can be compared exactly because the parsed
// text and the literal round to the same double.
TEST(ParseReal, DotDecimalsWithSpacesAround) {
  struct Case {
    const char* text;
    std::optional<double> value;
  } cases[] = {
      {"0.25", 0.25}, {" 0.5 ", 0.5}, {"1", 1.0}, {"-0.1", -0.1}, {".5", 0.5},
      {"", std::nullopt}, {"   ", std::nullopt}, {"0,25", std::nullopt},
      {"0.25x", std::nullopt}, {"nan", std::nullopt}, {"inf", std::nullopt},
      {"+0.5", 0.5}, {"+-0.5", std::nullopt}, {"-+0.5", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(ParseReal(c.text), c.value) << c.text;
}

TEST(LineReader, ReadsPastTheEndAsEmptyLinesAndNamesTheLineOfABadNumber) {
  LineReader in("txts/x.txt", {"12", "oops"});
  EXPECT_EQ(in.ReadInt(), 12);
  try {
    // This reads the second line, and the message counts lines from 1, hence ":2".
    in.ReadInt();
    FAIL() << "a bad number must fail";
  } catch (const GameError& e) {
    EXPECT_STREQ(e.what(), "txts/x.txt:2: expected a whole number: \"oops\"");
  }
  // The bad line counts as read although it threw, so the reader is now at its end.
  EXPECT_TRUE(in.AtEnd());
  EXPECT_EQ(in.ReadLine(), "");
}

TEST(LineReader, AMissingFileIsAnErrorNamingIt) {
  try {
    // Given a name alone, the reader opens the file itself, so the constructor is what throws.
    LineReader in("/nonexistent/vellmoor/file.txt");
    FAIL();
  } catch (const GameError& e) {
    EXPECT_NE(std::string(e.what()).find("/nonexistent/vellmoor/file.txt: cannot open"), std::string::npos);
  }
}

TEST(CheckDataName, RefusesNamesThatLeaveTheGameFolder) {
  // Two dots inside a longer name, as in "a..b", are harmless; what is refused is ".." as a whole
  // part of the path, even in "NewGame/..", which would not climb above the game folder.
  for (const char* good : {"MainMenu", "NewGame/Intro", "a..b", "Town"})
    EXPECT_NO_THROW(CheckDataName(good, "menu")) << good;
  for (const char* bad : {"/etc/passwd", "../secret", "a/../../b", "..", "NewGame/.."})
    EXPECT_THROW(CheckDataName(bad, "menu"), GameError) << bad;
}

TEST(WriteLinesAtomically, WritesCrLfAndKeepsTheOldFileWhenTheWriteFails) {
  TempDir dir;
  std::string path = dir.Path() + "/saves/slot.txt";
  // The folder is the caller's to make: a folder moved away is not made again.
  EXPECT_THROW(WriteLinesAtomically(path, {"a", "b"}), GameError);
  EXPECT_FALSE(dir.Exists("saves"));
  std::filesystem::create_directory(dir.Path() + "/saves");
  WriteLinesAtomically(path, {"a", "b"});
  EXPECT_EQ(dir.Read("saves/slot.txt"), "a\r\nb\r\n");
  // Skipping leaves the test at this point, but the checks above have already run and still count.
  if (!FullDisk::kPossible) GTEST_SKIP() << "this system cannot fill the disk for a test";
  {
    // The inner scope lifts the limit again before the folder is inspected.
    FullDisk full;
    EXPECT_THROW(WriteLinesAtomically(path, {"c"}), GameError);
  }
  // Opening the old file for writing would have emptied it even at a size limit of 0, so its
  // unchanged lines show that the new ones were not written straight over it.
  EXPECT_EQ(dir.Read("saves/slot.txt"), "a\r\nb\r\n");
  // One entry means that only slot.txt is left in the folder.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path() + "/saves"),
                          std::filesystem::directory_iterator()),
            1)
      << "the temporary file was left behind";
}

TEST(WriteFailureCause, NamesTheCausesAPlayerCanMend) {
  struct Case {
    int error;
    const char* cause;
  };
  // A vector, so that the quota row can be added where the system defines that error. ENOTDIR
  // stands for errors without a wording of the game's own, which show the system's text.
  std::vector<Case> cases = {
      {ENOSPC, "the disk is full"},
      {EROFS, "the folder is read-only"}, {EACCES, "the folder is read-only"},
      {ENOTDIR, "Not a directory"},
  };
#ifdef EDQUOT  // not every system has disk quotas (Windows has none)
  cases.push_back({EDQUOT, "the disk is full"});
#endif
  for (const Case& c : cases) EXPECT_EQ(WriteFailureCause(c.error), c.cause) << c.error;
}

TEST(ToDisplayUtf8, KeepsUtf8AndReadsOtherBytesAsLatin1) {
  EXPECT_EQ(ToDisplayUtf8("plain"), "plain");
  EXPECT_EQ(ToDisplayUtf8("caf\xc3\xa9"), "caf\xc3\xa9");
  // The lone byte E9 is no complete UTF-8 sequence, so it is read as U+00E9 and written in two
  // bytes, C3 A9.
  EXPECT_EQ(ToDisplayUtf8("caf\xe9"), "caf\xc3\xa9");
  EXPECT_EQ(ToDisplayUtf8("\xc3"), "\xc3\x83");
}

TEST(ToDisplayUtf8, BytesThatOnlyLookLikeUtf8AreLatin1) {
  // Sequences with the right shape that spell no character (a UTF-16 surrogate, a
  // character in more bytes than it needs, a code point past U+10FFFF) are not UTF-8.
  struct Case {
    const char* bytes;
    const char* shown;
  } cases[] = {
      {"\xed\x9f\xbf", "\xed\x9f\xbf"},                          // U+D7FF, the last before the surrogates
      {"\xed\xa0\x80", "\xc3\xad\xc2\xa0\xc2\x80"},              // a surrogate
      {"\xe0\x80\xaf", "\xc3\xa0\xc2\x80\xc2\xaf"},              // "/" in three bytes
      {"\xe0\xa0\x80", "\xe0\xa0\x80"},                          // U+0800, the first in three
      {"\xf0\x8f\xbf\xbf", "\xc3\xb0\xc2\x8f\xc2\xbf\xc2\xbf"},  // U+FFFF in four bytes
      {"\xf0\x90\x80\x80", "\xf0\x90\x80\x80"},                  // U+10000
      {"\xf4\x8f\xbf\xbf", "\xf4\x8f\xbf\xbf"},                  // U+10FFFF, the last
      {"\xf4\x90\x80\x80", "\xc3\xb4\xc2\x90\xc2\x80\xc2\x80"},  // past the last
  };
  // In a refused sequence every byte becomes a character of its own: ED A0 80 turns into C3 AD, C2
  // A0 and C2 80, six bytes for three.
  for (const Case& c : cases) EXPECT_EQ(ToDisplayUtf8(c.bytes), c.shown) << c.bytes;
}

// The mark is a separate literal before "0.1" and "b" because a hex escape swallows any hex digits
// that follow it.
TEST(ReadLines, AByteOrderMarkAtTheStartIsNoPartOfTheFirstLine) {
  struct Case {
    const char* why;
    std::string bytes;
    std::vector<std::string> lines;
  } cases[] = {
      {"a mark before the first line", "\xEF\xBB\xBF" "0.1\r\nNewGame\r\n", {"0.1", "NewGame"}},
      {"a file of the mark alone", "\xEF\xBB\xBF", {}},
      {"a mark elsewhere is text", "a\r\n\xEF\xBB\xBF" "b\r\n", {"a", "\xEF\xBB\xBF" "b"}},
      {"half a mark is text", "\xEF\xBB" "x", {"\xEF\xBB" "x"}},
  };
  TempDir dir;
  for (const Case& c : cases) {
    // Written raw because Write would add a line end to the rows that have none; each case
    // replaces the file of the one before.
    dir.WriteRaw("f.txt", c.bytes);
    EXPECT_EQ(ReadLines(dir.Path() + "/f.txt"), c.lines) << c.why;
  }
}

TEST(ReadLines, AMenuAndARequirementWrittenWithAByteOrderMarkWork) {
  TempDir dir;
  WriteMinimalMenus(dir);
  // Replaces the two-button menu just written with a single record. With the mark left on, its
  // first line would not parse as a number.
  dir.WriteRaw("txts/MainMenu.txt", "\xEF\xBB\xBF" "0.1\r\n0.1\r\n0.3\r\n0.2\r\nNewGame\r\n\r\n");
  dir.WriteRaw("txts/EndingReqr.txt", "\xEF\xBB\xBF" "READY\r\n");
  HeadlessGame game(dir.Path());
  game.form.FormCreate();
  EXPECT_EQ(game.form.BTarg, BTA{"NewGame"});
  game.form.SetTexts(ReadLines(dir.Path() + "/txts/EndingReqr.txt"), "txts/EndingReqr.txt");
  game.form.LAct = 0;
  // The flag is spelled as in the file without the mark, so the requirement holds only if the mark
  // was dropped.
  game.form.PEff = {"READY"};
  EXPECT_TRUE(game.form.prequisites());
}
