// What a music tick costs the event thread. The baseline is reading the main playlist
// alone; a track start adds the pick and the mixer calls, and on the real mixer the
// loading of the Ogg file, which holds up the game's one thread while it runs.
#include "form/TForm1.h"
#include "platform/TextFile.h"

#include <benchmark/benchmark.h>
#include <cstdlib>

namespace {

const std::string kData = std::string(VELLMOOR_SOURCE_DIR) + "/data";

// Answers like a working mixer and keeps nothing, so long runs do not grow.
class SilentMixer : public Mixer {
public:
  int Init(uint32_t) override { return 0; }
  int OpenAudio(int, uint16_t, int, int) override { return 0; }
  MusicHandle LoadMUS(const std::string&) override { return this; }
  void FreeMusic(MusicHandle) override {}
  int VolumeMusic(int) override { return 0; }
  int FadeInMusic(MusicHandle, int, int) override { return 0; }
  int FadeOutMusic(int) override { return 1; }
  void HaltMusic() override {}
  bool FadingOut() override { return false; }
  std::string Error() override { return ""; }
};

struct Player {
  explicit Player(Mixer& mixer) : f({canvas, random, dialogs, mixer}, 1920, 1055, kData) {
    f.Volume = 50;
    f.SoundMode = true;
  }
  RecordingCanvas canvas;
  ClockRandom random{7};
  ScriptedDialogs dialogs;
  TForm1 f;
};

void BM_ReadPlaylist(benchmark::State& state) {
  for (auto _ : state) {
    LineReader playlist(kData + "/soundtrack/MasterFile.txt");
    benchmark::DoNotOptimize(playlist.ReadLine());
  }
}
BENCHMARK(BM_ReadPlaylist);

// A start tick and the fade-out tick after it.
void BM_TrackStartAndFadeOut(benchmark::State& state) {
  SilentMixer mixer;
  Player p(mixer);
  for (auto _ : state) {
    p.f.Timer2Timer();
    p.f.Timer2Timer();
  }
}
BENCHMARK(BM_TrackStartAndFadeOut);

// A start tick on SDL2_mixer over the dummy audio driver: open the Ogg, fade it in.
void BM_RealTrackStart(benchmark::State& state) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  SdlMixer mixer;
  Player p(mixer);
  for (auto _ : state) {
    p.f.Timer2Timer();
    state.PauseTiming();
    mixer.HaltMusic();
    p.f.PSound = false;
    state.ResumeTiming();
  }
  if (!p.f.Music) state.SkipWithError(("no track loaded: " + mixer.Error()).c_str());
  p.f.ReleaseMusic();
}
BENCHMARK(BM_RealTrackStart)->Unit(benchmark::kMicrosecond);

}  // namespace
