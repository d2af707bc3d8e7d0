// vellmoor-new's story: what a newcomer starts from must pass the checker in its
// strictest form and play to its ending.
#include "ContentChecker.h"
#include "Fixture.h"
#include "Playtest.h"
#include "new/NewStory.h"

#include <sstream>

namespace {

// Has vellmoor-new's writer fill a new folder, then runs the strict checker and the play tester
// over that same folder, so both depend on the files written first. The second test points RunNew
// at a folder that already has a main menu and expects a refusal, with the file left as it was.
TEST(NewStory, PassesTheStrictCheckAndPlaysToItsEnding) {
  TempDir dir;
  StartPictures();
  const std::string tune = GameTune();
  ASSERT_FALSE(tune.empty()) << "the game's own tune is in the source tree";
  const std::string folder = dir.Path() + "/harbour";
  const std::vector<std::string> files = WriteNewStory(folder, tune);
  EXPECT_GE(files.size(), 30u);

  std::ostringstream lint;
  const char* argv[] = {"vellmoor-lint", "--strict", folder.c_str()};
  EXPECT_EQ(RunLint(3, argv, lint), 0) << lint.str();

  PlaytestOptions o;
  o.Folder = folder;
  o.Games = 4;
  o.Days = 10;
  const PlaytestReport r = Playtest(o);
  // The message is built only on failure, so begin() is not read from an empty map.
  EXPECT_TRUE(r.Errors.empty()) << r.Errors.begin()->first;
  EXPECT_TRUE(r.Stuck.empty());
  EXPECT_EQ(r.GamesEnded, r.Games) << "every game talks to the fishers and sees the ending";
  EXPECT_TRUE(r.DialoguesShown.count("dial/Events/Storm.txt")) << "the event comes in some game";
}

TEST(NewStory, NeverWritesOverAStory) {
  TempDir dir;
  dir.Write("txts/MainMenu.txt", {"mine"});
  std::ostringstream out;
  const std::string folder = dir.Path();
  const char* argv[] = {"vellmoor-new", folder.c_str()};
  EXPECT_EQ(RunNew(2, argv, out), 2);
  EXPECT_NE(out.str().find("holds a story already"), std::string::npos) << out.str();
  // Write ends its line with CR LF, so this is the file just as the test wrote it.
  EXPECT_EQ(dir.Read("txts/MainMenu.txt"), "mine\r\n");
}

}  // namespace
