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

TEST(WrapForDisplay, CutsAtFixedPositionsWithAVisibleDash) {
  struct Case {
    size_t length;
    int width;
    std::vector<size_t> lineLengths;  // bytes before each "-" and then the rest
  } cases[] = {
      {0, 90, {0}},      {89, 90, {89}},       {90, 90, {89, 1}},
      {180, 90, {89, 86, 5}}, {79, 80, {79}}, {160, 80, {79, 76, 5}},
  };
  for (const Case& c : cases) {
    std::string text;
    for (size_t i = 0; i < c.length; ++i) text += static_cast<char>('a' + i % 26);
    Wrapped w = WrapForDisplay(text, c.width);
    EXPECT_EQ(w.Breaks, static_cast<int>(c.lineLengths.size()) - 1) << c.length;
    // Taking the inserted "-" CR LF out again gives the text back unchanged.
    std::string rebuilt;
    size_t from = 0;
    std::vector<size_t> got;
    for (size_t at; (at = w.Text.find("-\r\n", from)) != std::string::npos; from = at + 3) {
      got.push_back(at - from);
      rebuilt += w.Text.substr(from, at - from);
    }
    got.push_back(w.Text.size() - from);
    rebuilt += w.Text.substr(from);
    EXPECT_EQ(got, c.lineLengths) << c.length << "/" << c.width;
    EXPECT_EQ(rebuilt, text);
  }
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
