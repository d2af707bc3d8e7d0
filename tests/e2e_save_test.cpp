// The real game on a private X display, as a player meets the questions that guard
// saved play and the sound settings kept between runs.
#include "Desktop.h"
#include "Fixture.h"
#include "TownFixture.h"
#include "music/SoundSettings.h"
#include "overlay/MessageBox.h"
#include "game/SaveQuestions.h"
#include "platform/Canvas.h"
#include "platform/TextFile.h"

#include <chrono>
#include <cstdio>

namespace {

constexpr int kWidth = 1280, kHeight = 720, kSurfaceHeight = kHeight + 25;

uint32_t Rgb(TColor c) { return (uint32_t{c.R} << 16) | (uint32_t{c.G} << 8) | c.B; }

// Each menu its own colour, so a screenshot tells which one shows.
struct Screen {
  const char* menu;
  TColor colour;
};
constexpr Screen kMain{"MainMenu", {200, 40, 40}}, kPause{"GameMenu", {40, 160, 40}},
    kSave{"SaveMenu", {40, 40, 200}}, kLoad{"LoadMenu", {200, 200, 40}}, kOptions{"Options", {40, 200, 200}};

// A town with a main menu to load a game from, a pause menu to leave it and the save
// menu, every menu in its colour, slot 1 holding a game, and the plate that opts in.
void WriteGameToLeave(const TempDir& dir) {
  WriteTownData(dir);
  for (const Screen& s : {kMain, kPause, kSave, kLoad, kOptions})
    dir.Picture(std::string("images/") + s.menu + ".jpg", s.colour.R, s.colour.G, s.colour.B, 64, 36);
  dir.Picture("images/MenuPlate.png", 240, 230, 200, 30, 10);
  dir.Write("txts/MainMenu.txt", Join({Button(0.1, 0.1, 0.3, 0.2, "LoadMenu"), Button(0.1, 0.3, 0.3, 0.4, "Options")}));
  dir.Write("txts/LoadMenu.txt", Join({Button(0.1, 0.1, 0.3, 0.2, "Load1")}));
  dir.Write("txts/GameMenu.txt", Join({Button(0.1, 0.1, 0.3, 0.2, "SaveMenu"), Button(0.1, 0.3, 0.3, 0.4, "ExitGame")}));
  dir.Write("txts/SaveMenu.txt", Join({Button(0.1, 0.1, 0.3, 0.2, "Save1"), Button(0.1, 0.3, 0.3, 0.4, "PauseMenu")}));
  dir.Write("txts/Options.txt", Join({Button(0.1, 0.1, 0.3, 0.2, "TurnSound"), Button(0.1, 0.3, 0.3, 0.4, "Volume-")}));
  dir.Write("soundtrack/MasterFile.txt", {"1", "silence", "60"});  // silent, without a report
  dir.Write("dial/EventsMaster.txt", {""});  // no event comes between the player and the menus
  dir.Write("saves/SaveSlot1.txt", {"GameMenu", "%%", "600", "1", "5", "0", "0", "100", "6", "10", "20", "70",
                                    "50", "30", "50", "40", "0", "0"});
}

// The player's folders inside the test's folder: nothing is read from or written to
// the home of whoever runs the tests.
Environment PlayersFolders(const TempDir& dir) {
  return {{"XDG_CONFIG_HOME", dir.Path() + "/config"}, {"XDG_DATA_HOME", dir.Path() + "/share"}};
}

class PlayerSees {
public:
  explicit PlayerSees(Desktop& desk) : desk_(desk) {}

  // Waits (up to 5 s) until the screen is this menu.
  bool Menu(const Screen& s) { return Pixel(kWidth - 20, kHeight - 20, Rgb(s.colour)); }

  // Waits (up to 5 s) until one of the game's questions shows, or with `shown` false
  // until it is gone: its caption band crosses the centre column.
  bool Question(bool shown = true) {
    return WaitUntil([&] {
      SDL_Surface* shot = desk_.Screenshot();
      bool seen = false;
      for (int y = 0; shot && y < kHeight && !seen; y += 2)
        seen = Near(Desktop::Pixel(shot, kWidth / 2, y), Rgb(kQuestionBand), 6);
      if (shot) SDL_FreeSurface(shot);
      return seen == shown;
    });
  }

  // Moves onto the middle of a button given in fractions of the surface, and clicks.
  void Click(double left, double top, double right, double bottom) {
    int x = static_cast<int>((left + right) / 2 * kWidth), y = static_cast<int>((top + bottom) / 2 * kSurfaceHeight);
    desk_.XDo("mousemove " + std::to_string(x + 3) + " " + std::to_string(y + 3));
    desk_.XDo("mousemove " + std::to_string(x) + " " + std::to_string(y) + " click 1");
  }
  void ClickFirst() { Click(0.1, 0.1, 0.3, 0.2); }
  void ClickSecond() { Click(0.1, 0.3, 0.3, 0.4); }

  bool Ended() {
    for (int i = 0; i < 50 && desk_.GameRunning(); ++i) SDL_Delay(100);
    return !desk_.GameRunning();
  }

private:
  bool Pixel(int x, int y, uint32_t colour) {
    return WaitUntil([&] { return PixelNear(desk_, x, y, colour); });
  }
  Desktop& desk_;
};

// Starts the game over the folder, the player's folders inside it, and waits for its
// main menu.
::testing::AssertionResult StartAtTheMainMenu(Desktop& desk, const TempDir& dir) {
  if (!desk.Ready()) return ::testing::AssertionFailure() << "Xvfb did not start";
  desk.Launch(VELLMOOR_BINARY, dir.Path(), PlayersFolders(dir));
  if (!desk.WaitForWindow("Vellmoor")) return ::testing::AssertionFailure() << "the game's window did not appear";
  if (!PlayerSees(desk).Menu(kMain)) return ::testing::AssertionFailure() << "no main menu";
  return ::testing::AssertionSuccess();
}

// The game time a slot file holds (its fourth line when it has no story flags).
std::string SlotTime(const TempDir& dir) { return SplitLines(dir.Read("saves/SaveSlot1.txt")).at(2); }

TEST(EndToEndSaving, UnsavedPlayIsGuardedAndASaveOverAGameAsksFirst) {
  TempDir dir;
  WriteGameToLeave(dir);
  Desktop desk(kWidth, kHeight);
  ASSERT_TRUE(StartAtTheMainMenu(desk, dir));
  PlayerSees see(desk);

  see.ClickFirst();  // Load Game
  ASSERT_TRUE(see.Menu(kLoad)) << "no load menu";
  see.ClickFirst();  // Load1: the town, with the clock running
  SDL_Delay(1500);   // a few game minutes of play
  desk.PressKey("Vellmoor", "Escape");
  ASSERT_TRUE(see.Menu(kPause)) << "Escape in the town did not pause";

  see.ClickSecond();  // ExitGame with unsaved play: asked, and No stays
  ASSERT_TRUE(see.Question()) << "leaving unsaved play asked nothing";
  desk.PressKey("Vellmoor", "Escape");
  ASSERT_TRUE(see.Question(false)) << "No did not close the question";
  SDL_Delay(300);
  ASSERT_TRUE(desk.GameRunning()) << "No must keep the game";
  ASSERT_TRUE(see.Menu(kPause));

  see.ClickFirst();  // Save Game
  ASSERT_TRUE(see.Menu(kSave)) << "no save menu";
  see.ClickFirst();  // Save1 holds a game: asked first, and No keeps it
  ASSERT_TRUE(see.Question()) << "saving over a game asked nothing";
  desk.PressKey("Vellmoor", "Escape");
  ASSERT_TRUE(see.Question(false));
  SDL_Delay(300);
  EXPECT_EQ(SlotTime(dir), "600") << "No must keep the slot";
  see.ClickFirst();  // asked again: Return is No, and Y saves
  ASSERT_TRUE(see.Question()) << "no second question";
  desk.PressKey("Vellmoor", "Return");
  ASSERT_TRUE(see.Question(false)) << "Return did not close the question";
  SDL_Delay(300);
  EXPECT_EQ(SlotTime(dir), "600") << "Return answers No";
  see.ClickFirst();
  ASSERT_TRUE(see.Question()) << "no third question";
  desk.PressKey("Vellmoor", "y");
  ASSERT_TRUE(see.Question(false)) << "Yes did not close the question";
  for (int i = 0; i < 50 && SlotTime(dir) == "600"; ++i) SDL_Delay(100);
  EXPECT_GT(std::stoi(SlotTime(dir)), 600) << "Yes must save over the slot";

  see.ClickSecond();  // back to the pause menu; nothing unsaved, so no question
  ASSERT_TRUE(see.Menu(kPause));
  see.ClickSecond();
  EXPECT_TRUE(see.Ended()) << "with the play saved, ExitGame ends the game at once";
}

// The middle of the "Yes" of an "Exit" question saying `text`, as the game lays it out
// on this screen in the same faces.
std::pair<int, int> YesOfExitQuestion(const std::string& text) {
  SurfaceCanvas canvas(kWidth, kSurfaceHeight);
  const MessageBoxSpec spec{MessageBoxSpec::Question, "Exit", text, {"Yes", "No"}, 1, 1, 1, "yn", 1.0};
  const TRect yes = LayOutMessageBox(canvas, kWidth, kHeight, spec).Buttons.at(0);
  return {(yes.Left + yes.Right) / 2, (yes.Top + yes.Bottom) / 2};
}

// Whether the window with this id is on screen (mapped and viewable).
bool Viewable(Desktop& desk, const std::string& id) {
  std::string out;
  if (FILE* p = popen(("xwininfo -display " + desk.Display() + " -id " + id + " 2>/dev/null").c_str(), "r")) {
    char buf[512];
    while (size_t n = fread(buf, 1, sizeof buf, p)) out.append(buf, n);
    pclose(p);
  }
  return out.find("IsViewable") != std::string::npos;
}

// Clicks "Yes" and waits for the window to leave the screen: the milliseconds from
// the click to the window's end, -1 when it stayed five seconds.
int MillisecondsToWindowGone(Desktop& desk, const std::string& text) {
  auto [x, y] = YesOfExitQuestion(text);
  const std::string id = desk.FindWindow("Vellmoor");
  desk.XDo("mousemove " + std::to_string(x) + " " + std::to_string(y));
  SDL_Delay(300);
  if (id.empty() || !Viewable(desk, id)) return -1;
  using Clock = std::chrono::steady_clock;
  const Clock::time_point start = Clock::now();
  desk.XDo("click 1 >/dev/null &");  // xdotool itself lingers after the click: not waited for
  for (;;) {
    const int ms = static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count());
    if (!Viewable(desk, id)) return ms;
    if (ms > 5000) return -1;
  }
}

// Loads slot 1 from the main menu and plays a moment in the town: play to lose.
void PlayAMomentInTheTown(Desktop& desk, const TempDir& dir) {
  ASSERT_TRUE(StartAtTheMainMenu(desk, dir));
  PlayerSees see(desk);
  see.ClickFirst();  // Load Game
  ASSERT_TRUE(see.Menu(kLoad)) << "no load menu";
  see.ClickFirst();  // Load1: the town, with the clock running
  SDL_Delay(1500);
}

TEST(EndToEndSaving, AltF4InTheTownWithUnsavedPlayAsksFirst) {
  TempDir dir;
  WriteGameToLeave(dir);
  Desktop desk(kWidth, kHeight);
  PlayAMomentInTheTown(desk, dir);
  PlayerSees see(desk);
  desk.PressKey("Vellmoor", "alt+F4");
  ASSERT_TRUE(see.Question()) << "Alt+F4 left unsaved play without asking";
  desk.PressKey("Vellmoor", "Escape");
  ASSERT_TRUE(see.Question(false)) << "No did not close the question";
  SDL_Delay(300);
  ASSERT_TRUE(desk.GameRunning()) << "No must keep the game";
  desk.PressKey("Vellmoor", "alt+F4");
  ASSERT_TRUE(see.Question()) << "no second question";
  const int ms = MillisecondsToWindowGone(desk, std::string(kUnsavedPlayText) + " " + kExitText);
  std::printf("Alt+F4, Yes: the window went %d ms after the click\n", ms);
  EXPECT_GE(ms, 0) << "Yes did not end the game";
  EXPECT_TRUE(see.Ended());
}

// After "Yes" the window goes first; the rest of the shutdown happens unseen.
TEST(EndToEndSaving, AfterYesTheWindowGoesAtOnce) {
  TempDir dir;
  WriteGameToLeave(dir);
  dir.Write("txts/Story.txt", {"skip=on"});  // the seen texts are written as the game ends
  Desktop desk(kWidth, kHeight);
  PlayAMomentInTheTown(desk, dir);
  PlayerSees see(desk);
  desk.PressKey("Vellmoor", "Escape");
  ASSERT_TRUE(see.Menu(kPause)) << "Escape in the town did not pause";
  see.ClickSecond();  // ExitGame, with unsaved play
  ASSERT_TRUE(see.Question()) << "leaving unsaved play asked nothing";
  const int ms = MillisecondsToWindowGone(desk, kUnsavedPlayText);
  std::printf("Exit, Yes: the window went %d ms after the click\n", ms);
  EXPECT_GE(ms, 0) << "Yes did not end the game";
  // xdotool's own start and each look take a few milliseconds of their own.
  EXPECT_LT(ms, 250) << "the window stayed on screen after Yes";
  EXPECT_TRUE(see.Ended());
}

TEST(EndToEndSaving, TheSoundSettingsAreRememberedAcrossTwoRuns) {
  TempDir dir;
  WriteGameToLeave(dir);
  const std::string settings = dir.Path() + "/config/vellmoor/settings";
  for (int run = 1; run <= 2; ++run) {
    SCOPED_TRACE("run " + std::to_string(run));
    Desktop desk(kWidth, kHeight);
    ASSERT_TRUE(StartAtTheMainMenu(desk, dir));
    PlayerSees see(desk);
    see.ClickSecond();
    ASSERT_TRUE(see.Menu(kOptions)) << "no options menu";
    if (run == 1) see.ClickFirst();  // music off
    see.ClickSecond();                 // softer
    const SoundSettings expected{false, run == 1 ? 40 : 30};  // the second run starts at 40
    for (int i = 0; i < 50 && ReadSoundSettings(settings) != expected; ++i) SDL_Delay(100);
    EXPECT_EQ(desk.StopGame(), 0);
    std::optional<SoundSettings> kept = ReadSoundSettings(settings);
    ASSERT_TRUE(kept.has_value()) << "nothing written to " << settings;
    EXPECT_EQ(kept->SoundMode, expected.SoundMode);
    EXPECT_EQ(kept->Volume, expected.Volume);
  }
}

}  // namespace
