// Repaint cost of each screen at 1920 × 1080 and at 3840 × 2160 on the software
// canvas, against the baseline of one full-surface picture copy at the same size, the
// town with its plaque and the day's notice, and a menu load with its JPEG.
// Pictures come from the shipped data when they are there; otherwise pictures of
// the same sizes are made in memory (the label says which).
#include "form/TForm1.h"
#include "overlay/TownPanels.h"
#include "platform/Canvas.h"

#include <SDL.h>
#include <SDL_image.h>
#include <benchmark/benchmark.h>
#include <filesystem>
#include <map>
#include <memory>

namespace {

const std::string kData = std::string(VELLMOOR_SOURCE_DIR) + "/data";

// A real picture from the data folder, or a made one of the given size.
Picture Load(const std::string& relative, int w, int h, bool transparent, bool* real) {
  std::string path = kData + "/" + relative;
  if (std::filesystem::exists(path)) return Picture::FromFile(path, transparent);
  *real = false;
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      static_cast<uint32_t*>(s->pixels)[y * s->pitch / 4 + x] = 0xFF000000u | (x * 37 + y * 11);
  return Picture::FromSurface(s, relative, transparent);
}

// A picture covering the whole surface, to copy unscaled: the baseline.
Picture FullSurfacePicture(int w, int h) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_FillRect(s, nullptr, 0xFF806040u);
  return Picture::FromSurface(s, "full surface", false);
}

struct Scene {
  // A surface `height` rows high (with the 25 rows below the client area), 16:9.
  explicit Scene(int height)
      : canvas(height * 16 / 9, height),
        form({canvas, random, dialogs, mixer}, height * 16 / 9, height - 25, kData),
        full(FullSurfacePicture(height * 16 / 9, height)) {
    IMG_Init(IMG_INIT_JPG | IMG_INIT_PNG);
    TForm1& f = form;
    f.Img = Load("images/MainMenu.jpg", 1920, 1080, false, &real);
    f.ActionImg = Load("images/Action.png", 1152, 810, true, &real);
    f.SpeakerImg = Load("speakers/hob.jpg", 720, 1080, false, &real);
    f.SkyImage = Load("images/sky.jpg", 7680, 540, false, &real);
    f.TownImg = Load("images/Town.png", 1920, 720, true, &real);
    f.CoinImg = Load("images/coin.png", 190, 120, true, &real);
    f.OptionsImg = Load("images/cog.png", 64, 64, true, &real);
    for (int i = 1; i <= 6; ++i)
      f.DiceImg[i] = Load("images/DiceGame/Dice" + std::to_string(i) + ".png", 147, 147, true, &real);
    CA r;
    r[1] = 0.1, r[2] = 0.1, r[3] = 0.3, r[4] = 0.2;
    f.BCoor = {r, r, r};
    f.BTarg = {"A", "B", "C"};
    f.BAct = 1;
    f.LineSaid = "The miller says the river has eaten half his wheel again, and he wants to know-\r\n"
                 "what the reeve intends to do about it before the autumn rains come.";
    f.Speaker = "Miller Oswin";
    f.SpHasImg = true;
    f.Resp = {"Mend it with the town's timber.", "Tell him to pay for it himself.", "Say nothing."};
    f.GameTime = 500;
    f.Attrib[0] = 120;
    f.Dices[1] = {0, 300, 200, 900, 400, 3};
    f.Dices[2] = {0, 300, 500, 900, 700, 5};
    for (int i = 0; i < 30; ++i) f.Texts.push_back("Credit line number " + std::to_string(i));
    f.Creds = 600;
    f.Timer3.SetEnabled(true);
  }
  SurfaceCanvas canvas;
  ScriptedRandom random;
  ScriptedDialogs dialogs;
  RecordingMixer mixer;
  TForm1 form;
  Picture full;
  bool real = true;
};

// One scene per surface height, made on first use.
Scene& TheScene(int height = 1080) {
  static std::map<int, std::unique_ptr<Scene>> scenes;
  std::unique_ptr<Scene>& scene = scenes[height];
  if (!scene) scene = std::make_unique<Scene>(height);
  return *scene;
}

// Arguments: the surface height (1080 or 2160).
void BM_FullSurfaceCopy(benchmark::State& state) {
  Scene& s = TheScene(static_cast<int>(state.range(0)));
  const TRect all{0, 0, s.canvas.Surface()->w, s.canvas.Surface()->h};
  for (auto _ : state) s.canvas.StretchDraw(all, s.full);
}
BENCHMARK(BM_FullSurfaceCopy)->Arg(1080)->Arg(2160)->Unit(benchmark::kMicrosecond);

// Arguments: the game state, the surface height.
void BM_Redraw(benchmark::State& state) {
  Scene& s = TheScene(static_cast<int>(state.range(1)));
  s.form.GameState = static_cast<int32_t>(state.range(0));
  s.form.Redraw();  // fonts and rendered lines warm up once, as in the game
  for (auto _ : state) s.form.Redraw();
  state.SetLabel(s.real ? "real pictures" : "made pictures");
}
BENCHMARK(BM_Redraw)
    ->ArgsProduct({{1, 3, 4, 6, 7, 8, 10}, {1080, 2160}})
    ->Unit(benchmark::kMicrosecond);

// The town as a player sees it at the end of a day: the sky, the town and its layers,
// the coins, the cog, the clock plaque and the day's notice; with the second argument
// 0, the same town without the plaque and the notice, to show what they add. Compare
// with BM_FullSurfaceCopy at the same height. Arguments: the surface height, panels.
void BM_TownWithPlaqueAndNotice(benchmark::State& state) {
  Scene& s = TheScene(static_cast<int>(state.range(0)));
  TForm1& f = s.form;
  const bool panels = state.range(1) != 0;
  f.GameState = StateTown;
  f.RefreshTownLayers();
  AT before = f.Attrib, after = f.Attrib;
  after[0] += 7, after[2] += 1, after[4] += 3, after[6] -= 2, after[7] += 1;
  f.DayNotice = DescribeDay(before, after);
  f.DayNoticeDay = 3;
  f.DayNoticeUntil = f.GameTime + kDayNoticeMinutes;
  f.Redraw();  // the plaque's picture is read on the first paint
  if (f.ClockImg.Empty()) {
    state.SkipWithError("no images/Clock.png in data/: the town has no plaque");
    return;
  }
  Picture plaque = std::move(f.ClockImg);  // without its picture the town shows neither panel
  if (panels) f.ClockImg = std::move(plaque);
  for (auto _ : state) f.Redraw();
  state.SetLabel(std::to_string(f.TownLayers.Layers().size()) + " layers read" +
                 (panels ? ", plaque, notice of " + std::to_string(f.DayNotice.size()) + " lines" : ""));
  if (!panels) f.ClockImg = std::move(plaque);
  f.DayNotice.clear();  // the scene is shared with the other repaints
}
BENCHMARK(BM_TownWithPlaqueAndNotice)->ArgsProduct({{1080, 2160}, {0, 1}})->Unit(benchmark::kMicrosecond);

void BM_LoadMenu(benchmark::State& state) {
  Scene& s = TheScene();
  s.form.GameState = StateMenu;
  if (!std::filesystem::exists(kData + "/txts/MainMenu.txt")) {
    state.SkipWithError("no shipped main menu in data/");
    return;
  }
  for (auto _ : state) s.form.LoadMenu("MainMenu");
}
BENCHMARK(BM_LoadMenu)->Unit(benchmark::kMillisecond);

}  // namespace
