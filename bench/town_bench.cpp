// The town's own costs, each beside a baseline measured in the same run:
// - a day's settlement, and a whole clock tick (minute, repaint, ending check, event
//   roll), against one repaint of the town;
// - SaveGame and LoadGame of a slot with 1,000 story flags against writing and
//   reading the same lines plainly (no flush to disk, no checks, no pictures);
// - one dice-animation tick with its repaint against the repaint alone.
// All on a 1920 × 1080 software canvas over a copy of the shipped data.
#include "form/TForm1.h"
#include "platform/Canvas.h"
#include "platform/Dialogs.h"
#include "platform/Mixer.h"
#include "platform/TextFile.h"
#include "town/Settlement.h"

#include <SDL_image.h>
#include <benchmark/benchmark.h>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
const fs::path kData = fs::path(VELLMOOR_SOURCE_DIR) / "data";

// A throw-away data folder holding the files the town, the slots and the dice use.
struct BenchData {
  BenchData() : root(fs::temp_directory_path() / ("vellmoor-town-bench-" + std::to_string(getpid()))) {
    const char* files[] = {"images/sky.jpg", "images/Town.png", "images/coin.png", "images/cog.png",
                           "images/DiceGame.jpg", "txts/Town.txt", "txts/DiceGame.txt"};
    for (const char* f : files) Copy(f);
    for (int n = 1; n <= 6; ++n) Copy("images/DiceGame/Dice" + std::to_string(n) + ".png");
    // An ending and an event that never come, so the clock stays in the town.
    Write("txts/EndingReqr.txt", "NOT_IN_THIS_STORY\r\n");
    Write("dial/EventsMaster.txt", "NOT_IN_THIS_STORY\r\n0\r\nNone\r\n");
  }
  void Write(const std::string& relative, const std::string& text) {
    fs::create_directories((root / relative).parent_path());
    std::ofstream(root / relative, std::ios::binary) << text;
  }
  ~BenchData() {
    std::error_code ec;
    fs::remove_all(root, ec);
  }
  void Copy(const std::string& relative) {
    fs::create_directories((root / relative).parent_path());
    std::error_code ec;
    fs::copy_file(kData / relative, root / relative, fs::copy_options::overwrite_existing, ec);
    if (ec) missing = relative;
  }
  fs::path root;
  std::string missing;
};

struct Game {
  explicit Game(const BenchData& data)
      : canvas(1920, 1080), form({canvas, random, dialogs, mixer}, 1920, 1055, data.root.string()) {
    IMG_Init(IMG_INIT_JPG | IMG_INIT_PNG);
    form.Attrib = {100, 6, 10, 20, 70, 50, 30, 50, 40, 0, 0};
    form.DaysPassed = 1;
    form.DiceMoney = 5;
    for (int i = 0; i < 1000; ++i) form.PEff.push_back("STORY_FLAG_" + std::to_string(i));
  }
  SurfaceCanvas canvas;
  ClockRandom random{7};
  ScriptedDialogs dialogs;
  RecordingMixer mixer;
  TForm1 form;
};

BenchData& Data() {
  static BenchData data;
  return data;
}

bool Ready(benchmark::State& state) {
  if (Data().missing.empty()) return true;
  state.SkipWithError(("missing data file: " + Data().missing).c_str());
  return false;
}

// A game showing the town, as after a load.
Game& TownGame() {
  static Game* game = [] {
    auto* g = new Game(Data());
    g->form.SaveGame(1);
    g->form.LoadGame(1);
    return g;
  }();
  return *game;
}

void BM_TownRepaint(benchmark::State& state) {
  if (!Ready(state)) return;
  Game& g = TownGame();
  for (auto _ : state) g.form.Redraw();
}
BENCHMARK(BM_TownRepaint)->Unit(benchmark::kMicrosecond);

void BM_TownTick(benchmark::State& state) {
  if (!Ready(state)) return;
  Game& g = TownGame();
  for (auto _ : state) g.form.Timer1Timer();
}
BENCHMARK(BM_TownTick)->Unit(benchmark::kMicrosecond);

void BM_DailySettlement(benchmark::State& state) {
  ClockRandom random(3);
  const AT start = {100, 6, 10, 20, 70, 50, 30, 50, 40, 0, 0};
  for (auto _ : state) {
    AT town = start;
    SettleTown(town, random);
    benchmark::DoNotOptimize(town);
  }
}
BENCHMARK(BM_DailySettlement)->Unit(benchmark::kMicrosecond);

void BM_SlotWritePlain(benchmark::State& state) {
  if (!Ready(state)) return;
  Game& g = TownGame();
  const std::string path = (Data().root / "saves/Plain.txt").string();
  for (auto _ : state) {
    std::ofstream out(path, std::ios::binary);
    out << g.form.PauseMenu << "\r\n";
    for (const std::string& flag : g.form.PEff) out << flag << "\r\n";
    out << "%%\r\n";
    for (int i = 0; i < 16; ++i) out << i << "\r\n";
  }
}
BENCHMARK(BM_SlotWritePlain)->Unit(benchmark::kMicrosecond);

void BM_SaveGame(benchmark::State& state) {
  if (!Ready(state)) return;
  Game& g = TownGame();
  for (auto _ : state) g.form.SaveGame(2);
}
BENCHMARK(BM_SaveGame)->Unit(benchmark::kMicrosecond);

void BM_SlotReadPlain(benchmark::State& state) {
  if (!Ready(state)) return;
  TownGame();
  const std::string path = (Data().root / "saves/SaveSlot1.txt").string();
  for (auto _ : state) benchmark::DoNotOptimize(ReadLines(path));
}
BENCHMARK(BM_SlotReadPlain)->Unit(benchmark::kMicrosecond);

void BM_LoadGame(benchmark::State& state) {
  if (!Ready(state)) return;
  Game& g = TownGame();
  for (auto _ : state) g.form.LoadGame(1);
}
BENCHMARK(BM_LoadGame)->Unit(benchmark::kMicrosecond);

// The dice table with a round under way at tick t = 45 (both dice moving).
Game& DiceGame() {
  static Game* game = [] {
    auto* g = new Game(Data());
    g->form.GameState = StateDiceGame;
    g->form.LoadMenu("DiceGame");
    g->form.Timer3.SetEnabled(true);
    g->form.Timer3Timer();  // t = 0: the faces are loaded and the dice placed
    return g;
  }();
  return *game;
}

void BM_DiceTableRepaint(benchmark::State& state) {
  if (!Ready(state)) return;
  Game& g = DiceGame();
  for (auto _ : state) g.form.Redraw();
}
BENCHMARK(BM_DiceTableRepaint)->Unit(benchmark::kMicrosecond);

void BM_DiceTick(benchmark::State& state) {
  if (!Ready(state)) return;
  Game& g = DiceGame();
  const auto placed = g.form.Dices;
  for (auto _ : state) {
    g.form.Timer3.Tag = 45;
    g.form.Dices = placed;
    g.form.Timer3Timer();
  }
}
BENCHMARK(BM_DiceTick)->Unit(benchmark::kMicrosecond);

}  // namespace
