// The requirement notation and the pure pieces of the dialogue grammar: splitting at
// stars, conditions, effect entries, wrapping and the answer column.
#include "dialogue/Requirement.h"
#include "dialogue/Script.h"
#include "platform/GameError.h"

#include <gtest/gtest.h>

namespace {

struct Town {
  std::array<int32_t, 11> Attrib{};
  int32_t GameTime = 0;
  std::vector<std::string> DEff, PEff;
  RequirementWorld World() const { return {Attrib, GameTime, DEff, PEff}; }
};

bool Met(const std::string& line, const Town& t) { return RequirementMet(line, t.World(), {"req.txt", 7}); }

}  // namespace

TEST(SplitAtStars, EachStarStartsANewEntry) {
  struct Case {
    const char* line;
    std::vector<std::string> entries;
  } cases[] = {
      {"", {""}},
      {"a", {"a"}},
      {"a*b", {"a", "b"}},
      {"*a", {"", "a"}},
      {"a*", {"a", ""}},
      {"a**b", {"a", "", "b"}},
      {"*", {"", ""}},
  };
  for (const Case& c : cases) EXPECT_EQ(SplitAtStars(c.line), c.entries) << c.line;
}

TEST(Requirement, LeftToRightAndTheFirstComparisonDecides) {
  struct Case {
    const char* line;
    int attr3, attr4, time;
    std::vector<std::string> flags;
    bool met;
  } cases[] = {
      {"", 0, 0, 0, {}, true},
      {"3>5", 6, 0, 0, {}, true},
      {"3>5", 5, 0, 0, {}, false},
      {"3<5", 4, 0, 0, {}, true},
      {"3<5", 5, 0, 0, {}, false},
      {"%100", 0, 0, 100, {}, false},
      {"%100", 0, 0, 101, {}, true},
      {"%-1", 0, 0, 0, {}, true},
      {"repair", 0, 0, 0, {"repair"}, true},
      {"repair", 0, 0, 0, {"Repair"}, false},
      {"-repair", 0, 0, 0, {}, true},
      {"-repair", 0, 0, 0, {"repair", "repair"}, false},
      {"repair*3>5", 6, 0, 0, {"repair"}, true},
      {"repair*3>5", 6, 0, 0, {}, false},
      {"3>5*repair", 6, 0, 0, {}, true},       // the comparison decides alone
      {"3<5*4<5", 0, 9, 0, {}, true},          // only the first comparison counts
      {"3>5*4<5", 0, 0, 0, {}, false},
      {"-3>5", 9, 0, 0, {}, true},             // a negated comparison always passes
      {"-3>5*4<5", 9, 9, 0, {}, false},        // ... and the next one decides
      {"3=5", 5, 0, 0, {}, false},
      {"-3=5", 5, 0, 0, {}, true},
      {"3", 5, 0, 0, {}, false},
      {"10>5", 0, 0, 0, {}, false},            // Attrib[10] cannot be tested
      {"a*-b*c", 0, 0, 0, {"a", "c"}, true},
      {"a*-b*c", 0, 0, 0, {"a", "b", "c"}, false},
      {"-%5", 0, 0, 0, {"%5"}, true},          // "%5" is a time test, never a flag
      // empty conditions are not met, whatever stands around them
      {"a**b", 0, 0, 0, {"a", "b"}, false},
      {"*a", 0, 0, 0, {"a"}, false},
      {"a*", 0, 0, 0, {"a"}, false},
      {"-", 0, 0, 0, {}, false},
      {"*", 0, 0, 0, {}, false},
  };
  for (const Case& c : cases) {
    Town t;
    t.Attrib[3] = c.attr3;
    t.Attrib[4] = c.attr4;
    t.Attrib[1] = 100;  // what "10>5" really compares
    t.GameTime = c.time;
    t.PEff = c.flags;
    EXPECT_EQ(Met(c.line, t), c.met) << c.line;
  }
}

TEST(Requirement, DecisionAndStoryFlagsBothCount) {
  Town t;
  t.DEff = {"chosen"};
  t.PEff = {"kept"};
  EXPECT_TRUE(Met("chosen*kept", t));
  EXPECT_FALSE(Met("chosen*-kept", t));
}

TEST(Requirement, ABadNumberNamesTheFileLineAndTextButOnlyWhenExamined) {
  Town t;
  t.Attrib[3] = 9;
  t.PEff = {"a"};
  for (const char* bad : {"3>", "3<x", "%", "%1h", "-3>", "a*-%x"}) {
    try {
      Met(bad, t);
      ADD_FAILURE() << bad << " must fail";
    } catch (const GameError& e) {
      std::string what = e.what();
      EXPECT_EQ(what.rfind("req.txt:7: ", 0), 0u) << what;
      EXPECT_NE(what.find(std::string("\"") + bad + "\""), std::string::npos) << what;
    }
  }
  // Past the deciding comparison or a failed flag nothing more is read.
  EXPECT_TRUE(Met("3>5*4>oops", t));
  EXPECT_FALSE(Met("missing*3>oops", t));
}

TEST(EffectEntry, ChangesFlagsAndEntriesThatDoNothing) {
  struct Case {
    const char* entry;
    EffectEntry::Kind kind;
    int digit;
    bool subtract;
    std::optional<int32_t> amount;
  } cases[] = {
      {"2+1", EffectEntry::Change, 2, false, 1},
      {"4-10", EffectEntry::Change, 4, true, 10},
      {"1+-5", EffectEntry::Change, 1, false, -5},
      {"9--3", EffectEntry::Change, 9, true, -3},
      {"0+x", EffectEntry::Change, 0, false, std::nullopt},
      {"0+", EffectEntry::Change, 0, false, std::nullopt},
      {"10+5", EffectEntry::Skip, 0, false, std::nullopt},  // "1" then "0": nothing
      {"3", EffectEntry::Skip, 0, false, std::nullopt},
      {"3=4", EffectEntry::Skip, 0, false, std::nullopt},
      {"", EffectEntry::Skip, 0, false, std::nullopt},
      {"gate_repaired", EffectEntry::Flag, 0, false, std::nullopt},
      {"-flag", EffectEntry::Flag, 0, false, std::nullopt},
  };
  for (const Case& c : cases) {
    EffectEntry e = ReadEffectEntry(c.entry);
    EXPECT_EQ(e.What, c.kind) << c.entry;
    if (c.kind != EffectEntry::Change) continue;
    EXPECT_EQ(e.Digit, c.digit) << c.entry;
    EXPECT_EQ(e.Subtract, c.subtract) << c.entry;
    EXPECT_EQ(e.Amount, c.amount) << c.entry;
  }
  // Overflow wraps as 32-bit arithmetic instead of being undefined.
  EXPECT_EQ(ApplyChange(INT32_MAX, ReadEffectEntry("0+1")), INT32_MIN);
  EXPECT_EQ(ApplyChange(0, ReadEffectEntry("0--2147483648")), INT32_MIN);
}

// The display lines of a wrapped text: split at the CR LF the wrap inserted.
static std::vector<std::string> DisplayLines(const Wrapped& w) {
  std::vector<std::string> lines;
  size_t from = 0;
  for (size_t at; (at = w.Text.find("\r\n", from)) != std::string::npos; from = at + 2)
    lines.push_back(w.Text.substr(from, at - from));
  lines.push_back(w.Text.substr(from));
  return lines;
}

TEST(WrapForDisplay, BreaksBetweenWordsAndCountsCharacters) {
  const std::string a89(89, 'a'), e11 = [] {
    std::string s;
    for (int i = 0; i < 11; ++i) s += "\xC3\xA9";  // "é" in UTF-8
    return s;
  }();
  struct Case {
    const char* why;
    std::string text;
    int width;
    std::vector<std::string> lines;
  } cases[] = {
      {"empty", "", 10, {""}},
      {"a full line fits", a89, 90, {a89}},
      {"the last space that fits", "the cat sat on the mat", 10, {"the cat", "sat on", "the mat"}},
      {"nine characters fit at width ten", "abcd efgh", 10, {"abcd efgh"}},
      {"a space just past the room", "abcdefghi jk", 10, {"abcdefghi", "jk"}},
      {"a word longer than a line is cut", "abcdefghijklmnopqrst", 10,
       {"abcdefgh-", "ijklmnop-", "qrst"}},
      {"a short word keeps its line", "ab abcdefghijkl", 10, {"ab", "abcdefgh-", "ijkl"}},
      {"UTF-8 letters on the cut", e11, 10,
       {e11.substr(0, 16) + "-", e11.substr(16)}},
      {"UTF-8 letters count once", "caf\xC3\xA9 caf\xC3\xA9 caf\xC3\xA9", 10,
       {"caf\xC3\xA9 caf\xC3\xA9", "caf\xC3\xA9"}},
      {"Latin-1 bytes count once", "caf\xE9 caf\xE9 caf\xE9", 10, {"caf\xE9 caf\xE9", "caf\xE9"}},
      {"the text's own breaks start afresh", "abcdefgh\nabcdefgh", 10, {"abcdefgh\nabcdefgh"}},
      {"a word is never split when it fits",
       "The guards say the miller's cart went over the bridge and came back empty, twice, "
       "overnight.",
       90,
       {"The guards say the miller's cart went over the bridge and came back empty, twice,",
        "overnight."}},
  };
  for (const Case& c : cases) {
    Wrapped w = WrapForDisplay(c.text, c.width);
    EXPECT_EQ(DisplayLines(w), c.lines) << c.why;
    EXPECT_EQ(w.Breaks, static_cast<int>(c.lines.size()) - 1) << c.why;
  }
}

TEST(WrapForDisplay, AMultiMegabyteLineWrapsInOnePass) {
  // 15 words of five letters and their spaces fill 89 characters: one display line.
  const int lines = 60000;
  std::string words;
  for (int i = 0; i < 15 * lines; ++i) words += "abcde ";
  words.pop_back();
  Wrapped w = WrapForDisplay(words, kSpokenWidth);
  EXPECT_EQ(w.Breaks, lines - 1);
  EXPECT_EQ(w.Text.size(), words.size() + static_cast<size_t>(lines - 1));  // each " " became CR LF
  EXPECT_EQ(w.Text.substr(0, 91), words.substr(0, 89) + "\r\n");

  // One word of four million letters: 88 of them and a "-" on each line.
  std::string word(4'000'000, 'x');
  Wrapped cut = WrapForDisplay(word, kSpokenWidth);
  EXPECT_EQ(cut.Breaks, static_cast<int>((word.size() + 87) / 88) - 1);
}

TEST(PlaceAnswer, AColumnOfUnitsOfAThirteenthOfTheHeight) {
  const int W = 1920, H = 1080;  // u = 83
  AnswerBox first = PlaceAnswer(W, H, 1, 0, 2);
  EXPECT_DOUBLE_EQ(first.Left, 96.0 / 1920);
  EXPECT_NEAR(first.Right, 1 / 1.7, 1e-12);
  EXPECT_NEAR(first.Top, 4 * 83.0 / 1080, 1e-12);
  EXPECT_NEAR(first.Bottom, (4.7 + 1.4) * 83.0 / 1080, 1e-12);
  // The next answer starts 0.3 units below, after the two extra lines of the first.
  AnswerBox second = PlaceAnswer(W, H, 2, 2, 0);
  EXPECT_NEAR(second.Top, (5 + 1.4) * 83.0 / 1080, 1e-12);
  EXPECT_NEAR(second.Top - first.Bottom, 0.3 * 83.0 / 1080, 1e-12);
}

TEST(OutlineDialogue, FollowsTheGrammarAndNamesWhereItBreaks) {
  // The illustrated file: two blocks (the first with two answers), then a closing
  // section with an unconditional line and one conditional pair.
  std::vector<std::string> good = {"", "Captain", "Broken gate.", "", "Repair.", "repair",
                                   "3>20", "Tax.", "tax*angry", "%%", "angry", "Captain",
                                   "Angry.", "%%", "==", "2+1", "repair", "4-10*gate", "=="};
  DialogueOutline o = OutlineDialogue(good);
  EXPECT_TRUE(o.Problems.empty());
  ASSERT_EQ(o.Blocks.size(), 2u);
  ASSERT_EQ(o.Blocks[0].Answers.size(), 2u);
  EXPECT_EQ(o.Blocks[0].Answers[1].Decision, 8);
  EXPECT_EQ(o.Blocks[1].End, 13);
  ASSERT_TRUE(o.Closing);
  ASSERT_EQ(o.Closing->Effects.size(), 2u);
  EXPECT_EQ(o.Closing->Effects[1].Requirement, 16);
  EXPECT_EQ(o.Closing->End, 18);

  struct Case {
    std::vector<std::string> lines;
    int problemLine;
  } broken[] = {
      {{"", "A", "text", "", "answer"}, 5},               // ends inside an answer
      {{"", "A", "text"}, 3},                             // a block without "%%"
      {{"", "A"}, 2},                                     // ends before the text
      {{"", "A", "text", "%%"}, 4},                       // no closing section
      {{"==", "1+1"}, 2},                                 // no final "=="
      {{"==", "1+1", "flag"}, 3},                         // a requirement without effect
      {{"==", "", "flag", "=="}, 2},                      // the "==" read as an effect
      {{"", "%%", "text", "%%", "=="}, 0},                // skipped and shown differ
  };
  for (const Case& c : broken) {
    DialogueOutline b = OutlineDialogue(c.lines);
    ASSERT_FALSE(b.Problems.empty()) << c.lines.size();
    EXPECT_EQ(b.Problems.front().Line, c.problemLine) << b.Problems.front().What;
  }
  EXPECT_TRUE(OutlineDialogue({}).Problems.empty());  // an empty file simply ends
  EXPECT_TRUE(OutlineDialogue({"==", "=="}).Problems.empty());
}

// The story's clock conditions: tests like flags that must all hold, read only when the
// story switches them on.
TEST(Requirement, ClockConditionsMustAllHoldAndLeaveTheClassicRuleAlone) {
  struct Case {
    const char* line;
    int32_t time;
    bool clock;
    std::vector<std::string> flags;
    bool met;
  } cases[] = {
      {"@hour>5*@hour<12", 7 * 60, true, {}, true},
      {"@hour>5*@hour<12", 12 * 60, true, {}, false},      // both are read: not the first alone
      {"@hour>5*@hour<12", 5 * 60 + 59, true, {}, false},
      {"@hour>5*@hour<12", 1440 + 8 * 60, true, {}, true},  // every day
      {"@night", 2 * 60 + 30, true, {}, true},
      {"@night", 20 * 60, true, {}, true},
      {"@night", 6 * 60, true, {}, false},
      {"-@night", 12 * 60, true, {}, true},
      {"-@night", 2 * 60, true, {}, false},
      {"@day<2", 1439, true, {}, true},
      {"@day<2", 1440, true, {}, false},
      {"@day>3", 3 * 1440, true, {}, true},
      {"-@hour<6*Met", 8 * 60, true, {"Met"}, true},
      {"-@hour<6*Met", 8 * 60, true, {}, false},
      {"@hour>20*3>5", 8 * 60, true, {}, false},            // a clock test fails the line
      {"3>5*@hour>20", 8 * 60, true, {}, true},             // the comparison still decides alone
      {"@hour>5", 8 * 60, false, {}, false},                // without the switch: a flag
      {"@hour>5", 8 * 60, false, {"@hour>5"}, true},
      {"@hours>5", 8 * 60, true, {"@hours>5"}, true},       // not a clock word: a flag
  };
  for (const Case& c : cases) {
    std::array<int32_t, 11> attrib{};
    attrib[3] = 6;
    std::vector<std::string> none;
    RequirementWorld world{attrib, c.time, none, c.flags, c.clock};
    EXPECT_EQ(RequirementMet(c.line, world, {"req.txt", 7}), c.met) << c.line << " at " << c.time;
    EXPECT_EQ(WhyNotMet(c.line, world).empty(), c.met) << c.line;
  }
}

TEST(Requirement, AClockComparisonWithoutItsNumberNamesTheLine) {
  std::array<int32_t, 11> attrib{};
  std::vector<std::string> none;
  RequirementWorld world{attrib, 600, none, none, true};
  try {
    RequirementMet("@hour>", world, {"dial/Events/Wolves.txt", 4});
    FAIL() << "no error";
  } catch (const GameError& e) {
    EXPECT_NE(std::string(e.what()).find("dial/Events/Wolves.txt:4"), std::string::npos) << e.what();
  }
  EXPECT_EQ(WhyNotMet("@hour<5", world), "@hour<5 fails: the hour is 10");
}

// With the story's "alternatives" switch a line holds when any of its "|" parts holds,
// each read as a whole line ("*" binds first); without it "|" belongs to a flag's name.
TEST(Requirement, AlternativesHoldWhenAnyHoldsAndOnlyWithTheSwitch) {
  const struct {
    const char* line;
    std::vector<std::string> flags;
    bool on, met;
    const char* why;  // with the switch on: why not, "" when met
  } cases[] = {
      {"GrainShared|GrainHoarded", {"GrainHoarded"}, true, true, ""},
      {"GrainShared|GrainHoarded", {}, true, false,
       "no alternative holds: GrainShared: GrainShared is not set; GrainHoarded: GrainHoarded is not set"},
      {"Met*3>20|Bell", {"Met"}, true, false, "no alternative holds: Met*3>20: 3>20 fails: attribute 3 is 6; Bell: Bell is not set"},
      {"Met*3>5|Bell", {"Met"}, true, true, ""},
      {"Met*3>20|Bell", {"Bell"}, true, true, ""},
      {"-Met|Bell", {"Met"}, true, false, "no alternative holds: -Met: Met is set; Bell: Bell is not set"},
      {"Bell|", {}, true, false, "no alternative holds: Bell: Bell is not set; \"\": an empty alternative never holds"},
      {"Bell|", {"Bell"}, true, true, ""},
      {"A|B", {"A|B"}, false, true, ""},  // without the switch: one flag named "A|B"
      {"A|B", {"A"}, false, false, ""},
  };
  for (const auto& c : cases) {
    std::array<int32_t, 11> attrib{};
    attrib[3] = 6;
    std::vector<std::string> none;
    RequirementWorld world{attrib, 0, none, c.flags, false, c.on};
    EXPECT_EQ(RequirementMet(c.line, world, {"req.txt", 7}), c.met) << c.line;
    if (c.on) {
      EXPECT_EQ(WhyNotMet(c.line, world), c.why) << c.line;
    }
  }
}
