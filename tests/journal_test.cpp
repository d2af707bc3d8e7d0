// The journal of days and scenes, the ledger of the town in numbers, and the day's
// notice that stays until the player has seen it.
#include "Fixture.h"
#include "ShippedGame.h"
#include "TownFixture.h"
#include "overlay/JournalPanel.h"
#include "overlay/TownPanels.h"
#include "platform/Keys.h"
#include "town/Ledger.h"

#include <algorithm>

namespace {

// Keeps only the wording of each row, so a whole page can be compared with a plain list of
// strings.
std::vector<std::string> Texts(const std::vector<JournalRow>& rows) {
  std::vector<std::string> out;
  for (const JournalRow& r : rows) out.push_back(r.Text);
  return out;
}

// Matches a whole row, not a part of one: "The end of day 1" is not found in "The end of day 10".
bool Has(const std::vector<std::string>& rows, const std::string& text) {
  return std::find(rows.begin(), rows.end(), text) != rows.end();
}

// The game runs headless on a temporary data folder. `dir` is declared before `game` because
// `game` is built from its path, and `f` is a shorthand for the form inside `game`.
class Journal : public ::testing::Test {
protected:
  void SetUp() override {
    WriteTownData(dir);
    WriteOneLineOpenings(dir);
    // The first answer is "Tell me." and the second "Not now.", so the key 2 picks "Not now." in
    // the tests.
    dir.Write("dial/Chat/Gossip.txt", {"", "Smith", "Heard the news?", "", "Tell me.", "", "", "Not now.", "", "%%",
                                       "==", "SMITH_MET", "=="});
    dir.Write(kStorySettingsFile, {"journal=on", "ledger=on"});
    // Comes last, so that the form is created with the story's settings already on disk.
    f.FormCreate();
  }
  // A new game played through both openings, to the town.
  void ToTheTown() {
    f.NewGame(true);
    // Each Space moves the openings on. The limit of four keeps a game that never reaches the town
    // from looping for ever; the check below then reports it.
    for (int i = 0; i < 4 && f.GameState != StateTown; ++i) f.FormKeyDown(KeySpace, ModNone);
    ASSERT_EQ(f.GameState, StateTown);
  }
  TempDir dir;
  HeadlessGame game{dir.Path()};
  TForm1& f = game.form;
};

TEST_F(Journal, ListsTheOpeningScenesAndTheAnswersChosen) {
  ToTheTown();
  f.LoadDialogue("Chat/Gossip");
  f.FormKeyDown('2', ModNone);
  const std::vector<std::string> rows = Texts(JournalPageRows(f, 0));
  // Each scene gives a heading with its day and hour, then the spoken line in quotes. An answer
  // adds a row under its scene without a heading of its own. No tick has run, so all three scenes
  // stand at 00:00.
  const std::vector<std::string> expected = {"Day 1, 00:00", "Guard: \"Welcome, my lord.\"",
                                             "Day 1, 00:00", "Clerk: \"A letter for you.\"",
                                             "Day 1, 00:00", "Smith: \"Heard the news?\"",
                                             "You answered: \"Not now.\""};
  EXPECT_EQ(rows, expected);
}

TEST_F(Journal, KeepsEachDaysNoticeAndStartsAfreshWithANewGame) {
  ToTheTown();
  // 1440 minutes are one full day, so the next tick settles day 1. The draws must be queued before
  // that tick, which uses them.
  f.GameTime = 1440;
  game.random.Push(0);
  game.random.Push(0);
  game.random.Push(0);
  game.random.Push(0);  // no event
  f.Timer1Timer();
  std::vector<std::string> rows = Texts(JournalPageRows(f, 0));
  ASSERT_TRUE(Has(rows, "The end of day 1")) << "the settlement's notice is in the journal";
  EXPECT_TRUE(Has(rows, f.DayNotice.front()));
  f.NewGame(true);
  rows = Texts(JournalPageRows(f, 0));
  EXPECT_FALSE(Has(rows, "The end of day 1")) << "a new game has a journal of its own";
}

TEST_F(Journal, OpensWithJOrAButtonAndTheClockWaits) {
  // HoverButton counts from 1 in the order written here: in the town 1 is the cog and 3 the
  // journal, in the pause menu 2 is the journal. The files are written before ToTheTown so that
  // the menus opened later have these buttons.
  dir.Write("txts/Town.txt", Join({Button(0.01, 0.01, 0.05, 0.05, "GameMenu"), Button(0.3, 0.4, 0.5, 0.6, "Tavern"),
                                   Button(0.9, 0.01, 0.99, 0.05, "Journal")}));
  dir.Write("txts/GameMenu.txt", Join({Button(0.1, 0.1, 0.2, 0.2, "Resume"), Button(0.1, 0.3, 0.2, 0.4, "Journal")}));
  ToTheTown();
  f.FormKeyDown('j', ModNone);
  ASSERT_TRUE(f.Journal.Shown);
  const int32_t time = f.GameTime;
  f.Timer1Timer();
  EXPECT_EQ(f.GameTime, time) << "the clock waits while the journal is read";
  f.FormKeyDown(KeyTab, ModNone);
  EXPECT_EQ(f.Journal.Page, 1) << "Tab turns to the ledger";
  f.FormKeyDown(KeyEscape, ModNone);
  EXPECT_FALSE(f.Journal.Shown);
  EXPECT_TRUE(game.dialogs.Questions.empty()) << "Escape put the journal away and asked nothing";
  EXPECT_EQ(f.GameState, StateTown);

  f.HoverButton(3);  // the town's "Journal" button
  f.Image1MouseDown(0, 0);
  EXPECT_TRUE(f.Journal.Shown);
  // The hover is not changed between the two clicks, so this one must only close the journal and
  // not press its button again.
  f.Image1MouseDown(0, 0);
  EXPECT_FALSE(f.Journal.Shown) << "a click puts it away";

  f.HoverButton(1);  // the cog: the pause menu
  f.Image1MouseDown(0, 0);
  ASSERT_EQ(f.GameState, StateMenu);
  f.HoverButton(2);
  f.Image1MouseDown(0, 0);
  EXPECT_TRUE(f.Journal.Shown) << "the pause menu's button";
}

TEST_F(Journal, NeedsTheStorysSwitchAndAGame) {
  f.FormKeyDown('j', ModNone);
  EXPECT_FALSE(f.Journal.Shown) << "not from the main menu before a game";
  dir.Write(kStorySettingsFile, {"journal=off"});
  // Creating the form again takes in the changed settings. This time a game is running, so only
  // the story's switch can keep the journal shut.
  f.FormCreate();
  ToTheTown();
  f.FormKeyDown('j', ModNone);
  EXPECT_FALSE(f.Journal.Shown);
}

// A town thousands of days old has a journal at its limit: one Tab still turns to the
// ledger, and one more back, with every row still there.
TEST_F(Journal, TabTurnsAFullJournalOfALateDay) {
  ToTheTown();
  // Adds two entries a day directly, 5738 in all, instead of playing the days: the day's end at
  // midnight and a scene 600 minutes later, at 10:00.
  for (int32_t day = 1; day <= 2869; ++day) {
    JournalEntry end{JournalEntry::DayEnd, day, day * 1440, "", "", {"2 craftsmen arrived."}, 0};
    JournalEntry scene{JournalEntry::Scene, day, day * 1440 + 600, "Hob", "Reeve, the carts came late.", {}, 0};
    f.Journal.Add(std::move(end));
    f.Journal.Add(std::move(scene));
  }
  // The day count and the clock are moved together to agree with the last entry; the 600 minutes
  // past midnight give the 10:00 in the ledger's heading.
  f.DaysPassed = 2869;
  f.GameTime = 2869 * 1440 + 600;
  f.FormKeyDown('j', ModNone);
  ASSERT_TRUE(f.Journal.Shown);
  f.FormKeyDown(KeyTab, ModNone);
  EXPECT_EQ(f.Journal.Page, 1) << "one Tab turns to the ledger";
  EXPECT_EQ(JournalPageRows(f, 1).front().Text, "The town on Day 2869, 10:00");
  f.FormKeyDown(KeyTab, ModNone);
  EXPECT_EQ(f.Journal.Page, 0) << "and one more back";
  EXPECT_TRUE(Has(Texts(JournalPageRows(f, 0)), "The end of day 2869"));
}

TEST_F(Journal, TheDayNoticeStaysUntilAClickOrTwentySeconds) {
  dir.Picture("images/Clock.png", 200, 180, 140, 16, 8);
  ToTheTown();
  f.GameTime = 1440;
  for (int draw : {0, 0, 0, 0}) game.random.Push(draw);
  f.Timer1Timer();
  ASSERT_TRUE(DayNoticeShown(f));
  f.GameTime += 2 * kDayNoticeMinutes;
  EXPECT_TRUE(DayNoticeShown(f)) << "game minutes do not put it away";
  // Moves the moment of showing back to one millisecond past the limit, so the test need not wait
  // twenty real seconds.
  f.DayNoticeShownAt = NowMs() - kDayNoticeLingerMs - 1;
  EXPECT_FALSE(DayNoticeShown(f)) << "twenty seconds do";

  // Shows the notice afresh, so that only the click can put it away. With BAct at 0 no button is
  // hovered, and the click enters no building.
  f.DayNoticeShownAt = NowMs();
  f.BAct = 0;
  f.Image1MouseDown(5, f.H - 5);  // a click on the town, on no building
  EXPECT_FALSE(DayNoticeShown(f)) << "a click does";
  EXPECT_EQ(f.GameState, StateTown);
}

TEST(Ledger, TellsEachNumberWithItsChangeSinceYesterday) {
  const AT yesterday{100, 6, 10, 20, 70, 50, 30, 50, 40, 0, 0};
  AT now = yesterday;
  // Changes four numbers: treasury, guards, farmers and criminality. The people follow as 10 + 20
  // + 69 = 99, and the treasury's gain as 15 coins of income less 7 for the guards, which is 8.
  // Shares are rounded: 69 of 99 is 70 %.
  now[0] = 104;
  now[1] = 7;
  now[4] = 69;
  now[6] = 12;
  std::vector<std::string> rows;
  for (const LedgerRow& r : TownLedger(now, yesterday)) rows.push_back(r.Name + ": " + r.Value + ", " + r.Change + ", " + r.Words);
  const std::vector<std::string> expected = {
      "Treasury: 104 coins, +4 since yesterday, gains about 8 coins a day",
      "Income: 15 coins a day, as yesterday, taxes of merchants, craftsmen and farmers",
      "Guards: 7, +1 since yesterday, paid 7 coins a day",
      "People: 99, -1 since yesterday, in all",
      "Merchants: 10, as yesterday, 10 % of the town",
      "Craftsmen: 20, as yesterday, 20 % of the town",
      "Farmers: 69, -1 since yesterday, 70 % of the town",
      "Prosperity: 50 of 100, as yesterday, getting by",
      "Criminality: 12 of 100, -18 since yesterday, safe streets",
      "Respect: 50 of 100, as yesterday, heeded",
      "Fear: 40 of 100, as yesterday, cautious"};
  EXPECT_EQ(rows, expected);
}

TEST(Ledger, TheFirstDayCountsFromThisMorningNotYesterday) {
  const AT morning{100, 6, 10, 20, 70, 50, 30, 50, 40, 0, 0};
  AT now = morning;
  now[0] = 98;
  struct Case {
    bool firstDay;
    const char* treasury;
    const char* guards;
  };
  // The same numbers go in twice; the flag changes only the words, and the difference stays 98 -
  // 100 = -2.
  for (const Case& c : {Case{true, "-2 since this morning", "as this morning"},
                        Case{false, "-2 since yesterday", "as yesterday"}}) {
    const std::vector<LedgerRow> rows = TownLedger(now, morning, c.firstDay);
    EXPECT_EQ(rows.at(0).Change, c.treasury);
    EXPECT_EQ(rows.at(2).Change, c.guards);
    // Comparing the two truths checks both ways: on the first day no row may say "yesterday", and
    // on a later day every row must.
    for (const LedgerRow& r : rows)
      EXPECT_EQ(c.firstDay, r.Change.find("yesterday") == std::string::npos) << r.Name << ": " << r.Change;
  }
}

TEST_F(Journal, HiringAndDismissingTellAGuardsPayOnlyWithTheLedger) {
  ToTheTown();
  f.Attrib[4] = 200;  // people enough for another guard
  f.GameState = StatePlaceMenu;
  f.LoadMenu("Tavern");
  f.LoadAction("HireGuard");
  EXPECT_EQ(f.LineSaid, "You employ one more guard.\r\nA guard costs 1 coin a day; your 7 guards cost 7 coins a day.");
  // Switched off in the running game, without creating the form again, so the guards hired so far
  // remain.
  f.Story.Ledger = false;
  // Hiring left its result on screen, so the place menu is set again before the next action.
  f.GameState = StatePlaceMenu;
  f.LoadAction("FireGuard");
  EXPECT_EQ(f.LineSaid, "You fired the worst performing guard.") << "the classic words stand alone without it";
}

TEST(ShippedJournal, ListsTheOpeningScene) {
  HeadlessGame game(ShippedData());
  TForm1& f = game.form;
  f.FormCreate();
  ASSERT_TRUE(f.Story.Journal) << "the shipped story keeps a journal";
  f.NewGame(true);
  ASSERT_EQ(f.GameState, StateDialogue);
  ASSERT_FALSE(f.History.Lines.empty());
  // The expected rows are built from the game's own history and clock, so the test holds when the
  // shipped opening is reworded.
  const SaidLine& first = f.History.Lines.front();
  const std::vector<std::string> rows = Texts(JournalPageRows(f, 0));
  ASSERT_GE(rows.size(), 2u);
  EXPECT_EQ(rows[0], "Day 1, " + HourText(f.GameTime)) << "the scene's day and hour";
  // rfind from position 0 tests how the row begins. Only the first 40 characters of the line are
  // compared, and a line without a speaker begins straight with its quotation mark.
  EXPECT_EQ(rows[1].rfind((first.Speaker.empty() ? "" : first.Speaker + ": ") + "\"" + first.Text.substr(0, 40), 0), 0u)
      << rows[1];
}

}  // namespace
