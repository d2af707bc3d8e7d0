// Files that are not what a data file should be: pipes, devices, folders, files far
// too large. Each is refused at once with a message naming it; nothing waits on it
// or reads it without end.
#include "Fixture.h"
#include "TownFixture.h"
#include "platform/GameError.h"
#include "platform/Mixer.h"
#include "platform/Picture.h"
#include "platform/TextFile.h"

#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// The message of the GameError that `read` throws; fails the test when none is thrown.
template <class Read>
std::string Refusal(Read read) {
  try {
    read();
  } catch (const GameError& e) {
    return e.what();
  }
  ADD_FAILURE() << "expected a GameError";
  return "";
}

// A file of `size` bytes that takes no room on disk.
void SparseFile(const std::string& path, off_t size) {
  fs::create_directories(fs::path(path).parent_path());
  FILE* f = std::fopen(path.c_str(), "wb");
  ASSERT_NE(f, nullptr);
  ASSERT_EQ(ftruncate(fileno(f), size), 0);
  std::fclose(f);
}

class SpecialFiles : public ::testing::Test {
protected:
  std::string At(const std::string& relative) const { return dir.Path() + "/" + relative; }
  void Fifo(const std::string& relative) const {
    fs::create_directories(fs::path(At(relative)).parent_path());
    ASSERT_EQ(mkfifo(At(relative).c_str(), 0600), 0);
  }
  void LinkToZero(const std::string& relative) const {
    fs::create_directories(fs::path(At(relative)).parent_path());
    fs::create_symlink("/dev/zero", At(relative));
  }
  TempDir dir;
};

TEST_F(SpecialFiles, EveryKindThatIsNotARegularFileIsRefusedWithoutWaiting) {
  Fifo("pipe.txt");
  LinkToZero("zero.txt");
  fs::create_directories(At("folder.txt"));
  struct Case {
    const char* name;
    const char* what;
  } cases[] = {
      {"pipe.txt", "pipe.txt: is a pipe, not a file; refused"},
      {"zero.txt", "zero.txt: is a device, not a file; refused"},
      {"folder.txt", "folder.txt: is a folder, not a file"},
  };
  for (const Case& c : cases) {
    EXPECT_NE(Refusal([&] { ReadLines(At(c.name)); }).find(c.what), std::string::npos) << c.name;
    EXPECT_NE(Refusal([&] { Picture::FromFile(At(c.name), false); }).find(c.what), std::string::npos)
        << c.name;
  }
}

TEST_F(SpecialFiles, FilesOverTheirKindsLimitAreRefusedUnread) {
  struct Case {
    FileLimit limit;
    const char* what;
  } cases[] = {
      {kListLimit, "is too large for a list (17 MB; at most 16 MB)"},
      {kDialogueLimit, "is too large for a dialogue (65 MB; at most 64 MB)"},
      {kSlotLimit, "is too large for a save slot (17 MB; at most 16 MB)"},
  };
  for (const Case& c : cases) {
    SparseFile(At("big.txt"), static_cast<off_t>(c.limit.Bytes + 1));
    EXPECT_NE(Refusal([&] { ReadLines(At("big.txt"), c.limit); }).find(c.what), std::string::npos);
    SparseFile(At("big.txt"), static_cast<off_t>(c.limit.Bytes));  // exactly the limit is read
    EXPECT_EQ(ReadLines(At("big.txt"), c.limit).size(), 1u);
  }
}

TEST_F(SpecialFiles, AFileOfNothingButLineBreaksIsRefusedBeforeItBecomesLines) {
  // Each line costs a string: a list of bare line breaks must not cost gigabytes.
  dir.WriteRaw("breaks.txt", std::string(kListLimit.Lines() + 1, '\n'));
  EXPECT_NE(Refusal([&] { ReadLines(At("breaks.txt")); }).find("has too many lines for a list"),
            std::string::npos);
  dir.WriteRaw("breaks.txt", std::string(kListLimit.Lines(), '\n'));
  EXPECT_EQ(ReadLines(At("breaks.txt")).size(), kListLimit.Lines());
  // CR LF is one line break, not two.
  std::string crlf;
  for (size_t i = 0; i < kListLimit.Lines(); ++i) crlf += "\r\n";
  dir.WriteRaw("breaks.txt", crlf);
  EXPECT_EQ(ReadLines(At("breaks.txt")).size(), kListLimit.Lines());
}

TEST_F(SpecialFiles, ASlotThatIsAPipeOrADeviceFailsTheLoadAndChangesNothing) {
  WriteTownData(dir);
  Fifo("saves/SaveSlot1.txt");
  LinkToZero("saves/SaveSlot2.txt");
  HeadlessGame g(dir.Path());
  g.form.FormCreate();
  for (int slot : {1, 2}) {
    EXPECT_THROW(g.form.LoadGame(slot), GameError) << slot;
    EXPECT_EQ(g.form.GameState, StateMenu);
    EXPECT_FALSE(g.form.Timer1.Enabled());
  }
}

// The town's voices linked to an endless device: refused and said once, as the checker
// says it, never passed over in silence (the playtester then reports it too).
TEST_F(SpecialFiles, TownVoicesThatLinkToADeviceAreReportedOnce) {
  WriteTownData(dir);
  LinkToZero("txts/TownVoices.txt");
  HeadlessGame game(dir.Path());
  TForm1& f = game.form;
  ShowTownOnDayOne(f);
  int reports = 0;
  for (int minute = 0; minute < 30; ++minute) {
    try {
      f.Timer1Timer();
    } catch (const GameError& e) {
      ++reports;
      EXPECT_NE(std::string(e.what()).find("txts/TownVoices.txt: "), std::string::npos) << e.what();
    }
  }
  EXPECT_EQ(reports, 1);
}

TEST_F(SpecialFiles, AMusicFileThatIsAPipeIsNotOpened) {
  Fifo("soundtrack/Song.ogg");
  SdlMixer mixer;
  EXPECT_EQ(mixer.LoadMUS(At("soundtrack/Song.ogg")), nullptr);
  EXPECT_NE(mixer.Error().find("not a regular file"), std::string::npos);
}

}  // namespace
