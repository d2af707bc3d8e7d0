// Automatic playtests on a small town: what the random games saw and did not see, the
// errors they met, and that a seed plays the same games again.
#include "Playtest.h"
#include "TownFixture.h"

#include <algorithm>
#include <sstream>

namespace {

// The opening dialogue has a block and an answer that nothing can make appear; the
// smith's second chat has an effect the game cannot read; one dialogue is named by
// no file at all.
class PlaytestTown : public ::testing::Test {
protected:
  // The base town comes first, so a later write to the same name is the one that stands. Tests
  // rely on this too: they rewrite a file after this set-up and before they call Playtest.
  void SetUp() override {
    WriteTownData(dir);
    WriteOpeningLists(dir, "Gate", "Letter");
    // Each block is a condition, a speaker and a text, then answers of three lines each
    // (condition, text, effect) up to a "%%" line. The tests name blocks and answers by the line
    // of their condition, so a line added here shifts the 4, 7 and 11 they expect.
    dir.Write("dial/NewGame/Gate.txt", {"", "Guard", "Welcome, my lord.",  // block at line 1
                                        "", "Thank you.", "",             // answer at line 4
                                        "NEVER_SET", "Who are you?", "",  // answer at line 7
                                        "%%",
                                        "NEVER_SET", "Guard", "You cannot see this.",  // block at line 11
                                        "%%", "==", "", "=="});
    dir.Write("dial/NewGame/Letter.txt", OneLineDialogue("Clerk", "A letter for you.", ""));
    dir.Write("dial/Chat/Smith.txt", OneLineDialogue("Smith", "Again?", "3+x"));  // line 6 is bad
    dir.Write("dial/Unused.txt", OneLineDialogue("Smith", "Nobody comes here.", ""));
    // A day has 1440 minutes, so 1441 lies just past the first one. The "-ENDED" part refuses the
    // ending once that flag is set, which the saved game test depends on.
    dir.Write("txts/EndingReqr.txt", {"-ENDED*%1441"});  // due after the first day
    // Resume is the way out of this menu. Without it a game that opens the menu cannot go on, as
    // the stuck test shows by writing the menu with Load1 alone.
    dir.Write("txts/LoadMenu.txt", Join({Button(0.1, 0.1, 0.2, 0.2, "Load1"), Button(0.1, 0.3, 0.2, 0.4, "Resume")}));
  }
  // Days counts the days to play, not the day reached: a new game opens on day 1, so three days
  // end on day 4. Tests call this again to print a report with the same options it was played
  // with.
  PlaytestOptions Options(int games = 6, uint64_t seed = 7) const {
    PlaytestOptions o;
    o.Folder = dir.Path();
    o.Games = games;
    o.Seed = seed;
    o.Days = 3;
    return o;
  }
  // The printed report without its first line, which holds the time taken.
  static std::string Printed(const PlaytestReport& r, const PlaytestOptions& o) {
    std::ostringstream out;
    PrintReport(r, o, 1.0, out);
    std::string text = out.str();
    // If the text held no line break, find would give npos, and adding 1 wraps that to 0, so the
    // whole text would be kept.
    return text.substr(text.find('\n') + 1);
  }
  // The test framework builds a new fixture for each test, so files rewritten in one test do not
  // reach the next.
  TempDir dir;
};

TEST_F(PlaytestTown, ReportsWhatTheGamesNeverShowedAndTheErrorsTheyMet) {
  const PlaytestReport r = Playtest(Options());
  EXPECT_EQ(r.Games, 6);

  EXPECT_TRUE(r.Stuck.empty());
  // Errors are keyed by their message, so one bad effect met in several of the six games is still
  // a single entry, with the first game that met it kept beside it.
  ASSERT_EQ(r.Errors.size(), 1u);
  const std::string& error = r.Errors.begin()->first;
  // Searching backwards from position 0 can match only at the very start, so a message that began
  // with the temporary folder's path would fail here.
  EXPECT_EQ(error.rfind("dial/Chat/Smith.txt:6: ", 0), 0u) << error;  // relative to the folder
  EXPECT_GE(r.Errors.begin()->second.FirstGame, 1);

  const FileLine hiddenBlock{"dial/NewGame/Gate.txt", 11}, hiddenAnswer{"dial/NewGame/Gate.txt", 7};
  // Blocks holds what the files contain and BlocksShown what the games displayed. Both are
  // checked, because a block the report had not found at all would also be absent from the second
  // set.
  EXPECT_TRUE(r.Blocks.count(hiddenBlock));
  EXPECT_FALSE(r.BlocksShown.count(hiddenBlock));
  EXPECT_TRUE(r.BlocksShown.count({"dial/NewGame/Gate.txt", 1}));
  EXPECT_TRUE(r.Answers.count(hiddenAnswer));
  EXPECT_FALSE(r.AnswersOffered.count(hiddenAnswer));
  EXPECT_TRUE(r.AnswersOffered.count({"dial/NewGame/Gate.txt", 4}));

  EXPECT_TRUE(r.Dialogues.count("dial/Unused.txt"));
  EXPECT_FALSE(r.DialoguesShown.count("dial/Unused.txt"));
  EXPECT_TRUE(r.DialoguesShown.count("dial/Chat/Gossip.txt"));
  EXPECT_FALSE(r.Dialogues.count("dial/Actions/Chat.txt")) << "a list of dialogues is no dialogue";

  EXPECT_EQ(r.GamesEnded, 6) << "every game lives past the first day";
  // Day 1 plus three days played gives 4. As this is the minimum, no game stopped short.
  EXPECT_EQ(r.Days.Min, 4) << "every game plays its three days";

  const std::string printed = Printed(r, Options());
  // The entries that begin with a line break must stand at the start of a line. With no list of
  // endings in the story, the one ending goes by the name Ending.
  for (const char* line : {"Errors raised: ", "  dial/Chat/Smith.txt:6: ", "Ending reached in 6 of 6 games (100%)",
                           "\nending Ending: 6 of 6 games\n",
                           "  dial/Unused.txt\n", "  dial/NewGame/Gate.txt:11\n",
                           "  dial/NewGame/Gate.txt:7: \"Who are you?\"\n"})
    EXPECT_NE(printed.find(line), std::string::npos) << "no \"" << line << "\" in\n" << printed;
}

// A story that lists two endings, one chosen by a flag the gossip sets; a flag the
// fair sets that nothing tests; a speaker in the credits that no dialogue lets speak.
TEST_F(PlaytestTown, CountsEachEndingAndNamesTheThreadsLeftOpen) {
  // Each ending takes three lines: a condition, the dialogue to show and the name used in the
  // report. The second has an empty condition, so a game without SMITH_MET can still end.
  dir.Write("txts/Endings.txt", {"SMITH_MET", "Ending", "The smith's town", "", "Quiet", "A quiet town"});
  dir.Write("dial/Quiet.txt", OneLineDialogue("Smith", "Nobody came by.", "ENDED"));
  // The effect after the "*" sets the flag LEFT_HANGING, and the test expects the report to find
  // nothing that reads it.
  dir.Write("dial/Events/Fair.txt", OneLineDialogue("Crier", "A fair comes to town.", "0+3*LEFT_HANGING"));
  // The lines go in pairs with the speaker's name first, so this lists two speakers, Smith and
  // Ghost.
  dir.Write("speakers/MasterDoc.txt", {"Smith", "Smith", "Ghost", "Smith"});
  dir.Write("txts/Credits.txt", {"Vellmoor", "", "Smith, who shoes horses", "Ghost of the mill", "Smithson's lane"});
  const PlaytestReport r = Playtest(Options(8));

  EXPECT_EQ(r.EndingNames, (std::vector<std::string>{"The smith's town", "A quiet town"}));
  int ended = 0;
  // How the eight games split between the two endings depends on chance, so the sum is checked and
  // not each count.
  for (const auto& [name, games] : r.EndingGames) ended += games;
  EXPECT_EQ(ended, r.GamesEnded) << "each game that ended came to one ending";
  EXPECT_EQ(r.GamesEnded, 8);
  EXPECT_TRUE(r.DialoguesShown.count("dial/Quiet.txt") || r.EndingGames.count("The smith's town"));

  EXPECT_TRUE(r.FlagsSet.count("LEFT_HANGING"));
  EXPECT_FALSE(r.FlagsTestedWhileSet.count("LEFT_HANGING"));
  EXPECT_TRUE(r.FlagsTestedWhileSet.count("SMITH_MET")) << "the chat list and the endings test it";
  // A condition that wants the flag absent, as "-ENDED" does, counts as a test of it too.
  EXPECT_TRUE(r.FlagsTestedWhileSet.count("ENDED")) << "the ending's requirement refuses it";
  EXPECT_EQ(r.CreditedSpeakers, (std::vector<std::string>{"Smith", "Ghost"}));

  const std::string printed = Printed(r, Options(8));
  // The zeros are the counts to expect for an ending that no game reached. Such an ending has no
  // entry in EndingGames, yet the report must still print its line, as "0 of 8 games".
  for (const auto& [name, games] : std::map<std::string, int>{{"The smith's town", 0}, {"A quiet town", 0}}) {
    auto reached = r.EndingGames.find(name);
    const std::string line = "\nending " + name + ": " +
                             std::to_string(reached == r.EndingGames.end() ? games : reached->second) + " of 8 games\n";
    EXPECT_NE(printed.find(line), std::string::npos) << "no \"" << line << "\" in\n" << printed;
  }
  // The total after "1 of " is left open because it depends on the flags the rest of the town
  // sets. The speakers' total is fixed by the two credited names.
  for (const char* line : {"Flags set and never tested again: 1 of ", "\n  LEFT_HANGING\n",
                           "Credited speakers never shown: 1 of 2\n  Ghost\n"})
    EXPECT_NE(printed.find(line), std::string::npos) << "no \"" << line << "\" in\n" << printed;
  EXPECT_EQ(printed.find("ending Ending:"), std::string::npos) << "a listed story names its endings by their names";
}

// A name matches when the line starts with it and the word ends there: at a comma, a space or the
// end of the line. "Hob Furrow's goat" therefore names Hob, while "Hobnails" does not.
TEST(CreditedSpeakers, AreTheSpeakersWhoseNamesBeginACreditsLine) {
  const std::vector<std::string> speakers = {"Tobin", "Wenna of the Moor", "Hob"};
  struct Case {
    std::vector<std::string> credits;
    std::vector<std::string> named;
  } cases[] = {
      {{"Tobin, fastest hands in town", "Wenna of the Moor"}, {"Tobin", "Wenna of the Moor"}},
      {{"Tobins of the lane", "Hobnails", "and Tobin"}, {}},  // a longer word, or not at the line's start
      {{"Hob", "Hob Furrow's goat", "Hob again"}, {"Hob"}},    // named once
      {{}, {}},
  };
  for (const Case& c : cases) EXPECT_EQ(CreditedSpeakers(c.credits, speakers), c.named) << c.credits.size();
}

TEST_F(PlaytestTown, ByDayFollowsTheTownFromTheOpeningToTheEnd) {
  PlaytestOptions o = Options();
  o.ByDay = true;
  const PlaytestReport r = Playtest(o);
  ASSERT_EQ(r.ByDay.size(), 4u) << "day 1 as the game opens, then the three days played";
  EXPECT_EQ(r.ByDay.begin()->first, 1);
  for (const auto& [day, town] : r.ByDay) EXPECT_EQ(town.Games, 6) << "day " << day;
  const TownOnADay& opening = r.ByDay.at(1);
  EXPECT_EQ(opening.Attributes[0].Sum, 6 * 100) << "the opening list's coins, before any day is settled";
  // With a sum of 600 over six games, a minimum of 100 means every game opened with exactly 100
  // coins.
  EXPECT_EQ(opening.Attributes[0].Min, 100);
  const TownOnADay& last = r.ByDay.at(4);
  // The sums can agree because all six games are present on day 4, as the loop above checks.
  for (size_t i = 0; i < r.Attributes.size(); ++i)
    EXPECT_EQ(last.Attributes[i].Sum, r.Attributes[i].Sum) << "attribute " << i << ": the last day is the end";

  const std::string printed = Printed(r, o);
  EXPECT_NE(printed.find("The town as each day began"), std::string::npos) << printed;
  // The row is matched to the space, so a change of column width breaks this line. The coins' 600
  // over 6 games reads 100.0.
  EXPECT_NE(printed.find("\n    1      6   100.0     6.0   100.0        50.0"), std::string::npos) << printed;
  EXPECT_EQ(Printed(r, Options()).find("The town as each day began"), std::string::npos) << "only when asked";
}

TEST_F(PlaytestTown, EventsWaitOutTheRestAfterAScene) {
  const PlaytestReport eager = Playtest(Options());
  // The check must stop the test here, since min_element on an empty list gives the end iterator,
  // which must not be read.
  ASSERT_FALSE(eager.EventsAfterScene.empty());
  EXPECT_LE(*std::min_element(eager.EventsAfterScene.begin(), eager.EventsAfterScene.end()), 30)
      << "the town's one event is certain once rolled, so some come soon after a scene";

  // The first run showed events within 30 minutes of a scene, so their absence in the second can
  // be put down to this rest of 40 minutes.
  dir.Write("txts/EventRest.txt", {"40"});
  const PlaytestReport rested = Playtest(Options());
  ASSERT_FALSE(rested.EventsAfterScene.empty());
  // The bound is strict: an event exactly 40 minutes after a scene would fail. The list is checked
  // for being non-empty first, as this loop would pass over an empty one without testing anything.
  for (int32_t minutes : rested.EventsAfterScene) EXPECT_GT(minutes, 40);
  const std::string printed = Printed(rested, Options());
  EXPECT_NE(printed.find("Events started: " + std::to_string(rested.EventsStarted) + ", "), std::string::npos)
      << printed;
  EXPECT_NE(printed.find(" a game; 0 (0%) within 30 minutes of town time after a scene, "),
            std::string::npos)
      << printed;
}

// The ending waits for a flag no game sets and for a time two games never reach; the
// report says which condition held each game back, in how many of them.
TEST_F(PlaytestTown, SaysWhichConditionsOfTheEndingWereFalseInTheGamesThatMissedIt) {
  // Conditions are joined by "*". Three days from the opening come to a few thousand minutes, far
  // below 100000, so the time cannot be reached.
  dir.Write("txts/EndingReqr.txt", {"LampLit*-ENDED*%100000"});
  const PlaytestReport r = Playtest(Options(4));
  EXPECT_EQ(r.GamesEnded, 0);
  // A game counts once under each condition that was false, so the counts add up to 8 for four
  // games. "-ENDED" held and gets no entry.
  EXPECT_EQ(r.EndingMissedBy, (std::map<std::string, int>{{"LampLit missing", 4}, {"%100000 fails", 4}}));
  EXPECT_NE(Printed(r, Options(4)).find("  not reached: LampLit missing in 4 of 4\n"), std::string::npos)
      << Printed(r, Options(4));

  // NEVER is not set either, but it stands after the comparison and is not named. In the
  // requirement above, LampLit stands before the comparison and is.
  dir.Write("txts/EndingReqr.txt", {"-ENDED*%100000*NEVER"});  // the comparison decides alone
  const PlaytestReport late = Playtest(Options(2));
  EXPECT_EQ(late.EndingMissedBy, (std::map<std::string, int>{{"%100000 fails", 2}}));

  // With the story's alternatives, none held: each condition names its alternative.
  dir.Write(kStorySettingsFile, {"alternatives=on"});
  // With the setting on, "|" separates whole alternatives and binds looser than "*": this reads as
  // LampLit*-ENDED or BellCast*%100000. Both must fail for the ending to be missed, so each game
  // counts under both.
  dir.Write("txts/EndingReqr.txt", {"LampLit*-ENDED|BellCast*%100000"});
  const PlaytestReport either = Playtest(Options(2));
  EXPECT_EQ(either.EndingMissedBy, (std::map<std::string, int>{{"LampLit missing (alternative LampLit*-ENDED)", 2},
                                                               {"BellCast missing (alternative BellCast*%100000)", 2},
                                                               {"%100000 fails (alternative BellCast*%100000)", 2}}));
  EXPECT_NE(Printed(either, Options(2)).find("  not reached: LampLit missing (alternative LampLit*-ENDED) in 2 of 2\n"),
            std::string::npos);
}

// --from plays on from a saved game: its day and its flags, for as many days more.
TEST_F(PlaytestTown, FromASlotPlaysOnFromTheSavedGame) {
  // The flags run up to the "%%" line, then come the town's minutes and the day. The two agree: 13
  // whole days are 18720 minutes and 14 are 20160, so minute 20000 falls on day 14.
  dir.Write("saves/SaveSlot2.txt", {"GameMenu", "SMITH_MET", "ENDED", "%%", "20000", "14", "5", "0", "0",
                                    "100", "6", "10", "20", "70", "50", "30", "50", "40", "0", "0"});
  PlaytestOptions o = Options(2);
  o.From = "2";
  const PlaytestReport r = Playtest(o);
  // The list need not be empty, as the smith's bad effect may still be met. What matters is that
  // no message names the slot.
  for (const auto& [message, seen] : r.Errors)
    EXPECT_EQ(message.find("SaveSlot"), std::string::npos) << "the slot loads: " << message;
  EXPECT_EQ(r.Days.Min, 17) << "three days more from day 14";
  // ENDED is among the saved flags, and the requirement's "-ENDED" refuses the ending while it is
  // set.
  EXPECT_EQ(r.GamesEnded, 0) << "the saved game had its ending already";
  EXPECT_FALSE(r.DialoguesShown.count("dial/NewGame/Gate.txt")) << "no new game: no opening";

  std::ostringstream out;
  const std::string folder = dir.Path();
  const char* argv[] = {"vellmoor-playtest", folder.c_str(), "--from", "3"};
  // Slot 3 was not written, so the run is refused with status 2, the status for bad arguments, and
  // not 1, which stands for errors met in play.
  EXPECT_EQ(RunPlaytest(4, argv, out), 2);
  EXPECT_NE(out.str().find("SaveSlot3.txt: error: no saved game there (--from 3)"), std::string::npos) << out.str();
}

TEST_F(PlaytestTown, AMenuWithNoWayOutLeavesTheGamesStuck) {
  dir.Write("txts/LoadMenu.txt", Button(0.1, 0.1, 0.2, 0.2, "Load1"));
  const PlaytestReport r = Playtest(Options(3));
  // Stuck is keyed by the place, so several games held in the same menu make one entry.
  ASSERT_EQ(r.Stuck.size(), 1u);
  EXPECT_EQ(r.Stuck.begin()->first, "the menu LoadMenu");
  EXPECT_LT(r.Days.Min, 4);
}

TEST_F(PlaytestTown, ASeedPlaysTheSameGamesAgain) {
  const std::string first = Printed(Playtest(Options(3, 11)), Options(3, 11));
  EXPECT_EQ(Printed(Playtest(Options(3, 11)), Options(3, 11)), first);
  // The games of seed 12 are printed with the options of seed 11, so a seed copied from the
  // options into the text cannot make the two differ. Only the games themselves can.
  EXPECT_NE(Printed(Playtest(Options(3, 12)), Options(3, 11)), first) << "the seed changes nothing";
}

TEST_F(PlaytestTown, SavesNeverLandInTheStoryFolder) {
  Playtest(Options());
  // The set-up writes no saves folder, so one found here could come only from the games.
  EXPECT_FALSE(dir.Exists("saves"));
}

// The statuses are 0 for games without errors and for the help, 1 for games that met an error, and
// 2 for arguments or a folder that are refused.
TEST_F(PlaytestTown, ExitStatusSaysWhetherTheGamesMetAnError) {
  TempDir empty;
  const std::string missing = dir.Path() + "/no-such-folder";
  struct Case {
    std::vector<std::string> args;
    bool mendSmith;
    int status;
    const char* says;
  } cases[] = {
      {{dir.Path(), "--games", "2", "--days", "2"}, false, 1, "Errors raised: "},
      {{dir.Path(), "--games", "2", "--days", "2"}, true, 0, "Errors raised: 0"},
      {{"--help"}, false, 0, "Usage: vellmoor-playtest"},
      {{dir.Path(), "--games", "0"}, false, 2, "--games needs a whole number from 1 to 2147483647"},
      {{dir.Path(), "--days", "99999999999"}, false, 2, "--days needs a whole number from 1 to 2147483647"},
      {{dir.Path(), "--seed", "-1"}, false, 2, "--seed needs a whole number from 0 to 2147483647"},
      {{dir.Path(), "--days"}, false, 2, "--days needs"},
      {{dir.Path(), "--fast"}, false, 2, "unknown argument \"--fast\""},
      // A file that is no slot is refused once, named as given, before any game is played.
      {{dir.Path(), "--from", dir.Path() + "/txts/Town.txt"}, false, 2, "/txts/Town.txt:12: the story flags do not end with a \"%%\" line"},
      {{missing}, false, 2, "no such folder"},
      {{dir.Path() + "/txts/MainMenu.txt"}, false, 2, "MainMenu.txt: error: not a folder"},
  };
  for (const Case& c : cases) {
    // The mended file stays for the cases that follow, so the case that expects an error has to
    // come before this one in the table.
    if (c.mendSmith) dir.Write("dial/Chat/Smith.txt", OneLineDialogue("Smith", "Again?", "3+1"));
    std::vector<const char*> argv = {"vellmoor-playtest"};
    // The pointers lead into the strings held by the table, which outlive the call to RunPlaytest.
    for (const std::string& a : c.args) argv.push_back(a.c_str());
    std::ostringstream out;
    EXPECT_EQ(RunPlaytest(static_cast<int>(argv.size()), argv.data(), out), c.status) << c.args.back();
    EXPECT_NE(out.str().find(c.says), std::string::npos) << out.str();
  }
}

}  // namespace
