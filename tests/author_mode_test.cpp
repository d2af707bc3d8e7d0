// Author mode: the start straight into a dialogue, the F3 inspector, F5 reload, the
// F6 fast clock, and the line that says why a list picked what it picked.
#include "TownFixture.h"
#include "dialogue/Requirement.h"
#include "ContentChecker.h"
#include "app/AuthorActions.h"
#include "game/SaveQuestions.h"
#include "overlay/AuthorOverlay.h"
#include "platform/GameError.h"
#include "platform/Keys.h"

#include <algorithm>
#include <filesystem>

namespace {

bool Has(const std::vector<std::string>& lines, const std::string& part) {
  return std::any_of(lines.begin(), lines.end(),
                     [&](const std::string& l) { return l.find(part) != std::string::npos; });
}

class AuthorMode : public ::testing::Test {
protected:
  void SetUp() override {
    WriteTownData(dir);
    WriteOpeningLists(dir, "Open");
    dir.Write("dial/Scene.txt", {"SMITH_MET", "Smith", "You again.", "%%",
                                 "-SMITH_MET", "Smith", "Who are you?", "%%", "==", "0+1", "=="});
    f.FormCreate();
  }
  TempDir dir;
  HeadlessGame game{dir.Path()};
  TForm1& f = game.form;
};

TEST_F(AuthorMode, WarpStartsTheDialogueWithTheGivenStateAndEndsInTheTown) {
  f.Warp({"Scene", {"SMITH_MET", "BELL_RUNG"}, {{7, 90}, {0, 3}}, 3000, std::nullopt});
  EXPECT_EQ(f.GameState, StateDialogue);
  EXPECT_EQ(f.LineSaid, "You again.") << "the flag set by --set holds";
  EXPECT_EQ(f.Attrib[7], 90);
  EXPECT_EQ(f.Attrib[4], 70) << "the rest comes from the opening list";
  EXPECT_EQ(f.GameTime, 3000);
  EXPECT_EQ(f.DaysPassed, 3) << "the days before the warp count as settled";
  EXPECT_TRUE(f.Timer1.Enabled());
  EXPECT_TRUE(f.Author.Enabled);

  f.Image1MouseDown(1, 1);  // the closing section
  EXPECT_EQ(f.GameState, StateTown);
  EXPECT_EQ(f.CurrentMenu, "Town");
  EXPECT_EQ(f.Attrib[0], 4);
}

// Without --time the warp's town opens at the hour a new game opens at.
TEST_F(AuthorMode, WarpWithoutATimeStartsAtTheStorysStartHour) {
  dir.Write("txts/Story.txt", {"start-hour=8"});
  LoadStorySettings(f.DataPath(kStorySettingsFile), f.Story);
  f.Warp({"Scene", {}, {}, std::nullopt, std::nullopt});
  EXPECT_EQ(f.GameTime, 8 * 60);
  EXPECT_EQ(f.DaysPassed, 1);
}

TEST_F(AuthorMode, WarpFromASlotKeepsTheSlotsFlagsAndAddsItsOwn) {
  f.Warp({"Scene", {}, {}, std::nullopt, std::nullopt});
  f.PEff = {"FROM_SLOT"};
  f.Attrib[1] = 9;
  f.SaveGame(2);
  f.PEff.clear();
  f.Attrib[1] = 0;

  f.Warp({"Scene", {"SMITH_MET"}, {}, std::nullopt, 2});
  EXPECT_EQ(f.PEff, (BTA{"FROM_SLOT", "SMITH_MET"}));
  EXPECT_EQ(f.Attrib[1], 9);
  EXPECT_EQ(f.LineSaid, "You again.");
}

TEST_F(AuthorMode, AWarpThatCannotStartIsRefusedBeforeAnythingChanges) {
  EXPECT_THROW(f.CheckWarp({"Nowhere", {}, {}, std::nullopt, std::nullopt}), GameError);
  EXPECT_THROW(f.CheckWarp({"../Scene", {}, {}, std::nullopt, std::nullopt}), GameError);
  std::filesystem::remove(dir.Path() + "/dial/NewGame/SMaster.txt");
  EXPECT_THROW(f.CheckWarp({"Scene", {}, {}, std::nullopt, std::nullopt}), GameError);
  EXPECT_EQ(f.GameState, StateMenu);
}

TEST_F(AuthorMode, AWarpFromAnEmptyOrBrokenSlotIsRefusedAndSaysWhy) {
  auto refusal = [&](int32_t slot) -> std::string {
    try {
      f.CheckWarp({"Scene", {}, {}, std::nullopt, slot});
    } catch (const GameError& e) {
      return e.what();
    }
    return "";
  };
  EXPECT_NE(refusal(1).find("SaveSlot1.txt: slot 1 is empty: nothing was saved there"), std::string::npos)
      << refusal(1);
  dir.Write("saves/SaveSlot2.txt", {"GameMenu", "FLAG", "%%", "lots"});
  EXPECT_NE(refusal(2).find("SaveSlot2.txt:4: "), std::string::npos) << refusal(2);
  EXPECT_EQ(f.GameState, StateMenu);

  f.Warp({"Scene", {}, {}, std::nullopt, std::nullopt});
  f.SaveGame(3);
  EXPECT_EQ(refusal(3), "") << "a good slot passes";
}

// Without a slot the warp opens the town as a new game would: what the warp and the
// scene change is play a save would keep, and leaving it asks first.
TEST_F(AuthorMode, LeavingAWarpedGameAsksAboutItsUnsavedPlay) {
  dir.Picture("images/MenuPlate.png", 230, 210, 160, 30, 10);  // the questions are on
  f.MenuPlateLooked = false;  // looked for at start-up, before it was there
  f.Warp({"Scene", {"SMITH_MET"}, {}, std::nullopt, std::nullopt});
  f.Image1MouseDown(0, 0);  // the scene ends: its closing adds a coin
  ASSERT_EQ(f.GameState, StateTown);
  EXPECT_TRUE(HasUnsavedPlay(f));
  EXPECT_NE(ExitQuestionText(f).find(kUnsavedPlayText), std::string::npos);
}

TEST_F(AuthorMode, KeysActOnlyInAuthorMode) {
  f.FormKeyDown(FunctionKey(6), ModNone);
  EXPECT_EQ(f.Timer1.Interval(), 250) << "F6 outside author mode";
  f.Author.Enabled = true;
  f.FormKeyDown(FunctionKey(6), ModNone);
  EXPECT_EQ(f.Speed.Factor, 10) << "F6 is the player's 10x";
  EXPECT_LT(f.Timer1.Interval(), 250);
  f.FormKeyDown(FunctionKey(6), ModNone);
  EXPECT_EQ(f.Timer1.Interval(), 250);
}

TEST_F(AuthorMode, TheInspectorShowsTheTownAndLeavesTheCanvasAsItFoundIt) {
  f.Warp({"Scene", {"SMITH_MET"}, {{8, 41}}, 1500, std::nullopt});
  std::vector<std::string> lines = AuthorOverlayLines(f);
  for (const char* part : {"coins 100", "fear 41", "attribute 10 0", "Story flags: SMITH_MET",
                           "Day 2, 01:00 (minute 1500)", "File: dial/Scene.txt:1 "})
    EXPECT_TRUE(Has(lines, part)) << part << " in " << ::testing::PrintToString(lines);
  // The line is the block on screen, not the next one the cursor waits on.
  f.Warp({"Scene", {}, {}, std::nullopt, std::nullopt});
  EXPECT_TRUE(Has(AuthorOverlayLines(f), "File: dial/Scene.txt:5 ")) << ::testing::PrintToString(AuthorOverlayLines(f));

  const std::string face = game.canvas.FontName;
  const int size = game.canvas.FontSize;
  game.canvas.Log.clear();
  f.FormKeyDown(FunctionKey(3), ModNone);
  EXPECT_TRUE(f.Author.OverlayShown);
  EXPECT_FALSE(game.canvas.Find("TextRect").empty());
  EXPECT_EQ(game.canvas.FontName, face);
  EXPECT_EQ(game.canvas.FontSize, size);
}

TEST_F(AuthorMode, F5ReadsTheDialogueAgainFromDisk) {
  f.Warp({"Scene", {}, {}, std::nullopt, std::nullopt});
  EXPECT_EQ(f.LineSaid, "Who are you?");
  dir.Write("dial/Scene.txt", {"", "Smith", "Who goes there?", "%%", "==", "=="});
  f.FormKeyDown(FunctionKey(5), ModNone);
  EXPECT_EQ(f.LineSaid, "Who goes there?");
  EXPECT_EQ(f.ReturnState, StateTown);

  f.Image1MouseDown(1, 1);
  dir.Write("txts/Town.txt", Button(0.5, 0.5, 0.6, 0.6, "Tavern"));
  f.FormKeyDown(FunctionKey(5), ModNone);
  EXPECT_EQ(f.BTarg, BTA{"Tavern"}) << "the town's buttons read again";
}

TEST_F(AuthorMode, F5LooksAgainForThePicturesAStoryMayAdd) {
  f.Warp({"Scene", {}, {}, std::nullopt, std::nullopt});
  f.Image1MouseDown(1, 1);
  ASSERT_EQ(f.GameState, StateTown);
  EXPECT_TRUE(f.ClockImg.Empty());

  dir.Picture("images/Clock.png", 180, 150, 90, 32, 16);
  dir.Picture("images/Dialogue.jpg", 20, 20, 20, 32, 16);
  f.FormKeyDown(FunctionKey(5), ModNone);
  EXPECT_FALSE(f.ClockImg.Empty()) << "the plaque added after the start shows after F5";

  f.LoadDialogue("Scene");
  EXPECT_FALSE(f.DialogueBackImg.Empty());
  dir.Picture("images/Dialogue.jpg", 20, 20, 20, 64, 16);
  f.FormKeyDown(FunctionKey(5), ModNone);
  EXPECT_EQ(f.DialogueBackImg.Width(), 64) << "a repainted backdrop is read again";
}

TEST_F(AuthorMode, TheInspectorSaysWhyTheChatPickedWhatItPicked) {
  f.Warp({"Scene", {}, {{3, 12}}, std::nullopt, std::nullopt});
  f.Image1MouseDown(1, 1);
  f.GameState = StatePlaceMenu;
  f.LoadMenu("Tavern");
  dir.Write("dial/Actions/Chat.txt", {"SMITH_MET", "Chat/Smith", "3>20", "Chat/Smith", "", "Chat/Gossip"});
  f.LoadAction("Chat");
  EXPECT_EQ(f.Author.Picks["Chat"],
            "dial/Actions/Chat.txt; entry 1 'Chat/Smith' skipped: SMITH_MET is not set; entry 2 "
            "'Chat/Smith' skipped: 3>20 fails: attribute 3 is 12; entry 3 'Chat/Gossip' picked");
}

// A file of the screen saved on disk is read again at the next look of the watch timer:
// a dialogue at the block on screen, with the answers chosen so far still counting.
TEST_F(AuthorMode, ASavedDialogueIsReadAgainAtTheBlockOnScreen) {
  dir.Write("dial/Walk.txt", {"", "Smith", "First.", "", "Go left.", "left", "", "Go right.", "", "%%",
                              "left", "Smith", "Left it is.", "%%",
                              "-left", "Smith", "Right it is.", "%%", "", "Smith", "Last.", "%%", "==", "=="});
  f.Warp({"Walk", {}, {}, std::nullopt, std::nullopt});
  f.WatchFiles();  // the screen's files are noted
  f.HoverButton(1);
  f.Image1MouseDown(1, 1);  // "Go left."
  ASSERT_EQ(f.LineSaid, "Left it is.");
  f.WatchFiles();
  f.WatchFiles();
  EXPECT_EQ(f.LineSaid, "Left it is.") << "nothing changed, nothing is read";

  // The line on screen mended, and a line added above it.
  dir.Write("dial/Walk.txt", {"", "Smith", "First of all.", "", "Go left.", "left", "", "Go right.", "", "%%",
                              "left", "Smith", "Left it is, then.", "%%",
                              "-left", "Smith", "Right it is.", "%%", "", "Smith", "Last.", "%%", "==", "=="});
  f.WatchFiles();
  EXPECT_EQ(f.LineSaid, "Left it is, then.") << "the same block, as the same answers lead to it";
  EXPECT_TRUE(Has(AuthorOverlayLines(f), "File: dial/Walk.txt:11 "));
  EXPECT_EQ(f.History.Lines.back().Text, "Left it is, then.");
  // The history keeps the player's own answer between the two lines said.
  ASSERT_GE(f.History.Lines.size(), 3u);
  EXPECT_EQ(f.History.Lines[f.History.Lines.size() - 2].Text, "Go left.");
  EXPECT_EQ(f.History.Lines[f.History.Lines.size() - 3].Text, "First.") << "the old line is not said twice";
  f.Image1MouseDown(1, 1);
  EXPECT_EQ(f.LineSaid, "Last.");
}

// The watch knows the state each file of the screen was read in: a save made before
// the watch timer's first look (just after the dialogue came on screen) is read too.
TEST_F(AuthorMode, ADialogueSavedBeforeTheFirstLookIsReadAgain) {
  dir.Write("dial/Two.txt", {"", "", "First.", "%%", "", "", "Second.", "%%", "==", "=="});
  f.Warp({"Two", {}, {}, std::nullopt, std::nullopt});
  f.Image1MouseDown(1, 1);
  ASSERT_EQ(f.LineSaid, "Second.");
  dir.Write("dial/Two.txt", {"", "", "First.", "%%", "", "", "Second, mended.", "%%", "==", "=="});
  f.WatchFiles();
  EXPECT_EQ(f.LineSaid, "Second, mended.");
}

// An editor that empties the file before it writes the new text, both within one tick
// of the disk's write times: a look between the two steps leaves the dialogue on
// screen as it was, and the new text comes at the block on screen.
TEST_F(AuthorMode, ADialogueEmptiedThenWrittenEndsWithItsNewTextAtTheBlockOnScreen) {
  const std::string path = dir.Path() + "/dial/Two.txt";
  for (bool lookBetween : {true, false}) {
    dir.Write("dial/Two.txt", {"", "", "First.", "%%", "", "", "Second.", "%%", "==", "=="});
    f.Warp({"Two", {}, {}, std::nullopt, std::nullopt});
    f.Image1MouseDown(1, 1);
    f.WatchFiles();
    ASSERT_EQ(f.LineSaid, "Second.");
    const auto written = std::filesystem::last_write_time(path);
    dir.WriteRaw("dial/Two.txt", "");
    std::filesystem::last_write_time(path, written);
    if (lookBetween) {
      f.WatchFiles();
      EXPECT_EQ(f.GameState, StateDialogue) << "an emptied file does not end the dialogue";
      EXPECT_EQ(f.LineSaid, "Second.");
    }
    dir.Write("dial/Two.txt", {"", "", "First.", "%%", "", "", "Second, mended.", "%%", "==", "=="});
    std::filesystem::last_write_time(path, written);
    f.WatchFiles();
    EXPECT_EQ(f.LineSaid, "Second, mended.") << "look between the steps: " << lookBetween;
    f.Image1MouseDown(1, 1);
    EXPECT_EQ(f.GameState, StateTown) << "the dialogue goes on from the block on screen";
  }
}

// After a reload the checker looks at the files read again, and its first finding is
// in the inspector, opened for it: a deleted "%%" is seen at once.
TEST_F(AuthorMode, TheCheckAfterAReloadShowsItsFirstFindingInTheInspector) {
  f.Author.CheckFiles = FirstFindingIn;
  dir.Picture("speakers/Smith.jpg", 150, 120, 100, 16, 24);  // a portrait's shape: no warning of its own
  f.Warp({"Scene", {}, {}, std::nullopt, std::nullopt});
  f.WatchFiles();
  // The "%%" after the first block deleted: the next block reads as an answer.
  dir.Write("dial/Scene.txt", {"", "Smith", "Who are you?", "", "Smith", "Still here?", "%%", "==", "0+1", "=="});
  f.WatchFiles();
  EXPECT_TRUE(f.Author.OverlayShown);
  EXPECT_EQ(f.Author.LastCheck.rfind("dial/Scene.txt:4: error: a \"%%\" is missing", 0), 0u) << f.Author.LastCheck;
  EXPECT_TRUE(Has(AuthorOverlayLines(f), "Check: dial/Scene.txt:"));

  dir.Write("dial/Scene.txt", {"", "Smith", "Who are you?", "%%", "==", "0+1", "=="});
  f.WatchFiles();
  EXPECT_EQ(f.Author.LastCheck, "nothing wrong in the files read again");
}

// A menu read again is checked as the whole check reads it, targets and all: a place's
// "pray" is an error at once. A menu the game cannot read shows an error box, and its
// words stay in the inspector rather than the last check's "nothing wrong".
TEST_F(AuthorMode, TheLiveCheckReadsAMenusTargetsAndKeepsAnErrorBoxsWords) {
  f.Author.CheckFiles = FirstFindingIn;
  f.Warp({"Scene", {}, {}, std::nullopt, std::nullopt});
  f.Image1MouseDown(1, 1);  // back in the town
  f.GameState = StatePlaceMenu;
  f.LoadMenu("Tavern");
  f.WatchFiles();
  dir.Write("txts/Tavern.txt", Join({Button(0.1, 0.1, 0.2, 0.2, "pray", "Pray here"), Button(0.1, 0.3, 0.2, 0.4, "Chat"),
                                     Button(0.1, 0.5, 0.2, 0.6, "DiceGame"), Button(0.1, 0.7, 0.2, 0.8, "Resume")}));
  f.WatchFiles();
  EXPECT_EQ(f.Author.LastCheck.rfind("txts/Tavern.txt:5: error: \"pray\" is no action of a place: the button does "
                                     "nothing; did you mean Pray?", 0), 0u) << f.Author.LastCheck;
  EXPECT_TRUE(f.Author.OverlayShown);

  f.Author.OverlayShown = false;
  dir.Write("txts/Tavern.txt", Join({{"0,1", "0.1", "0.2", "0.2", "Pray", ""}}));
  EXPECT_THROW(f.WatchFiles(), GameError) << "the error box";
  EXPECT_NE(f.Author.LastCheck.find("txts/Tavern.txt:1: expected a button edge"), std::string::npos)
      << f.Author.LastCheck;
  EXPECT_TRUE(f.Author.OverlayShown);
  EXPECT_EQ(f.CurrentMenu, "Tavern");
}

TEST_F(AuthorMode, AnOpenActionPanelIsRepaintedWithItsNewPicture) {
  f.Warp({"Scene", {}, {}, std::nullopt, std::nullopt});
  f.Image1MouseDown(1, 1);
  f.GameState = StatePlaceMenu;
  f.LoadMenu("Tavern");
  f.LoadAction("Pray");
  ASSERT_EQ(f.GameState, StateActionResult);
  f.WatchFiles();
  dir.Picture("images/Action.png", 10, 10, 10, 24, 16);
  f.WatchFiles();
  EXPECT_EQ(f.ActionImg.Width(), 24);
  EXPECT_EQ(f.GameState, StateActionResult);
  EXPECT_EQ(f.LineSaid, "You pray in the church and some of the people notice that") << "the result stays";
}

TEST_F(AuthorMode, NothingIsWatchedOutsideAuthorMode) {
  f.GameState = StateMenu;
  f.LoadMenu("MainMenu");
  f.WatchFiles();
  dir.Write("txts/MainMenu.txt", Button(0.5, 0.5, 0.6, 0.6, "ExitGame"));
  f.WatchFiles();
  EXPECT_NE(f.BTarg, BTA{"ExitGame"});
  f.Author.Enabled = true;
  f.WatchFiles();
  dir.Write("txts/MainMenu.txt", Button(0.5, 0.5, 0.6, 0.6, "NewGame"));
  f.WatchFiles();
  EXPECT_EQ(f.BTarg, BTA{"NewGame"});
}

// The inspector's keys: a flag set and cleared, an attribute nudged, each applied as a
// closing section would and named as the author's; the event the clock tries next.
TEST_F(AuthorMode, TheInspectorsKeysChangeFlagsAndAttributesAsTheAuthors) {
  f.Warp({"Scene", {}, {}, std::nullopt, std::nullopt});
  f.Image1MouseDown(1, 1);  // back in the town
  ASSERT_EQ(f.GameState, StateTown);
  const int32_t respect = f.Attrib[7];
  f.FormKeyDown(FunctionKey(2), ModNone);
  EXPECT_TRUE(f.PEff.empty()) << "the keys act only while the inspector is open";

  f.FormKeyDown(FunctionKey(3), ModNone);
  const std::vector<std::string> flags = FlagsToPick(f);
  for (const char* flag : {"READY_TO_END", "ENDED", "SMITH_MET"})
    EXPECT_NE(std::find(flags.begin(), flags.end(), flag), flags.end()) << flag;
  f.Author.SelectedFlag.clear();
  f.FormKeyDown(FunctionKey(1), ModNone);
  const std::string picked = f.Author.SelectedFlag;
  EXPECT_EQ(picked, flags.front());
  f.FormKeyDown(FunctionKey(2), ModNone);
  EXPECT_EQ(f.PEff, BTA{picked});
  for (int i = 0; i < 7; ++i) f.FormKeyDown(FunctionKey(4), ModNone);  // coins .. respect
  f.FormKeyDown(KeyPageUp, ModShift);
  f.FormKeyDown(KeyPageDown, ModNone);
  EXPECT_EQ(f.Attrib[7], respect + 9);
  EXPECT_TRUE(Has(AuthorOverlayLines(f), "Changed by the author: " + picked + " set, respect +9"));
  EXPECT_TRUE(Has(AuthorOverlayLines(f), "Story flags: " + picked + " (author)"));
  EXPECT_TRUE(Has(AuthorOverlayLines(f), "Next event: 'Events/Fair' (dial/EventsMaster.txt:1), 10000 in 10000"));

  f.FormKeyDown(FunctionKey(2), ModNone);
  EXPECT_TRUE(f.PEff.empty());
  EXPECT_TRUE(Has(AuthorOverlayLines(f), picked + " cleared"));
  dir.Write("dial/EventsMaster.txt", {"NEVER", "100", "Events/Fair"});
  EXPECT_TRUE(Has(AuthorOverlayLines(f), "Next event: none can start now"));
}

TEST(WhyNotMet, NamesTheConditionThatFailed) {
  AT attrib{};
  attrib[3] = 12;
  BTA deff = {"kind"}, peff = {"Bell"};
  RequirementWorld world{attrib, 300, deff, peff};
  const std::pair<const char*, const char*> cases[] = {
      {"", ""},
      {"Bell*kind", ""},
      {"-Bell", "Bell is set"},
      {"Bell*Maud", "Maud is not set"},
      {"Bell*3>20*Maud", "3>20 fails: attribute 3 is 12"},
      {"-3>20*%100", ""},
      {"%1440", "%1440 fails: the time is 300"},
      {"Bell**", "an empty condition never holds"},
      {"3=5", "3=5 never holds"},
  };
  for (const auto& [line, why] : cases) EXPECT_EQ(WhyNotMet(line, world), why) << line;
}

}  // namespace
