// A story's endings: the list that names them, the one the town comes to, the journal's
// last word on it and the count of endings seen that the main menu shows.
#include "Fixture.h"
#include "TownFixture.h"
#include "dialogue/Endings.h"
#include "overlay/JournalPanel.h"
#include "overlay/MenuPlates.h"
#include "platform/GameError.h"

namespace {

TEST(EndingList, ReadsThreeLinesAnEndingAndSaysWhereARecordIsWrong) {
  struct Case {
    std::vector<std::string> lines;
    std::vector<std::string> names;
    int problemLine;  // 0: none
  } cases[] = {
      {{"Rich", "Ends/Rich", "The town thrives", "", "Ending", "The town holds on"}, {"The town thrives", "The town holds on"}, 0},
      {{"", "Ending", "Sole", "", ""}, {"Sole"}, 0},  // blank lines after the last record
      {{"", "Ending", "Sole", "Rich"}, {"Sole"}, 4},  // cut short
      {{"", "", "Nameless dialogue"}, {}, 2},
      {{"", "Ending", ""}, {}, 3},
      {{"", "Ending", "Twice", "Rich", "Ends/Rich", "Twice"}, {"Twice"}, 6},
  };
  for (const Case& c : cases) {
    std::vector<EndingProblem> problems;
    std::vector<std::string> names;
    for (const EndingRecord& e : ReadEndingList(c.lines, problems)) names.push_back(e.Name);
    EXPECT_EQ(names, c.names) << c.lines.size();
    EXPECT_EQ(problems.empty() ? 0 : problems.front().Line, c.problemLine) << c.lines.size();
  }
}

// The town's ending is due after its first day; with the list, a flag chooses between
// two endings, and the last comes when no other holds.
class StoryEndingsTest : public ::testing::Test {
protected:
  void SetUp() override {
    WriteTownData(dir);
    dir.Write("txts/EndingReqr.txt", {"-ENDED*%1441"});
    dir.Write("dial/Ends/Feast.txt", OneLineDialogue("Smith", "The whole town feasts.", "ENDED"));
    dir.Write("txts/Story.txt", {"journal=on"});
    dir.Picture("images/MenuPlate.png", 200, 180, 140);
    f.FormCreate();
    ShowTownOnDayOne(f);
    f.GameTime = 1441;
  }
  void List() {
    dir.Write("txts/Endings.txt", {"FEAST", "Ends/Feast", "The town feasts", "", "Ending", "The town endures"});
  }
  // One minute in the town that rolls no event: the ending starts in it.
  void TickToTheEnding() {
    game.random.Push(0);
    f.Timer1Timer();
    ASSERT_EQ(f.GameState, StateDialogue);
    ASSERT_EQ(f.ReturnState, StateCredits);
  }
  std::string LastJournalRow() { return JournalPageRows(f, 0).back().Text; }
  std::vector<std::string> NewGamePlate() {
    f.CurrentMenu = "MainMenu";
    return PlateLines(f, "NewGame");
  }
  TempDir dir;
  HeadlessGame game{dir.Path()};
  TForm1& f = game.form;
};

TEST_F(StoryEndingsTest, AStoryWithoutTheListPlaysItsOneEndingAndShowsNothingNew) {
  EXPECT_TRUE(NewGamePlate().empty());
  ShowTownOnDayOne(f);
  f.GameTime = 1441;
  TickToTheEnding();
  EXPECT_EQ(f.TextsSource, f.DataPath("dial/Ending.txt"));
  EXPECT_EQ(LastJournalRow().find("The ending reached"), std::string::npos);
  EXPECT_EQ(EndingsSeenIn(f).Of, 0);
  EXPECT_TRUE(NewGamePlate().empty());
}

TEST_F(StoryEndingsTest, TheFirstEndingThatHoldsIsPlayedNamedInTheJournalAndCountedAsSeen) {
  List();
  EXPECT_EQ(NewGamePlate(), std::vector<std::string>{"Endings seen: 0 of 2"});
  ShowTownOnDayOne(f);
  f.GameTime = 1441;
  f.PEff.push_back("FEAST");
  TickToTheEnding();
  EXPECT_EQ(f.TextsSource, f.DataPath("dial/Ends/Feast.txt"));
  EXPECT_EQ(LastJournalRow(), "The ending reached: The town feasts");
  EXPECT_EQ(EndingsSeenIn(f).Seen, 1);

  // Another game, without the flag: the last ending, and a second seen; the first
  // ending seen again counts once.
  ShowTownOnDayOne(f);
  f.PEff.clear();
  f.GameTime = 1441;
  TickToTheEnding();
  EXPECT_EQ(f.TextsSource, f.DataPath("dial/Ending.txt"));
  EXPECT_EQ(LastJournalRow(), "The ending reached: The town endures");
  ShowTownOnDayOne(f);
  f.GameTime = 1441;
  f.PEff.push_back("FEAST");
  TickToTheEnding();
  EXPECT_EQ(NewGamePlate(), std::vector<std::string>{"Endings seen: 2 of 2"});
  f.CurrentMenu = "GameMenu";
  EXPECT_TRUE(PlateLines(f, "NewGame").empty()) << "only the main menu counts the endings";
}

TEST_F(StoryEndingsTest, TheEndingsSeenAreKeptWithTheSeenText) {
  List();
  const std::string file = dir.Path() + "/seen.txt";
  f.Seen.Open(file);
  f.PEff.push_back("FEAST");
  TickToTheEnding();
  SeenBlocks later;
  later.Open(file);
  std::vector<EndingProblem> problems;
  const std::vector<EndingRecord> endings =
      ReadEndingList({"FEAST", "Ends/Feast", "The town feasts", "", "Ending", "The town endures"}, problems);
  const EndingsSeenCount count = CountEndingsSeen(later, endings);
  EXPECT_EQ(count.Seen, 1);
  EXPECT_EQ(count.Of, 2);
  EXPECT_EQ(EndingsSeenText(count), "Endings seen: 1 of 2");
}

TEST_F(StoryEndingsTest, ABrokenListIsReportedAtItsLine) {
  dir.Write("txts/Endings.txt", {"FEAST", "Ends/Feast"});
  game.random.Push(0);
  try {
    f.Timer1Timer();
    ADD_FAILURE() << "no error";
  } catch (const GameError& e) {
    EXPECT_NE(std::string(e.what()).find("txts/Endings.txt:1: an ending needs three lines"), std::string::npos)
        << e.what();
  }
  EXPECT_EQ(EndingsSeenIn(f).Of, 0) << "nothing to count in a list the game cannot read";
}

}  // namespace
