// The story engine's costs at 1920 × 1080 on the software canvas: one dialogue step
// of a 200-block file with its repaint, against the repaint of the same dialogue
// screen alone; and LoadEvents on a 100-event file, against reading that file.
#include "form/TForm1.h"
#include "platform/Canvas.h"
#include "platform/TextFile.h"

#include <SDL.h>
#include <SDL_image.h>
#include <benchmark/benchmark.h>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

void WriteLines(const fs::path& path, const std::vector<std::string>& lines) {
  fs::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary);
  for (const std::string& line : lines) out << line << "\r\n";
}

// A portrait of the size the renderer draws at this height, with some detail so the
// JPEG is not trivially small.
void WritePortrait(const fs::path& path, uint8_t shade) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 720, 1080, 32, SDL_PIXELFORMAT_ARGB8888);
  for (int y = 0; y < s->h; ++y)
    for (int x = 0; x < s->w; ++x)
      static_cast<uint32_t*>(s->pixels)[y * s->pitch / 4 + x] =
          0xFF000000u | (shade << 16) | ((x * 7 + y) & 0xFF) << 8 | ((x ^ y) & 0xFF);
  IMG_SaveJPG(s, path.string().c_str(), 85);
  SDL_FreeSurface(s);
}

std::string Sentence(int i) {
  return "Block " + std::to_string(i) +
         ": the reeve hears that the mill race has flooded the lower lanes again, and the "
         "farmers want to know who will pay for the new sluice gate before the rains.";
}

// 200 blocks of three answers (one hidden); `speakers` names alternate per block.
std::vector<std::string> LongDialogue(const std::vector<std::string>& speakers, int hiddenBlocks) {
  std::vector<std::string> lines;
  for (int i = 0; i < 200; ++i) {
    lines.push_back(i < hiddenBlocks ? "never*3>5" : "-never*%-1");
    lines.push_back(speakers[i % speakers.size()]);
    lines.push_back(Sentence(i));
    for (int a = 0; a < 3; ++a) {
      lines.push_back(a == 2 ? "3>100000" : "");
      lines.push_back("Answer " + std::to_string(a) + " to block " + std::to_string(i) +
                      ", long enough to wrap once it passes the eighty bytes of an answer line.");
      lines.push_back("choice" + std::to_string(a) + "*b" + std::to_string(i));
    }
    lines.push_back("%%");
  }
  for (const char* l : {"==", "2+1*met", "choice0", "5+1", "=="}) lines.push_back(l);
  return lines;
}

struct StoryBench {
  StoryBench()
      : root(fs::temp_directory_path() / ("vellmoor-dialogue-bench-" + std::to_string(getpid()))),
        canvas(1920, 1080),
        form({canvas, random, dialogs, mixer}, 1920, 1055, root.string()) {
    IMG_Init(IMG_INIT_JPG | IMG_INIT_PNG);
    std::vector<std::string> index;
    for (int i = 0; i < 20; ++i) index.insert(index.end(), {"Villager " + std::to_string(i), "v"});
    index.insert(index.end(), {"Reeve", "reeve", "Miller", "miller"});
    WriteLines(root / "speakers/MasterDoc.txt", index);
    WritePortrait(root / "speakers/reeve.jpg", 90);
    WritePortrait(root / "speakers/miller.jpg", 160);
    WriteLines(root / "txts/Town.txt", {"0.1", "0.1", "0.2", "0.2", "Tavern", ""});
    WriteLines(root / "dial/SameSpeaker.txt", LongDialogue({"Reeve"}, 0));
    WriteLines(root / "dial/NewSpeakers.txt", LongDialogue({"Reeve", "Miller"}, 0));
    WriteLines(root / "dial/MostSkipped.txt", LongDialogue({"Reeve"}, 199));
    std::vector<std::string> events;
    for (int i = 0; i < 100; ++i)  // every event eligible and rolled, none fires
      events.insert(events.end(), {"-flag" + std::to_string(i) + "*%-1", "0", "Events/E" + std::to_string(i)});
    WriteLines(root / "dial/EventsMaster.txt", events);
    form.CurrentMenu = "Town";
  }
  ~StoryBench() {
    std::error_code ec;
    fs::remove_all(root, ec);
  }
  fs::path root;
  SurfaceCanvas canvas;
  ClockRandom random{1};
  ScriptedDialogs dialogs;
  RecordingMixer mixer;
  TForm1 form;
};

StoryBench& Bench() {
  static StoryBench bench;
  return bench;
}

// One step per iteration; the dialogue is loaded again (untimed) when it ends.
void StepThrough(benchmark::State& state, const std::string& name) {
  TForm1& f = Bench().form;
  f.ReturnState = StateTown;
  f.LoadDialogue(name);
  for (auto _ : state) {
    if (f.GameState != StateDialogue) {
      state.PauseTiming();
      f.LoadDialogue(name);
      state.ResumeTiming();
    }
    f.Dialogue();
  }
}

void BM_DialogueRepaintOnly(benchmark::State& state) {
  TForm1& f = Bench().form;
  f.ReturnState = StateTown;
  f.LoadDialogue("NewSpeakers");
  for (auto _ : state) f.Redraw();
}
BENCHMARK(BM_DialogueRepaintOnly)->Unit(benchmark::kMillisecond);

void BM_DialogueStepSameSpeaker(benchmark::State& state) { StepThrough(state, "SameSpeaker"); }
BENCHMARK(BM_DialogueStepSameSpeaker)->Unit(benchmark::kMillisecond);

void BM_DialogueStepNewPortrait(benchmark::State& state) { StepThrough(state, "NewSpeakers"); }
BENCHMARK(BM_DialogueStepNewPortrait)->Unit(benchmark::kMillisecond);

// The first step of a file whose first 199 blocks are all skipped, with the load.
void BM_DialogueLoadSkipping199Blocks(benchmark::State& state) {
  TForm1& f = Bench().form;
  f.ReturnState = StateTown;
  for (auto _ : state) f.LoadDialogue("MostSkipped");
}
BENCHMARK(BM_DialogueLoadSkipping199Blocks)->Unit(benchmark::kMillisecond);

void BM_EventsFileReadOnly(benchmark::State& state) {
  std::string path = (Bench().root / "dial/EventsMaster.txt").string();
  for (auto _ : state) benchmark::DoNotOptimize(ReadLines(path));
}
BENCHMARK(BM_EventsFileReadOnly)->Unit(benchmark::kMicrosecond);

void BM_LoadEvents100(benchmark::State& state) {
  TForm1& f = Bench().form;
  f.GameState = StateTown;
  for (auto _ : state) f.LoadEvents();
  if (f.GameState != StateTown) state.SkipWithError("an event fired");
}
BENCHMARK(BM_LoadEvents100)->Unit(benchmark::kMicrosecond);

}  // namespace
