// The actions of a place that start a dialogue: sitting, chatting and the patrols,
// with their lists of requirement and dialogue-name pairs.
#include "TownFixture.h"
#include "platform/GameError.h"

#include <filesystem>

namespace {

// Drives LoadAction from the tavern's menu against small data files and checks which dialogue
// starts, what the clock is charged and where the game returns to. SetUp leaves the game in the
// place menu at minute 500 with an empty canvas log, so a later change comes from the action under
// test. Several tests call SetUp a second time to start over within one test, and make their
// changes to files or menu after that call.
class TownActionDialogues : public ::testing::Test {
protected:
  void SetUp() override {
    WriteTownData(dir);
    f.GameState = StatePlaceMenu;
    f.LoadMenu("Tavern");
    f.ReturnState = StateTown;
    f.GameTime = 500;
    game.canvas.Log.clear();
  }
  // Members are built in this order: the game needs the folder's path, and f refers into the game.
  TempDir dir;
  HeadlessGame game{dir.Path()};
  TForm1& f = game.form;
};

TEST_F(TownActionDialogues, ChatStartsTheFirstDialogueWhoseRequirementHolds) {
  f.LoadAction("Chat");  // "SMITH_MET" fails, the empty requirement on line 3 holds
  EXPECT_EQ(f.GameState, StateDialogue);
  EXPECT_EQ(f.ReturnState, StatePlaceMenu);
  EXPECT_EQ(f.LineSaid, "Welcome.");
  EXPECT_EQ(f.GameTime, 500);
  f.Image1MouseDown(1, 1);  // the dialogue ends and sets the flag
  EXPECT_EQ(f.GameState, StatePlaceMenu);
  EXPECT_EQ(f.CurrentMenu, "Tavern");
  // The flag set by the first talk makes the "SMITH_MET" pair hold. It stands earlier in the list,
  // so it wins over the empty requirement.
  f.LoadAction("Chat");
  EXPECT_EQ(f.LineSaid, "Again?");
}

TEST_F(TownActionDialogues, WhenNoDialogueQualifiesOnlyThePatrolCostsTime) {
  // Neither pair can start a dialogue: nobody has set the flag, and the coins are not above 1000.
  dir.Write("dial/Actions/Chat.txt", {"NOBODY", "Chat/Smith", "0>1000", "Chat/Gossip"});
  dir.Write("dial/Actions/CheckPatrolsTavern.txt", {"NOBODY", "Chat/Smith"});
  f.LoadAction("Chat");
  EXPECT_EQ(f.GameTime, 500);
  f.LoadAction("CheckPatrols");
  // The patrol takes 70 minutes even when no dialogue follows, while the chat before it left the
  // clock at 500.
  EXPECT_EQ(f.GameTime, 570);
  EXPECT_EQ(f.GameState, StatePlaceMenu);
  EXPECT_EQ(f.ReturnState, StateTown);
  EXPECT_TRUE(game.canvas.Log.empty()) << "the place's menu stays as it is";
}

TEST_F(TownActionDialogues, ThePatrolListIsThePlacesOwn) {
  dir.Write("dial/Actions/CheckPatrolsTavern.txt", {"", "Chat/Smith"});
  f.LoadAction("CheckPatrols");
  EXPECT_EQ(f.GameState, StateDialogue);
  EXPECT_EQ(f.LineSaid, "Again?");
  EXPECT_EQ(f.GameTime, 570);

  SetUp();
  f.CurrentMenu = "Barracks";  // no list of its own: nothing is charged
  EXPECT_THROW(f.LoadAction("CheckPatrols"), GameError);
  EXPECT_EQ(f.GameTime, 500);
}

TEST_F(TownActionDialogues, APlaceWithItsOwnChatListChatsFromItAndOthersFromTheCommonOne) {
  dir.Write("dial/Actions/ChatTavern.txt", {"", "Chat/Smith"});
  f.LoadAction("Chat");
  EXPECT_EQ(f.LineSaid, "Again?") << "the tavern's own list";

  SetUp();
  f.CurrentMenu = "Barracks";
  f.LoadAction("Chat");
  EXPECT_EQ(f.LineSaid, "Welcome.") << "the common list";

  SetUp();
  dir.Write("dial/Actions/ChatTavern.txt", {"NOBODY", "Chat/Smith"});
  f.LoadAction("Chat");
  // The common list would have offered "Welcome." here, but a failing list of the place's own does
  // not fall through to it.
  EXPECT_EQ(f.GameState, StatePlaceMenu) << "a place's own list replaces the common one";
}

// A missing dialogue is found before the time is charged: a failed "Sit" costs nothing.
TEST_F(TownActionDialogues, SittingCostsTwentyMinutesOnlyWhenItsDialogueIsThere) {
  f.LoadAction("Sit");
  EXPECT_EQ(f.GameState, StateDialogue);
  EXPECT_EQ(f.ReturnState, StatePlaceMenu);
  EXPECT_EQ(f.LineSaid, "You sit a while.");
  EXPECT_EQ(f.GameTime, 520);

  SetUp();
  std::filesystem::remove(dir.Path() + "/dial/Sit.txt");
  EXPECT_THROW(f.LoadAction("Sit"), GameError);
  EXPECT_EQ(f.GameTime, 500);
  EXPECT_EQ(f.GameState, StatePlaceMenu);
}

TEST_F(TownActionDialogues, ARequirementWithoutADialogueNameIsRefused) {
  // The third line is an empty requirement with no name after it. The error gives the line of that
  // requirement, counted from 1, and no dialogue starts.
  dir.Write("dial/Actions/Chat.txt", {"NOBODY", "Chat/Smith", ""});
  try {
    f.LoadAction("Chat");
    ADD_FAILURE() << "a dialogue started";
  } catch (const GameError& e) {
    EXPECT_NE(std::string(e.what()).find("Chat.txt:3:"), std::string::npos) << e.what();
  }
  EXPECT_EQ(f.GameState, StatePlaceMenu);
  EXPECT_EQ(f.ReturnState, StateTown);
}

}  // namespace
