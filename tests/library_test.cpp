// The library of stories: what it lists (the shipped story, the story files installed
// beside it and those the player added), what adding a story file copies or refuses,
// and the Stories screen's keys, pointer and drops, all without a window.
#include "Fixture.h"
#include "app/StoriesRun.h"
#include "state/SeenBlocks.h"
#include "game/Library.h"
#include "menus/StoriesScreen.h"
#include "platform/GameError.h"
#include "platform/Keys.h"
#include "platform/StoryArchive.h"
#include "platform/StoryFolder.h"
#include "platform/TextFile.h"
#include "platform/UserFolders.h"

#include <cstdlib>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

// A small story folder: menus, its settings and, with `endings`, a list of two.
void WriteStory(const TempDir& dir, const std::string& settings, uint8_t red, bool endings = false) {
  WriteMinimalMenus(dir);
  dir.Picture("images/MainMenu.jpg", red, 40, 40, 32, 18);
  dir.WriteRaw("txts/Story.txt", settings);
  if (endings) dir.Write("txts/Endings.txt", {"", "EndA", "By the river", "", "EndB", "By the road"});
}

class Library : public ::testing::Test {
protected:
  void SetUp() override {
    setenv("XDG_DATA_HOME", (home.Path() + "/data").c_str(), 1);
    StartPictures();
    WriteStory(shipped, "title=Vellmoor\nauthor=The developers\nid=vellmoor\nversion=1.0\n", 200);
    installed = shipped.Path() + "/stories";
    added = PlayersLibraryFolder();
    fs::create_directories(installed);
  }
  void TearDown() override {
    unsetenv("XDG_DATA_HOME");
    ClearStoryFolder();
    CloseStoryArchive();
  }
  // A story file made from a fresh folder with these settings.
  std::string Pack(const std::string& file, const std::string& settings, uint8_t red, bool endings = false) {
    TempDir folder;
    WriteStory(folder, settings, red, endings);
    fs::create_directories(fs::path(file).parent_path());
    MakeZip(file, folder.Path(), kWholeStory);
    return file;
  }
  LibraryPlaces Places() const { return {shipped.Path(), installed, added}; }
  TempDir home, shipped, downloads;
  std::string installed, added;
};

std::vector<std::string> Titles(const std::vector<LibraryEntry>& entries) {
  std::vector<std::string> titles;
  for (const LibraryEntry& e : entries) titles.push_back(e.Title);
  return titles;
}

TEST_F(Library, ListsTheShippedStoryThenInstalledThenAddedStoryFiles) {
  EXPECT_FALSE(HoldsStoryFiles(Places())) << "no story files: the game starts as it always did";
  fs::create_directories(added + "/fen-road");  // a story's saves, no story
  shipped.WriteRaw("stories/Notes.txt", "not a story file");
  EXPECT_FALSE(HoldsStoryFiles(Places()));

  Pack(installed + "/Fen.vellmoor", "title=The Fen Road\nauthor=A. Reeve\nid=fen-road\nversion=1.0\n", 10);
  Pack(added + "/b.vellmoor", "title=Wool Fair\nid=wool\nversion=2\n", 20);
  Pack(added + "/a.vellmoor", "title=Alder Carr\nid=alder\nversion=1\n", 30);
  // The same story as the installed one: listed once.
  Pack(added + "/fen-road.vellmoor", "title=The Fen Road\nauthor=A. Reeve\nid=fen-road\nversion=1.0\n", 10);
  home.WriteRaw("data/vellmoor/stories/Cut Short.VELLMOOR", "PK\x03\x04 cut short");
  ASSERT_TRUE(HoldsStoryFiles(Places()));

  const std::vector<LibraryEntry> entries = ListLibrary(Places());
  EXPECT_EQ(Titles(entries), (std::vector<std::string>{"Vellmoor", "The Fen Road", "Alder Carr", "Cut Short", "Wool Fair"}));
  ASSERT_EQ(entries.size(), 5u);
  EXPECT_FALSE(entries[0].StoryFile);
  EXPECT_EQ(entries[1].Author, "A. Reeve");
  EXPECT_EQ(entries[1].Id, "fen-road");
  EXPECT_TRUE(entries[1].StoryFile);
  for (size_t i : {0u, 1u, 2u, 4u}) {
    EXPECT_EQ(entries[i].Problem, "") << entries[i].Title;
    ASSERT_FALSE(entries[i].MenuPicture.Empty()) << entries[i].Title << ": its main menu's picture";
    EXPECT_EQ(entries[i].MenuPicture.Width(), 32);
  }
  EXPECT_EQ(entries[3].Problem.rfind(added + "/Cut Short.VELLMOOR: is not a story file", 0), 0u) << entries[3].Problem;
  EXPECT_TRUE(entries[3].MenuPicture.Empty());
}

// The endings seen are the story's own, kept by its id: seen while the file lay in the
// downloads, they are counted for its copy in the library, and for no other story.
TEST_F(Library, CountsEachStorysOwnEndingsSeenByItsId) {
  const std::string story = Pack(downloads.Path() + "/Fen.vellmoor", "title=The Fen Road\nid=fen-road\n", 10, true);
  Pack(added + "/other.vellmoor", "title=Other\nid=other\n", 20, true);
  DataFolder played;
  played.Path = story;
  played.StoryFile = true;
  played.StoryId = "fen-road";
  SeenBlocks seen;
  seen.Open(SeenTextFile(played));
  MarkEndingSeen(seen, "By the road");
  ASSERT_TRUE(fs::exists(home.Path() + "/data/vellmoor/seen/stories/fen-road.txt"));

  AddToLibrary(story, added);
  const std::vector<LibraryEntry> entries = ListLibrary(Places());
  ASSERT_EQ(Titles(entries), (std::vector<std::string>{"Vellmoor", "Other", "The Fen Road"}));
  EXPECT_EQ(entries[0].Endings.Of, 0) << "a story without the list counts none";
  EXPECT_EQ(entries[1].Endings.Seen, 0);
  EXPECT_EQ(entries[1].Endings.Of, 2);
  EXPECT_EQ(entries[2].Endings.Seen, 1);
  EXPECT_EQ(entries[2].Endings.Of, 2);
}

TEST_F(Library, AddingCopiesTheStoryFileUnderItsIdAndReplacesAnEarlierCopy) {
  const std::string first = Pack(downloads.Path() + "/Fen Road (1).vellmoor", "title=The Fen Road\nid=fen-road\nversion=1\n", 10);
  const std::string copy = AddToLibrary(first, added);
  EXPECT_EQ(copy, added + "/fen-road.vellmoor");
  EXPECT_EQ(ReadFileBytes(copy, kListLimit), ReadFileBytes(first, kListLimit));
  const std::string second = Pack(downloads.Path() + "/Fen Road (2).vellmoor", "title=The Fen Road\nid=fen-road\nversion=2\n", 10);
  EXPECT_EQ(AddToLibrary(second, added), copy);
  EXPECT_EQ(ReadFileBytes(copy, kListLimit), ReadFileBytes(second, kListLimit)) << "the newer copy replaces the older";
  EXPECT_EQ(AddToLibrary(copy, added), copy) << "a story already in the library stays as it is";
  const std::string unnamed = Pack(downloads.Path() + "/Alder Carr.vellmoor", "title=Alder Carr\n", 30);
  EXPECT_EQ(AddToLibrary(unnamed, added), added + "/Alder-Carr.vellmoor") << "without an id, its file name makes one";
}

// A file the game would not play is refused with the game's own words, and nothing
// is written into the library.
TEST_F(Library, AddingRefusesWhatTheGameWouldNotPlay) {
  TempDir story;
  WriteStory(story, "title=Bad\nid=bad\n", 50);
  struct Case {
    const char* What;
    const char* Python;  // writes the zip at `out`; empty: the file is written as `Bytes`
    const char* Bytes;
    const char* Refusal;
  } cases[] = {
      {"a text file", "", "title=Not a zip\n", "is not a story file"},
      {"a path with ..", "with zipfile.ZipFile(out, 'w') as z:\n    whole(z)\n    z.writestr('../../x.txt', 'x')", "",
       ".."},
      {"a truncated zip",
       "with zipfile.ZipFile(out, 'w', zipfile.ZIP_DEFLATED) as z:\n    whole(z)\n"
       "data = open(out, 'rb').read()\nopen(out, 'wb').write(data[:len(data) // 2])",
       "", "is not a story file"},
      {"a zip without a story", "with zipfile.ZipFile(out, 'w') as z:\n    z.writestr('readme.txt', 'hello')", "",
       "holds no story (it has no txts/MainMenu.txt)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    const std::string file = downloads.Path() + "/Bad.vellmoor";
    fs::remove(file);
    if (*c.Python) MakeZip(file, story.Path(), c.Python);
    else downloads.WriteRaw("Bad.vellmoor", c.Bytes);
    try {
      AddToLibrary(file, added);
      ADD_FAILURE() << "added";
    } catch (const GameError& e) {
      const std::string message = e.what();
      EXPECT_EQ(message.rfind(file + ": ", 0), 0u) << message;
      EXPECT_NE(message.find(c.Refusal), std::string::npos) << message;
    }
    EXPECT_FALSE(fs::exists(added) && !fs::is_empty(added)) << "something was written into the library";
  }
}

// The screen's keys, pointer and wheel over six stories and "Add a story…".
TEST(StoriesScreenInput, KeysPointerAndWheelMoveTheHighlightAndTheRows) {
  StoriesScreen s;
  s.Entries.resize(6);
  s.Entries[4].Problem = "/x/Cut.vellmoor: is not a story file";
  const StoriesLayout layout = LayOutStories(1280, 720);
  auto centre = [](const TRect& r) { return std::pair<int, int>{(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2}; };

  struct Step {
    int Key, Modifiers;
    int Selected, FirstShown;
    StoriesAction Action;
  } steps[] = {
      {KeyUp, 0, 0, 0, StoriesAction::None},         // at the top already
      {KeyDown, 0, 1, 0, StoriesAction::Repaint},
      {KeyTab, 0, 2, 0, StoriesAction::Repaint},
      {KeyTab, ModShift, 1, 0, StoriesAction::Repaint},
      {KeyPageDown, 0, 5, 2, StoriesAction::Repaint},  // the rows follow the highlight
      {KeyDown, 0, 6, 2, StoriesAction::Repaint},      // "Add a story…"
      {KeyDown, 0, 6, 2, StoriesAction::None},
      {KeyHome, 0, 0, 0, StoriesAction::Repaint},
      {KeyEnd, 0, 6, 0, StoriesAction::Repaint},       // the button is always on screen
      {KeyReturn, 0, 6, 0, StoriesAction::Repaint},    // says how to add a story
      {KeyUp, 0, 5, 2, StoriesAction::Repaint},
      {KeyReturn, 0, 5, 2, StoriesAction::Play},
      {KeyEscape, 0, 5, 2, StoriesAction::Quit},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE("key " + std::to_string(step.Key) + " to " + std::to_string(step.Selected));
    EXPECT_EQ(StoriesKey(s, step.Key, step.Modifiers), step.Action);
    EXPECT_EQ(s.Selected, step.Selected);
    EXPECT_EQ(s.FirstShown, step.FirstShown);
  }
  EXPECT_EQ(s.Message, AddStoryHint());

  // Rows 2 to 5 are on screen: the pointer names the story of the row it is over.
  auto [x, y] = centre(layout.Rows[2]);
  EXPECT_EQ(StoriesPointer(s, layout, x, y), StoriesAction::Repaint);
  EXPECT_EQ(s.Selected, 4);
  EXPECT_EQ(StoriesPointer(s, layout, 2, 2), StoriesAction::None) << "off every item";
  EXPECT_EQ(s.Selected, 4);
  EXPECT_EQ(StoriesClick(s, layout, x, y), StoriesAction::Repaint) << "a story that cannot be played says why";
  EXPECT_EQ(s.Message, s.Entries[4].Problem);
  std::tie(x, y) = centre(layout.Rows[0]);
  EXPECT_EQ(StoriesClick(s, layout, x, y), StoriesAction::Play);
  EXPECT_EQ(s.Selected, 2);
  std::tie(x, y) = centre(layout.AddButton);
  EXPECT_EQ(ItemAt(s, layout, x, y), s.AddItem());

  EXPECT_EQ(StoriesWheel(s, -5), StoriesAction::None) << "the last rows are shown already";
  EXPECT_EQ(StoriesWheel(s, 1), StoriesAction::Repaint);
  EXPECT_EQ(s.FirstShown, 1);
  EXPECT_EQ(StoriesWheel(s, 3), StoriesAction::Repaint);
  EXPECT_EQ(s.FirstShown, 0);
  std::tie(x, y) = centre(layout.Rows[3]);
  EXPECT_EQ(ItemAt(s, layout, x, y), 3);
}

// A story file dropped on the screen is added and highlighted; one that is refused
// leaves the library as it was and says why.
TEST_F(Library, ADropOnTheScreenAddsTheStoryOrSaysWhyNot) {
  Pack(installed + "/Fen.vellmoor", "title=The Fen Road\nid=fen-road\n", 10);
  RecordingCanvas canvas;
  StoriesSession session(canvas, 1280, 720, Places(), ListLibrary(Places()));
  ASSERT_EQ(session.Screen.Entries.size(), 2u);

  downloads.WriteRaw("Junk.vellmoor", "junk");
  session.FileDropped(downloads.Path() + "/Junk.vellmoor");
  EXPECT_EQ(session.Screen.Entries.size(), 2u);
  EXPECT_EQ(session.Screen.Message.rfind(downloads.Path() + "/Junk.vellmoor: is not a story file", 0), 0u)
      << session.Screen.Message;

  session.FileDropped(Pack(downloads.Path() + "/Alder.vellmoor", "title=Alder Carr\nid=alder\n", 30));
  ASSERT_EQ(Titles(session.Screen.Entries), (std::vector<std::string>{"Vellmoor", "The Fen Road", "Alder Carr"}));
  EXPECT_EQ(session.Screen.Selected, 2);
  EXPECT_EQ(session.Screen.Message, "Added \u201C" "Alder Carr\u201D to your stories.");
  EXPECT_TRUE(fs::exists(added + "/alder.vellmoor"));
  EXPECT_FALSE(canvas.Find("TextRect").empty()) << "the screen was painted again";

  session.KeyDown(KeyReturn, 0);
  EXPECT_TRUE(session.Closed);
  EXPECT_EQ(session.Chosen, 2);
}

}  // namespace
