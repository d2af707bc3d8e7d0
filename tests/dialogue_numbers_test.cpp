// A story with dialogue-numbers=on writes the town's numbers into its dialogues'
// words, as the action texts do; without it the braces show as written.
#include "TownFixture.h"

#include "state/StorySettings.h"

namespace {

class DialogueNumbers : public ::testing::Test {
protected:
  void SetUp() override {
    WriteTownData(dir);
    WriteOpeningLists(dir, "Open");
    dir.Write("dial/Count.txt", {"", "Smith", "{coins} coins and {guards} guards on day {day}; {nothing} else.", "",
                                 "Hire {supported}?", "", "%%", "==", "=="});
  }
  void Play(bool on) {
    if (on) dir.Write("txts/Story.txt", {"dialogue-numbers=on"});
    f.FormCreate();
    f.Warp({"Count", {}, {{0, 37}}, 3 * 1440 + 60, std::nullopt});
  }
  TempDir dir;
  HeadlessGame game{dir.Path()};
  TForm1& f = game.form;
};

TEST_F(DialogueNumbers, TheSpokenLineAndTheAnswersShowTheTownsNumbers) {
  Play(true);
  EXPECT_EQ(f.LineSaid, "37 coins and 6 guards on day 4; {nothing} else.");
  ASSERT_EQ(f.Resp.size(), 1u);
  EXPECT_EQ(f.Resp[0], "Hire 5?");  // (10 + 20 + 70) / 20 heads a guard
}

TEST_F(DialogueNumbers, WithoutTheSwitchTheBracesShowAsWritten) {
  Play(false);
  EXPECT_EQ(f.LineSaid, "{coins} coins and {guards} guards on day {day}; {nothing} else.");
}

}  // namespace
