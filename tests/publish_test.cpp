// vellmoor-publish: the checker first (a story with errors is not published, and each
// error is named), then the story as one file that the game plays, with nothing in it
// but the story; the zips it cannot make are named with the reason, and a Windows
// runtime found beside the program makes the Windows zip.
#include "Fixture.h"
#include "Publish.h"
#include "Runtimes.h"
#include "new/NewStory.h"
#include "platform/StoryArchive.h"
#include "platform/StoryFiles.h"
#include "platform/StoryFolder.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sys/wait.h>

namespace {

namespace fs = std::filesystem;

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

struct PublishRun {
  int status;
  std::string out;
};

// Runs a vellmoor-publish binary with a PATH that holds no compiler at all.
PublishRun Publish(const std::string& program, const std::string& args) {
  const std::string command = "env PATH=/nonexistent '" + program + "' " + args + " 2>&1";
  FILE* p = popen(command.c_str(), "r");
  PublishRun run{-1, ""};
  if (!p) return run;
  char buf[512];
  while (size_t n = fread(buf, 1, sizeof buf, p)) run.out.append(buf, n);
  const int status = pclose(p);
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

const std::string kPublisher = std::string(VELLMOOR_BUILD_DIR) + "/tools/publish/vellmoor-publish";

class Publishing : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_FALSE(WriteNewStory(story.Path(), GameTune()).empty());
    story.Write("saves/SaveSlot1.txt", {"a game in progress"});  // left by a test run
    story.Write("dial/Chat/Smith.txt.swp", {"an editor's swap file"});
    story.Write("notes.txt", {"the author's notes"});
  }
  void TearDown() override {
    ClearStoryFolder();
    CloseStoryArchive();
  }
  TempDir story, out;
};

TEST_F(Publishing, WritesTheStoryFileAndSaysWhichZipsItCannotMake) {
  const PublishRun run = Publish(kPublisher, "'" + story.Path() + "' --out '" + out.Path() + "/site'");
  ASSERT_EQ(run.status, 0) << run.out;
  const std::string file = out.Path() + "/site/The-Harbour-0.1.vellmoor";
  ASSERT_TRUE(fs::exists(file)) << run.out;
  EXPECT_TRUE(Contains(run.out, "Wrote " + file)) << run.out;
  EXPECT_TRUE(Contains(run.out, "Cannot write " + out.Path() + "/site/The-Harbour-0.1-windows.zip: no Windows runtime"))
      << run.out;
  EXPECT_TRUE(Contains(run.out, "Cannot write " + out.Path() + "/site/The-Harbour-0.1-web.zip: no browser runtime"))
      << run.out;
  EXPECT_TRUE(Contains(run.out, "Left out: notes.txt")) << run.out;
  EXPECT_TRUE(Contains(run.out, "Left out: dial/Chat/Smith.txt.swp")) << run.out;
  EXPECT_FALSE(Contains(run.out, "saves/")) << run.out;
  size_t written = 0;
  for (const auto& entry : fs::directory_iterator(out.Path() + "/site")) written += entry.is_regular_file();
  EXPECT_EQ(written, 1u) << "only the story file, no half-written file beside it";

  // The story file holds the story and nothing else, and reads as its folder does.
  SetStoryFolder(file);
  std::vector<std::string> folderFiles = StoryFilesUnder(story.Path());
  folderFiles.erase(std::remove_if(folderFiles.begin(), folderFiles.end(),
                                   [](const std::string& f) {
                                     return f.rfind("saves/", 0) == 0 || f == "notes.txt" || f.find(".swp") != std::string::npos;
                                   }),
                    folderFiles.end());
  EXPECT_EQ(StoryFilesUnder(file), folderFiles);
  EXPECT_EQ(ReadFileBytes(file + "/txts/Story.txt", kListLimit), ReadFileBytes(story.Path() + "/txts/Story.txt", kListLimit));
  HeadlessGame game(file);
  game.form.FormCreate();
  EXPECT_TRUE(game.dialogs.Errors.empty()) << game.dialogs.Errors.front();
  EXPECT_EQ(game.form.CurrentMenu, "MainMenu");
}

TEST_F(Publishing, RefusesAStoryTheCheckerFindsErrorsInAndNamesThem) {
  story.Write("dial/NewGame/EMaster.txt", {"1", "NoSuchOpening"});
  const PublishRun run = Publish(kPublisher, "'" + story.Path() + "' --out '" + out.Path() + "'");
  EXPECT_EQ(run.status, 1) << run.out;
  EXPECT_TRUE(Contains(run.out, "dial/NewGame/EMaster.txt:2: error:")) << run.out;
  EXPECT_TRUE(Contains(run.out, "nothing was published")) << run.out;
  EXPECT_TRUE(fs::is_empty(out.Path()));
}

// A Windows runtime beside the program (as in the Windows release) makes the zip: a
// folder with vellmoor.exe, the story under data\, and the release's fonts.
TEST_F(Publishing, AWindowsRuntimeBesideTheProgramMakesTheWindowsZip) {
  TempDir release;
  fs::copy_file(kPublisher, release.Path() + "/vellmoor-publish");
  fs::permissions(release.Path() + "/vellmoor-publish", fs::perms::owner_all);
  release.WriteRaw("vellmoor.exe", "MZ a game for Windows");
  release.WriteRaw("data/fonts/Face.ttf", "a face");
  const PublishRun run = Publish(release.Path() + "/vellmoor-publish", "'" + story.Path() + "' --out '" + out.Path() + "'");
  ASSERT_EQ(run.status, 0) << run.out;
  const std::string zip = out.Path() + "/The-Harbour-0.1-windows.zip";
  ASSERT_TRUE(fs::exists(zip)) << run.out;
  EXPECT_TRUE(Contains(run.out, "Wrote " + zip)) << run.out;
  OpenStoryArchive(zip);  // the zip is sound as a story file is (it is read the same way)
  EXPECT_EQ(ArchiveEntry("The-Harbour-0.1/vellmoor.exe"), ArchiveEntryKind::File);
  EXPECT_EQ(ArchiveEntry("The-Harbour-0.1/data/txts/MainMenu.txt"), ArchiveEntryKind::File);
  EXPECT_EQ(ArchiveEntry("The-Harbour-0.1/data/fonts/Face.ttf"), ArchiveEntryKind::File);
  EXPECT_EQ(ArchiveEntry("The-Harbour-0.1/data/saves"), ArchiveEntryKind::Missing);
  EXPECT_EQ(ReadArchiveFile("The-Harbour-0.1/vellmoor.exe", zip, kListLimit), "MZ a game for Windows");
}

// The files of a story file, sorted; it is opened for the reads that follow.
std::vector<std::string> Listing(const std::string& storyFile) {
  OpenStoryArchive(storyFile);
  SetStoryFolder(storyFile);
  return StoryFilesUnder(storyFile);
}

// The regular files under `folder`, relative to it, sorted.
std::vector<std::string> FilesIn(const std::string& folder) {
  std::vector<std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(folder))
    if (entry.is_regular_file()) files.push_back(entry.path().lexically_relative(folder).generic_string());
  std::sort(files.begin(), files.end());
  return files;
}

// The browser runtime in runtimes/web beside the program makes the web zip: the
// runtime's files at its root, the page titled with the story, and the story in
// parts: story.vellmoor with what the first menu needs, story-rest.vellmoor (named in
// the page) with the rest but the music, and the tracks as loose files. A runtime
// that lacks a file is named with it.
TEST_F(Publishing, ABrowserRuntimeBesideTheProgramMakesTheWebZip) {
  TempDir release;
  fs::copy_file(kPublisher, release.Path() + "/vellmoor-publish");
  fs::permissions(release.Path() + "/vellmoor-publish", fs::perms::owner_all);
  for (const char* file : kWebRuntimeFiles) release.WriteRaw(std::string("runtimes/web/") + file, std::string("the runtime's ") + file);
  release.WriteRaw("runtimes/web/index.html",
                   "<html><head><title>Vellmoor</title><meta name=\"vellmoor-story-rest\" content=\"\"></head>"
                   "<body><h1>Vellmoor</h1></body></html>");
  story.Write("txts/Story.txt", {"title=The Harbour & <Sea>", "version=0.1", "id=harbour"});
  const std::string run = release.Path() + "/vellmoor-publish";
  const std::string args = "'" + story.Path() + "' --out '" + out.Path() + "'";

  fs::remove(release.Path() + "/runtimes/web/vellmoor.wasm");
  PublishRun lacking = Publish(run, args);
  ASSERT_EQ(lacking.status, 0) << lacking.out;
  EXPECT_TRUE(Contains(lacking.out, "-web.zip: the browser runtime in " + release.Path() + "/runtimes/web lacks vellmoor.wasm"))
      << lacking.out;
  EXPECT_FALSE(fs::exists(out.Path() + "/The-Harbour-Sea-0.1-web.zip")) << lacking.out;

  release.WriteRaw("runtimes/web/vellmoor.wasm", "the runtime's vellmoor.wasm");
  const PublishRun made = Publish(run, args);
  ASSERT_EQ(made.status, 0) << made.out;
  const std::string zip = out.Path() + "/The-Harbour-Sea-0.1-web.zip";
  ASSERT_TRUE(fs::exists(zip)) << made.out;
  EXPECT_TRUE(Contains(made.out, "Wrote " + zip)) << made.out;
  const std::string storyFile = out.Path() + "/The-Harbour-Sea-0.1.vellmoor";
  // Unpacked as a portal does.
  auto unpack = [&](const std::string& into) {
    return std::system(("python3 -c 'import sys, zipfile; zipfile.ZipFile(sys.argv[1]).extractall(sys.argv[2])' '" +
                        zip + "' '" + into + "'").c_str());
  };
  TempDir site;
  ASSERT_EQ(unpack(site.Path()), 0);
  std::vector<std::string> expected(std::begin(kWebRuntimeFiles), std::end(kWebRuntimeFiles));
  for (const char* file : {"story.vellmoor", "story-rest.vellmoor", "soundtrack/tune.ogg"}) expected.push_back(file);
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(FilesIn(site.Path()), expected);
  EXPECT_EQ(site.Read("index.html"),
            "<html><head><title>The Harbour &amp; &lt;Sea&gt;</title><meta name=\"vellmoor-story-rest\" "
            "content=\"story-rest.vellmoor\"></head><body><h1>The Harbour &amp; &lt;Sea&gt;</h1></body></html>");
  EXPECT_EQ(site.Read("vellmoor.wasm"), "the runtime's vellmoor.wasm");
  EXPECT_EQ(site.Read("soundtrack/tune.ogg"), story.Read("soundtrack/tune.ogg"));

  const std::vector<std::string> whole = Listing(storyFile);
  const std::vector<std::string> first = Listing(site.Path() + "/story.vellmoor");
  for (const char* needed : {"txts/MainMenu.txt", "txts/Story.txt", "images/MainMenu.jpg", "images/Button.png",
                             "soundtrack/MasterFile.txt"})
    EXPECT_NE(std::find(first.begin(), first.end(), needed), first.end()) << needed << " is needed by the first menu";
  for (const char* later : {"images/Town.png", "images/GameMenu.jpg", "dial/NewGame/SMaster.txt", "soundtrack/tune.ogg"})
    EXPECT_EQ(std::find(first.begin(), first.end(), later), first.end()) << later << " is not needed by the first menu";
  // The two parts together are the whole story but its music, each file once.
  std::vector<std::string> parts = first;
  const std::vector<std::string> rest = Listing(site.Path() + "/story-rest.vellmoor");
  parts.insert(parts.end(), rest.begin(), rest.end());
  std::sort(parts.begin(), parts.end());
  std::vector<std::string> wholeButMusic;
  std::copy_if(whole.begin(), whole.end(), std::back_inserter(wholeButMusic),
               [](const std::string& f) { return !IsMusicTrack(f); });
  EXPECT_EQ(parts, wholeButMusic);
  EXPECT_NE(wholeButMusic.size(), whole.size()) << "the story has music to leave out";

  // A runtime's page with nowhere to name the rest plays the whole story file.
  release.WriteRaw("runtimes/web/index.html", "<html><head><title>Vellmoor</title></head></html>");
  ASSERT_EQ(Publish(run, args).status, 0);
  TempDir older;
  ASSERT_EQ(unpack(older.Path()), 0);
  expected.assign(std::begin(kWebRuntimeFiles), std::end(kWebRuntimeFiles));
  expected.push_back("story.vellmoor");
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(FilesIn(older.Path()), expected);
  EXPECT_EQ(older.Read("story.vellmoor"), ReadFileBytes(storyFile, kMusicLimit));
}

TEST(PublishedName, TitleAndVersionAsAFileName) {
  const struct {
    const char* title;
    const char* version;
    const char* name;
  } cases[] = {
      {"The Fen Road", "1.0", "The-Fen-Road-1.0"},
      {"Vellmoor: a reeve's week!", "2", "Vellmoor-a-reeve-s-week-2"},
      {"../../etc", "1", "etc-1"},
      {"Stra\xc3\x9f" "e", "", "Stra\xc3\x9f" "e"},
      {"???", "1.0", "story-1.0"},
  };
  for (const auto& c : cases) EXPECT_EQ(PublishedName(c.title, c.version), c.name) << c.title;
}

}  // namespace
