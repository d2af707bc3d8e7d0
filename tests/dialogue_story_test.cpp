// Speaker portraits, random events and the credits roll.
#include "Fixture.h"
#include "platform/GameError.h"

#include <filesystem>

namespace {

// Starts its tests in the town, with ReturnState leading back there when a dialogue ends. No
// speaker index is written here, so a change of speaker is reported as an error until a test adds
// one.
class Story : public ::testing::Test {
protected:
  TempDir dir;
  HeadlessGame game{dir.Path()};
  TForm1& f = game.form;

  void SetUp() override {
    dir.Write("txts/Town.txt", Button(0.3, 0.3, 0.4, 0.4, "Tavern"));
    f.CurrentMenu = "Town";
    f.ReturnState = StateTown;
    f.GameState = StateTown;
  }
  // Blocks built by Said have no answers, so a click anywhere, here in the corner, goes on to the
  // next block or ends the dialogue.
  void Click() {
    f.Image1MouseMove(0, 0);
    f.Image1MouseDown(0, 0);
  }
  // A block of one spoken line without answers.
  static std::vector<std::string> Said(const std::string& speaker, const std::string& text) {
    return {"", speaker, text, "%%"};
  }
};

}  // namespace

TEST_F(Story, PortraitsLoadOnAChangeOfSpeakerOnly) {
  // Names and picture names alternate, so "Marta" and "Old Marta" both lead to marta.jpg. The last
  // block's "hob furrow" differs from the first entry only in its capitals and finds nothing.
  dir.Write("speakers/MasterDoc.txt", {"Hob Furrow", "hob", "Marta", "marta", "Old Marta", "marta"});
  dir.Picture("speakers/hob.jpg", 200, 0, 0);
  dir.Picture("speakers/marta.jpg", 0, 0, 200);
  dir.Write("dial/Talk.txt", Join({Said("Hob Furrow", "1"), Said("Hob Furrow", "2"),
                                   Said("Stranger", "3"), Said("Old Marta", "4"),
                                   Said("", "5"), Said("hob furrow", "6"), {"=="}}));
  f.LoadDialogue("Talk");
  EXPECT_TRUE(f.SpHasImg);
  EXPECT_NE(f.SpeakerImg.Name().find("speakers/hob.jpg"), std::string::npos);

  // The same speaker again does not even open the index.
  std::filesystem::rename(dir.Path() + "/speakers/MasterDoc.txt", dir.Path() + "/speakers/hidden");
  Click();
  EXPECT_EQ(f.LineSaid, "2");
  // The index has to be back before the next click, because that block changes the speaker and
  // looks the new name up.
  std::filesystem::rename(dir.Path() + "/speakers/hidden", dir.Path() + "/speakers/MasterDoc.txt");

  Click();  // an unlisted speaker has no portrait, not the one shown before
  EXPECT_EQ(f.Speaker, "Stranger");
  EXPECT_FALSE(f.SpHasImg);

  Click();  // two names may share a picture
  EXPECT_NE(f.SpeakerImg.Name().find("speakers/marta.jpg"), std::string::npos);

  Click();  // no speaker hides the portrait
  EXPECT_FALSE(f.SpHasImg);

  Click();  // names are compared exactly
  EXPECT_EQ(f.Speaker, "hob furrow");
  EXPECT_FALSE(f.SpHasImg);
}

TEST_F(Story, ANewDialogueResetsThePortraitAndAnUnlistedFirstSpeakerHasNone) {
  dir.Write("speakers/MasterDoc.txt", {"Hob", "hob"});
  dir.Picture("speakers/hob.jpg", 200, 0, 0);
  dir.Write("dial/A.txt", Join({Said("Hob", "a"), {"=="}}));
  dir.Write("dial/B.txt", Join({Said("Stranger", "b"), {"=="}}));
  f.LoadDialogue("A");
  ASSERT_TRUE(f.SpHasImg);
  // Loading replaces a dialogue that is still open, so no click is needed in between, and Hob's
  // portrait must not stay beside the stranger's line.
  f.LoadDialogue("B");
  EXPECT_FALSE(f.SpHasImg);
  // The same speaker as the dialogue before is still a change after a load.
  f.LoadDialogue("A");
  EXPECT_TRUE(f.SpHasImg);
}

TEST_F(Story, PortraitFailuresAreReportedAndTheDialogueGoesOnWithoutThem) {
  dir.Write("dial/A.txt", Join({Said("Hob", "a"), Said("", "b"), {"=="}}));
  // No index at all: every change of speaker fails, and is said each time.
  EXPECT_NO_THROW(f.LoadDialogue("A"));
  EXPECT_EQ(game.dialogs.Errors.size(), 1u);
  EXPECT_EQ(f.GameState, StateDialogue);
  EXPECT_EQ(f.LineSaid, "a");
  Click();
  EXPECT_EQ(f.LineSaid, "b");
  // Going from Hob to an empty speaker is a change too, so the missing index is reported again
  // although there is no face to find.
  EXPECT_EQ(game.dialogs.Errors.size(), 2u);
  Click();
  EXPECT_EQ(f.GameState, StateTown);

  // A listed picture that is missing, or a picture name that leaves the folder.
  for (const char* picture : {"nobody", "../txts/Town"}) {
    SCOPED_TRACE(picture);
    dir.Write("speakers/MasterDoc.txt", {"Hob", picture});
    game.dialogs.Errors.clear();
    f.GameState = StateTown;
    EXPECT_NO_THROW(f.LoadDialogue("A"));
    ASSERT_EQ(game.dialogs.Errors.size(), 1u);
    EXPECT_NE(game.dialogs.Errors[0].find(std::string("names the portrait ") + picture), std::string::npos)
        << game.dialogs.Errors[0];
    EXPECT_EQ(f.Speaker, "Hob");
    EXPECT_EQ(f.LineSaid, "a");
    Click();
    EXPECT_EQ(f.LineSaid, "b");
    Click();
    EXPECT_EQ(f.GameState, StateTown);
  }
}

TEST_F(Story, EventsTheFirstEligibleThatWinsItsRollStarts) {
  dir.Write("dial/E1.txt", Join({Said("", "one"), {"=="}}));
  dir.Write("dial/E2.txt", Join({Said("", "two"), {"=="}}));
  dir.Write("dial/E3.txt", Join({Said("", "three"), {"=="}}));
  // A record is three lines: requirement, chance, dialogue. An event starts when its draw is below
  // its chance, so 10000 wins on the second draw without a scripted value, and the fourth record
  // is not reached.
  dir.Write("dial/EventsMaster.txt", {"never", "not a number", "E1",  // ineligible: not parsed
                                      "", "5000", "E2",                // eligible, rolled
                                      "%10", "10000", "E3",
                                      "", "10000", "E1"});
  game.random.Push(5000);  // fails: 5000 is not below 5000
  f.GameTime = 11;
  f.LoadEvents();
  EXPECT_EQ(f.GameState, StateDialogue);
  EXPECT_EQ(f.ReturnState, StateTown);
  EXPECT_EQ(f.LineSaid, "three");
  EXPECT_EQ(game.random.Drawn(), 2);  // the ineligible event was never rolled for

  Click();
  EXPECT_EQ(f.GameState, StateTown);
  // One less than the draw that failed before: 4999 is below 5000, so the second record now starts
  // and the third gets no roll.
  game.random.Push(4999);
  f.LoadEvents();
  EXPECT_EQ(f.LineSaid, "two");
}

TEST_F(Story, EventsThatCannotStartLeaveTheTownAlone) {
  struct Case {
    const char* why;
    std::vector<std::string> lines;
    int draws;
  } cases[] = {
      {"no records", {}, 0},
      {"a chance of 0 never fires", {"", "0", "E1"}, 1},
      {"an incomplete last record is ignored", {"", "10000"}, 0},
      {"only a requirement", {""}, 0},
  };
  for (const Case& c : cases) {
    dir.Write("dial/EventsMaster.txt", c.lines);
    // A new game for each case starts the count of draws at zero. No E1.txt is written in this
    // test, so an event that did start would fail to load.
    HeadlessGame fresh(dir.Path());
    fresh.form.GameState = StateTown;
    // 0 is the lowest draw and would win against a chance of 1 or more; a chance of 0 still loses,
    // since 0 is not below 0.
    fresh.random.Push(0);
    fresh.form.LoadEvents();
    EXPECT_EQ(fresh.form.GameState, StateTown) << c.why;
    EXPECT_EQ(fresh.random.Drawn(), c.draws) << c.why;
  }
}

TEST_F(Story, EventErrorsNameTheEventsFileLine) {
  // The first record loses its roll on a chance of 0, so the search goes on to the second, whose
  // chance "often" is the file's fifth line.
  dir.Write("dial/EventsMaster.txt", {"", "0", "E1", "", "often", "E2"});
  game.random.Push(0);
  try {
    f.LoadEvents();
    FAIL() << "a bad chance must fail";
  } catch (const GameError& e) {
    EXPECT_NE(std::string(e.what()).find("dial/EventsMaster.txt:5: "), std::string::npos) << e.what();
  }
  dir.Write("dial/EventsMaster.txt", {"", "0", "E1", "3>x", "10", "E2"});
  try {
    f.LoadEvents();
    FAIL() << "a bad requirement must fail";
  } catch (const GameError& e) {
    EXPECT_NE(std::string(e.what()).find("dial/EventsMaster.txt:4: "), std::string::npos) << e.what();
  }
  // Here the chance wins, so the refused name is met only when the dialogue is to be loaded; the
  // town must still be the state afterwards.
  dir.Write("dial/EventsMaster.txt", {"", "10000", "../escape"});
  EXPECT_THROW(f.LoadEvents(), GameError);
  EXPECT_EQ(f.GameState, StateTown);
}

TEST_F(Story, TheCreditsRollOnePixelATickUntilTheLastLineHasPassed) {
  struct Case {
    int lines;
    int clientHeight;  // the surface is 25 pixels taller
    // The count is the surface height, 20, a twelfth of the height for each line, and 1. A client
    // height of 1055 gives a surface of 1080 and lines of 90, so one line takes 1080 + 20 + 90 + 1
    // = 1191 ticks.
    int ticks;
  } cases[] = {
      {30, 695, 2541},  // 720 + 20 + 30 * 60, then one more
      {0, 695, 741},    // an empty file: H + 21
      {1, 1055, 1080 + 20 + 90 + 1},
  };
  for (const Case& c : cases) {
    std::vector<std::string> lines;
    for (int i = 0; i < c.lines; ++i) lines.push_back("Line " + std::to_string(i));
    dir.Write("txts/Credits.txt", lines);
    HeadlessGame g(dir.Path(), 1280, c.clientHeight);
    g.form.GameState = StateDialogue;
    g.form.Credits();
    EXPECT_EQ(g.form.GameState, StateCredits);
    EXPECT_EQ(g.form.Timer2.Interval(), 1);
    EXPECT_EQ(g.form.Timer3.Interval(), 40);
    EXPECT_TRUE(g.form.Timer3.Enabled());
    int ticks = 0;
    // CreditsTick is called directly, without waiting for the timer, and the limit of 10000 ends
    // the loop should the roll not end itself.
    while (g.form.GameState == StateCredits && ticks < 10000) {
      ++ticks;
      g.form.CreditsTick();
    }
    EXPECT_EQ(ticks, c.ticks) << c.lines;
    EXPECT_EQ(g.form.GameState, StateTown);
    EXPECT_EQ(g.form.CurrentMenu, "Town");
    EXPECT_FALSE(g.form.Timer3.Enabled());
    // Timer3 also runs the dice table, so the credits' interval of 40 must not stay behind.
    EXPECT_EQ(g.form.Timer3.Interval(), 25);
  }
}

TEST_F(Story, UnreadableCreditsAreReportedOverTheTown) {
  f.GameState = StateDialogue;
  // Credits.txt was not written, so reading it fails. The town, its menu and the timer's interval
  // must be back before the error leaves Credits, because nothing is restored between this call
  // and the checks.
  EXPECT_THROW(f.Credits(), GameError);
  EXPECT_EQ(f.GameState, StateTown);
  EXPECT_EQ(f.BTarg, BTA{"Tavern"});
  EXPECT_FALSE(f.Timer3.Enabled());
  EXPECT_EQ(f.Timer3.Interval(), 25);
}
