// A story file as a player meets it: "vellmoor Story.vellmoor" from an unrelated
// folder with a fresh home plays the story inside the file, and a save lands in the
// player's folder for the story's id, never in or beside the file.
#include "Desktop.h"
#include "Fixture.h"
#include "TownFixture.h"
#include "MenuDriver.h"
#include "platform/TextFile.h"

#include <cstdlib>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

// The shipped story as one file, without its saves.
void PackShippedStory(const std::string& out) {
  const std::string command = std::string("python3 -c \"import zipfile, os, sys\n"
                                          "root = sys.argv[1]\n"
                                          "with zipfile.ZipFile(sys.argv[2], 'w', zipfile.ZIP_DEFLATED) as z:\n"
                                          "    for r, ds, fs in os.walk(root):\n"
                                          "        ds[:] = [d for d in ds if d != 'saves']\n"
                                          "        for f in fs: z.write(os.path.join(r, f), os.path.relpath(os.path.join(r, f), root))\" \"") +
                              VELLMOOR_SOURCE_DIR + "/data\" \"" + out + "\"";
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
}

// The story that comes beside the shipped one, as the build publishes it.
void CopyFenRoad(const std::string& out) {
  fs::copy_file(std::string(VELLMOOR_BUILD_DIR) + "/stories/The-Fen-Road-1.0.vellmoor", out);
}

// Each story file: how it is made, its folder in the source tree (for the menus'
// pictures), its window title and its id (txts/Story.txt), which its saves are kept
// under.
struct StoryCase {
  const char* Name;
  void (*Make)(const std::string& out);
  const char* Folder;
  const char* Title;
  const char* Id;
};

const StoryCase kStories[] = {
    {"the shipped story packed", PackShippedStory, "data", "Vellmoor", "vellmoor"},
    {"The Fen Road as published", CopyFenRoad, "stories/fen-road", "The Fen Road", "fen-road"},
};

TEST(StoryFileGame, PlaysFromTheFileAndSavesInThePlayersFolderForItsId) {
  Desktop desk(kDriverScreenW, kDriverScreenH);
  ASSERT_TRUE(desk.Ready()) << "Xvfb did not start";
  StartPictures();
  for (const StoryCase& c : kStories) {
    SCOPED_TRACE(c.Name);
    TempDir home, downloads, elsewhere;
    const std::string story = downloads.Path() + "/My Week.vellmoor";
    c.Make(story);
    ASSERT_TRUE(fs::exists(story));
    const auto packed = fs::last_write_time(story);
    const auto size = fs::file_size(story);

    desk.Launch(VELLMOOR_BINARY, elsewhere.Path(),
                {{"HOME", home.Path()}, {"XDG_DATA_HOME", home.Path() + "/data"},
                 {"XDG_CONFIG_HOME", home.Path() + "/config"}},
                {story});
    MenuDriver menus(desk, std::string(VELLMOOR_SOURCE_DIR) + "/" + c.Folder);
    ASSERT_TRUE(desk.WaitForWindow(c.Title)) << "the story file's window did not appear";
    ASSERT_TRUE(menus.WaitForMenu("MainMenu")) << "the story file's main menu was not shown";
    ASSERT_TRUE(menus.PlayToPauseMenu(c.Title));
    ASSERT_TRUE(menus.SaveInSlot1());
    const std::string saves = home.Path() + "/data/vellmoor/stories/" + c.Id;
    for (int i = 0; i < 50 && !fs::exists(saves + "/SaveSlot1.txt"); ++i) SDL_Delay(100);
    desk.StopGame();

    ASSERT_TRUE(fs::exists(saves + "/SaveSlot1.txt")) << "Save1 wrote nothing in " << saves;
    EXPECT_GE(ReadLines(saves + "/SaveSlot1.txt").size(), 18u);
    EXPECT_EQ(fs::last_write_time(story), packed) << "the story file was written";
    EXPECT_EQ(fs::file_size(story), size);
    size_t beside = 0;
    for (const auto& entry : fs::directory_iterator(downloads.Path())) beside += entry.path() != story;
    EXPECT_EQ(beside, 0u) << "the game wrote beside the story file";
    EXPECT_TRUE(fs::is_empty(elsewhere.Path())) << "the game wrote into the folder it was started from";
  }
}

// The window is named after the story: its title= (in UTF-8 or Latin-1, as any line
// of the story), else "Vellmoor".
TEST(StoryFileGame, TheWindowIsNamedAfterTheStory) {
  Desktop desk(kDriverScreenW, kDriverScreenH);
  ASSERT_TRUE(desk.Ready()) << "Xvfb did not start";
  TempDir story, downloads;
  WriteTownData(story);
  WriteOneLineOpenings(story);
  story.WriteRaw("txts/Story.txt", "title=Stra\xdf" "e am Fenn\r\nid=fen-road\r\n");
  desk.Launch(VELLMOOR_BINARY, downloads.Path(), {{"HOME", downloads.Path()}}, {"--data", story.Path()});
  EXPECT_TRUE(desk.WaitForWindow("Stra\xc3\x9f" "e am Fenn")) << "the window is not named after the story";
  desk.StopGame();
}

}  // namespace
