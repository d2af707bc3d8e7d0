// Symbolic links in a story folder: a link to another file of the story works, a link
// that leads out of the folder is refused, named as the story names it, by the game,
// the checker and the playtester alike.
#include "ContentChecker.h"
#include "Playtest.h"
#include "TownFixture.h"
#include "platform/GameError.h"
#include "platform/StoryFolder.h"

#include <filesystem>

namespace {

namespace fs = std::filesystem;

const char* const kRefused = "dial/Chat/Rc.txt: links outside the story folder";

// A town whose chat folder holds a link to a file outside the story (as
// `ln -s ~/.bashrc dial/Chat/Rc.txt` would), a link to a file of the story and a
// linked folder inside it.
class StoryLinks : public ::testing::Test {
protected:
  void SetUp() override {
    WriteTownData(dir);
    WriteOneLineOpenings(dir);
    outside.Write("bashrc", {"", "Secret", "export SECRET=1", "%%", "==", "", "=="});
    outside.Picture("picture.jpg", 1, 2, 3);
    dir.Write("dial/Chat/Real.txt", OneLineDialogue("Smith", "A linked line.", ""));
    fs::create_symlink(outside.Path() + "/bashrc", dir.Path() + "/dial/Chat/Rc.txt");
    fs::create_symlink("Real.txt", dir.Path() + "/dial/Chat/Alias.txt");
    fs::create_directory_symlink("Chat", dir.Path() + "/dial/Talk");
  }
  TempDir dir, outside;
};

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

TEST_F(StoryLinks, TheGameRefusesALinkOutOfTheFolderAndFollowsOnesInsideIt) {
  HeadlessGame game(dir.Path());
  TForm1& f = game.form;
  f.ReturnState = StateTown;
  try {
    f.LoadDialogue("Chat/Rc");
    ADD_FAILURE() << "the outside file was read as a dialogue";
  } catch (const GameError& e) {
    EXPECT_TRUE(Contains(e.what(), kRefused)) << e.what();
  }
  EXPECT_FALSE(Contains(f.LineSaid, "SECRET"));

  f.LoadDialogue("Chat/Alias");
  EXPECT_EQ(f.LineSaid, "A linked line.");
  f.LoadDialogue("Talk/Real");
  EXPECT_EQ(f.LineSaid, "A linked line.");

  // A picture too: the menu's background linked out of the folder.
  fs::remove(dir.Path() + "/images/Tavern.jpg");
  fs::create_symlink(outside.Path() + "/picture.jpg", dir.Path() + "/images/Tavern.jpg");
  f.GameState = StatePlaceMenu;  // a screen that shows the menu's picture
  try {
    f.LoadMenu("Tavern");
    ADD_FAILURE() << "the outside picture was shown";
  } catch (const GameError& e) {
    EXPECT_TRUE(Contains(e.what(), "images/Tavern.jpg: links outside the story folder")) << e.what();
  }
}

TEST_F(StoryLinks, TheCheckerNamesTheLinkAndNeverTheFileItLeadsTo) {
  StartPictures();
  ContentChecker checker(dir.Path());
  bool named = false;
  for (const Finding& finding : checker.Run().Sorted()) {
    const std::string line = FormatFinding(finding);
    EXPECT_FALSE(Contains(line, "..") || Contains(line, outside.Path()) || Contains(line, "SECRET")) << line;
    named = named || Contains(line, kRefused);
  }
  EXPECT_TRUE(named) << "the link was not reported";
}

TEST_F(StoryLinks, ThePlaytesterListsNoDialogueOutOfTheFolder) {
  PlaytestOptions o;
  o.Folder = dir.Path();
  o.Games = 1;
  o.Days = 1;
  PlaytestReport report = Playtest(o);
  EXPECT_EQ(report.Dialogues.count("dial/Chat/Rc.txt"), 0u);
  EXPECT_EQ(report.Dialogues.count("dial/Chat/Alias.txt"), 1u);
  bool named = false;
  for (const auto& [message, seen] : report.Errors) named = named || Contains(message, kRefused);
  EXPECT_TRUE(named) << "the link was not reported";
}

}  // namespace
