// The real programs started as a hostile shell or a second player would start them:
// with a standard descriptor closed, or two at once on one folder.
#include "Desktop.h"
#include "TownFixture.h"
#include "game/SlotFile.h"
#include "music/SoundSettings.h"
#include "platform/GameError.h"

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <functional>
#include <sys/wait.h>
#include <unistd.h>

// With descriptor 2 closed, the X connection would take its number and the warning
// about a broken settings file would be written into it: a black screen that ignores
// SIGTERM. The game must start, paint and end when asked.
TEST(HostileStart, TheGameWithStandardErrorClosedPaintsAndEndsWhenAsked) {
  TempDir dir;
  dir.Picture("images/MainMenu.jpg", 0xC8, 0x28, 0x28, 64, 36);
  dir.Write("txts/MainMenu.txt", Button(0.1, 0.1, 0.3, 0.2, "ExitGame"));
  dir.Write("config/vellmoor/settings", {"volume=abc"});
  dir.Write("soundtrack/MasterFile.txt", {"1", "silence", "60"});  // a missing track: one more warning

  Desktop desk(640, 360);
  ASSERT_TRUE(desk.Ready()) << "Xvfb did not start";
  // The shell closes descriptor 2 and then becomes the game.
  desk.Launch("/bin/sh", dir.Path(),
              {{"XDG_CONFIG_HOME", dir.Path() + "/config"}, {"XDG_DATA_HOME", dir.Path() + "/share"}},
              {"-c", "exec \"$0\" 2>&-", VELLMOOR_BINARY});
  ASSERT_TRUE(desk.WaitForWindow("Vellmoor")) << "the game's window did not appear";
  EXPECT_TRUE(WaitUntil([&] { return PixelNear(desk, 320, 180, 0xC82828); }))
      << "the main menu was not painted";
  EXPECT_EQ(desk.StopGame(), 0) << "the game did not end on SIGTERM";
}

// A window asked for larger than any screen (16384 × 16384 would be 1.6 GB of
// surfaces) is made the size of the largest screen.
TEST(HostileStart, AWindowLargerThanTheScreenIsClampedToIt) {
  TempDir dir;
  dir.Picture("images/MainMenu.jpg", 0xC8, 0x28, 0x28, 64, 36);
  dir.Write("txts/MainMenu.txt", Button(0.1, 0.1, 0.3, 0.2, "ExitGame"));
  Desktop desk(640, 360);
  ASSERT_TRUE(desk.Ready()) << "Xvfb did not start";
  desk.Launch(VELLMOOR_BINARY, dir.Path(), {}, {"--window", "16384x16384"});
  ASSERT_TRUE(desk.WaitForWindow("Vellmoor")) << "the game's window did not appear";
  EXPECT_TRUE(WaitUntil([&] { return desk.WindowSize("Vellmoor") == "640x360"; })) << desk.WindowSize("Vellmoor");
  EXPECT_EQ(desk.StopGame(), 0);
}

namespace {

// The result of `work` run in a child process (1000 when the child crashed).
int Reaped(pid_t child) {
  int status = 0;
  waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 1000;
}

int InChildProcess(const std::function<int()>& work) {
  pid_t child = fork();
  if (child == 0) _exit(std::min(work(), 255));
  return Reaped(child);
}

// Runs `work` in a child process and here at the same time; the sum of the results.
int InTwoProcesses(const std::function<int()>& work) {
  pid_t child = fork();
  if (child == 0) _exit(std::min(work(), 255));
  const int here = work();
  return here + Reaped(child);
}

}  // namespace

// Two games saving into one folder at once: each save's temporary file is its own,
// and neither game clears away the other's save in progress.
TEST(TwoGames, SavingIntoOneFolderAtOnceNeverFails) {
  TempDir dir;
  WriteTownData(dir);
  const int failures = InTwoProcesses([&] {
    HeadlessGame game(dir.Path());
    game.form.Attrib = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
    game.form.DaysPassed = 1;  // as a new game starts it
    int failed = 0;
    for (int i = 0; i < 60; ++i) {
      try {
        game.form.SaveGame(1 + i % 3);
      } catch (const GameError& e) {
        if (failed++ == 0) std::fprintf(stderr, "%s\n", e.what());
      }
    }
    return failed;
  });
  EXPECT_EQ(failures, 0);
  HeadlessGame game(dir.Path());
  for (int slot = 1; slot <= 3; ++slot) EXPECT_NO_THROW(CheckSlot(game.form, slot)) << slot;
}

// Two games remembering their sound settings at once: the file is always one game's
// whole settings, never a mixture the next start refuses.
TEST(TwoGames, SettingsWrittenAtOnceStayReadable) {
  TempDir dir;
  const std::string file = dir.Path() + "/config/vellmoor/settings";
  const int failures = InTwoProcesses([&] {
    const SoundSettings mine{getpid() % 2 == 0, static_cast<int32_t>(getpid() % 100)};
    int failed = 0;
    for (int i = 0; i < 200; ++i) {
      try {
        WriteSoundSettings(file, mine, Durability::Unsynced);
        ReadSoundSettings(file);
      } catch (const GameError& e) {
        if (failed++ == 0) std::fprintf(stderr, "%s\n", e.what());
      }
    }
    return failed;
  });
  EXPECT_EQ(failures, 0);
}

// A second game on the same saves folder says so once and goes on.
TEST(TwoGames, ASecondGameOnTheSameSavesFolderSaysSoOnce) {
  TempDir dir;
  WriteTownData(dir);
  dir.WriteRaw("saves/.gitkeep", "");
  HeadlessGame first(dir.Path());
  first.form.NoteOtherGames();
  ASSERT_TRUE(first.dialogs.Errors.empty());
  const int problems = InChildProcess([&] {
    HeadlessGame second(dir.Path());
    second.form.NoteOtherGames();
    second.form.SaveGame(2);
    second.form.NoteOtherGames();
    const std::vector<std::string> expected = {
        "Another Vellmoor is playing from this folder: saves from both can overwrite each other"};
    return second.dialogs.Errors == expected && !second.form.Closed ? 0 : 1;
  });
  EXPECT_EQ(problems, 0);
}

namespace {

// The status of a child that should end by itself within 20 s; one that does not is
// killed (1001).
int ReapedSoon(pid_t child) {
  for (int i = 0; i < 400; ++i) {
    int status = 0;
    if (waitpid(child, &status, WNOHANG) == child) return WIFEXITED(status) ? WEXITSTATUS(status) : 1000;
    usleep(50 * 1000);
  }
  kill(child, SIGKILL);
  Reaped(child);
  return 1001;
}

}  // namespace

// A playtest stopped by Ctrl+C, SIGTERM or a closed terminal removes its temporary
// folders (the games' saves and the home it gives them), pacing games as well; so does
// one whose reader went away before the report (`| head`).
TEST(HostileStop, AStoppedPlaytestLeavesNoTemporaryFolders) {
  namespace fs = std::filesystem;
  TempDir story, temp;
  WriteTownData(story);
  WriteOneLineOpenings(story);
  struct Case {
    int signal;              // 0: none, the output goes to a pipe nobody reads
    const char* mode;        // an option beside --games, or ""
    const char* games;
    long folders;            // what it has made once it plays
  } cases[] = {
      {SIGTERM, "", "1000000", 2}, {SIGINT, "", "1000000", 2}, {SIGHUP, "", "1000000", 2},
      {SIGTERM, "--pace", "1000000", 1}, {0, "", "3", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.signal) + " " + c.mode);
    int pipeEnds[2];
    ASSERT_EQ(pipe(pipeEnds), 0);
    pid_t child = fork();
    if (child == 0) {
      setenv("TMPDIR", temp.Path().c_str(), 1);
      close(pipeEnds[0]);
      if (c.signal == 0) dup2(pipeEnds[1], 1);
      else freopen("/dev/null", "w", stdout);
      const char* program = VELLMOOR_BUILD_DIR "/tools/playtest/vellmoor-playtest";
      if (*c.mode)
        execl(program, "vellmoor-playtest", story.Path().c_str(), c.mode, "--games", c.games, static_cast<char*>(nullptr));
      else
        execl(program, "vellmoor-playtest", story.Path().c_str(), "--games", c.games, static_cast<char*>(nullptr));
      _exit(127);
    }
    close(pipeEnds[1]);
    if (c.signal == 0) close(pipeEnds[0]);  // gone before the report is written
    if (c.signal != 0) {
      const bool started = WaitUntil([&] {
        return std::distance(fs::directory_iterator(temp.Path()), fs::directory_iterator()) >= c.folders;
      });
      kill(child, c.signal);
      EXPECT_EQ(ReapedSoon(child), 128 + c.signal);
      close(pipeEnds[0]);
      ASSERT_TRUE(started) << "the playtest made no temporary folders";
    } else {
      EXPECT_LT(ReapedSoon(child), 128) << "ended by a signal";
    }
    for (const auto& left : fs::directory_iterator(temp.Path())) {
      ADD_FAILURE() << left.path() << " was left";
      fs::remove_all(left.path());  // not to be counted by the next case
    }
  }
}
