// The library as a player meets it: a story file added with --add goes into their
// library, the game then starts with the Stories screen listing it beside the shipped
// story, and the story clicked there plays, in its own window title, to its main menu,
// where Escape goes back to the Stories screen.
// A file that is no story is refused before any window opens.
#include "Desktop.h"
#include "Fixture.h"
#include "MenuDriver.h"
#include "menus/StoriesScreen.h"
#include "render/StoriesPainter.h"

#include <cstdlib>
#include <filesystem>
#include <sys/wait.h>

namespace fs = std::filesystem;

namespace {

uint32_t Rgb(TColor c) { return (uint32_t{c.R} << 16) | (uint32_t{c.G} << 8) | c.B; }

TEST(LibraryGame, ListsTwoStoriesAndPlaysTheOneChosenToItsMainMenu) {
  Desktop desk(kDriverScreenW, kDriverScreenH);
  ASSERT_TRUE(desk.Ready()) << "Xvfb did not start";
  StartPictures();
  TempDir home, story;
  WriteMinimalMenus(story);  // its main menu's picture is a solid red
  story.Write("soundtrack/MasterFile.txt", {"1", "silence", "60"});  // silent, without a report
  story.WriteRaw("txts/Story.txt", "title=Alder Carr\nauthor=A. Reeve\nid=alder-carr\nversion=1.0\n");
  const std::string file = home.Path() + "/Downloads/Alder Carr.vellmoor";
  fs::create_directories(home.Path() + "/Downloads");
  MakeZip(file, story.Path(), kWholeStory);

  desk.Launch(VELLMOOR_BINARY, std::string(VELLMOOR_SOURCE_DIR) + "/data",
              {{"HOME", home.Path()}, {"XDG_DATA_HOME", home.Path() + "/data"},
               {"XDG_CONFIG_HOME", home.Path() + "/config"}},
              {"--add", file});
  ASSERT_TRUE(desk.WaitForWindow("Vellmoor")) << "no window";
  const StoriesLayout l = LayOutStories(kDriverScreenW, kDriverScreenH);
  const TRect picture = RowParts(l.Rows[1]).Picture;
  const int px = (picture.Left + picture.Right) / 2, py = (picture.Top + picture.Bottom) / 2;
  ASSERT_TRUE(WaitUntil([&] { return PixelNear(desk, 4, 4, Rgb(kStoriesPage), 8) && PixelNear(desk, px, py, 0xC82828); }))
      << "the Stories screen with the added story's picture did not show";
  for (int row : {0, 1}) {
    const TRect title = RowParts(l.Rows[static_cast<size_t>(row)]).Title;
    EXPECT_GT(DarkPixels(desk, title.Left, title.Top, title.Right, title.Bottom), 20) << "no title in row " << row;
  }
  const TRect third = l.Rows[2];
  EXPECT_EQ(DarkPixels(desk, third.Left + 8, third.Top + 8, third.Right - 8, third.Bottom - 8), 0)
      << "a third story is listed";

  MenuDriver menus(desk, story.Path());
  ASSERT_TRUE(menus.ChooseStory(1));
  EXPECT_TRUE(desk.WaitForWindow("Alder Carr")) << "the window is not named after the story chosen";
  ASSERT_TRUE(menus.WaitForMenu("MainMenu")) << "the story chosen did not show its main menu";
  // Escape on its main menu: the Stories screen again, still with both stories.
  desk.PressKey("Alder Carr", "Escape");
  EXPECT_TRUE(desk.WaitForWindow("Vellmoor")) << "Escape on the main menu did not go back to the Stories screen";
  EXPECT_TRUE(WaitUntil([&] { return PixelNear(desk, 4, 4, Rgb(kStoriesPage), 8) && PixelNear(desk, px, py, 0xC82828); }))
      << "the Stories screen did not show again";
  EXPECT_EQ(desk.StopGame(), 0);
  EXPECT_TRUE(fs::exists(home.Path() + "/data/vellmoor/stories/alder-carr.vellmoor")) << "not kept in the library";
}

TEST(LibraryGame, AddRefusesAFileThatIsNoStoryBeforeAnyWindow) {
  TempDir home;
  home.WriteRaw("Notes.vellmoor", "my notes");
  const std::string out = home.Path() + "/out.txt";
  const std::string command = "env -u DISPLAY XDG_DATA_HOME=\"" + home.Path() + "/data\" SDL_AUDIODRIVER=dummy timeout 20 " +
                              VELLMOOR_BINARY + " --add \"" + home.Path() + "/Notes.vellmoor\" > \"" + out + "\" 2>&1";
  const int status = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 2);
  const std::string said = home.Read("out.txt");
  EXPECT_NE(said.find("vellmoor: " + home.Path() + "/Notes.vellmoor: is not a story file"), std::string::npos) << said;
  EXPECT_EQ(said.find("display"), std::string::npos) << "a window was tried: " << said;
  EXPECT_FALSE(fs::exists(home.Path() + "/data/vellmoor/stories"));
}

}  // namespace
