// Runs the real game — window, event loop, timers, repaints and frames shown — over a
// data folder on whatever display it is given, and measures what a player's machine
// pays: the CPU share while the main menu sits idle, while the town screen runs its
// clock, and how well a dice round holds its 25 ms tick. tools/timing/run.sh starts it
// on a private Xvfb.
#include "app/FormEvents.h"
#include "form/TForm1.h"
#include "platform/SdlApp.h"
#include "platform/StandardStreams.h"

#include <algorithm>
#include <cstdio>
#include <sys/resource.h>
#include <vector>

namespace {

double CpuSeconds() {
  rusage use{};
  getrusage(RUSAGE_SELF, &use);
  return use.ru_utime.tv_sec + use.ru_stime.tv_sec + (use.ru_utime.tv_usec + use.ru_stime.tv_usec) / 1e6;
}

struct Rig {
  explicit Rig(const std::string& root)
      : window("Vellmoor"),
        canvas(window.Width(), window.Height() + 25),
        dialogs(window.Handle()),
        form({canvas, random, dialogs, mixer}, window.Width(), window.Height(), root) {}
  SdlWindow window;
  SurfaceCanvas canvas;
  ClockRandom random{7};
  SdlDialogs dialogs;
  SdlMixer mixer;
  TForm1 form;

  // Runs the real event loop until `stop` says so (checked after every handler) or
  // `seconds` have passed; returns the share of one core used meanwhile.
  double Run(double seconds, const std::function<bool()>& stop = [] { return false; }) {
    TTimer deadline(static_cast<int>(seconds * 1000), true);
    bool over = false;
    deadline.OnTimer = [&] { over = true; };
    EventSink sink = FormEvents(form);
    sink.Closed = [&] { return over || stop(); };
    double cpu0 = CpuSeconds();
    int64_t t0 = NowMs();
    RunEventLoop(window, canvas, sink, {&form.Timer1, &form.Timer2, &form.Timer3, &deadline}, dialogs);
    double wall = (NowMs() - t0) / 1000.0;
    return (CpuSeconds() - cpu0) / wall * 100;
  }

  // Plays the opening dialogues by taking the first answer each time.
  void PlayToTheTown() {
    form.NewGame(true);
    for (int step = 0; form.GameState == StateDialogue && step < 500; ++step) {
      form.BAct = form.Resp.empty() ? 0 : 1;
      form.Image1MouseDown(0, 0);
    }
    // The town's layers are read on its first tick and its pictures scaled on the
    // first frames: one-off costs of entering the town, not of running it.
    form.RefreshTownLayers();
    for (int frame = 0; frame < 2; ++frame) form.Redraw();
  }
};

}  // namespace

int main(int argc, char** argv) {
  EnsureStandardDescriptors();
  std::string root = argc > 1 ? argv[1] : "data";
  double seconds = argc > 2 ? std::atof(argv[2]) : 20;
  StartSdl();
  Rig rig(root);
  TForm1& f = rig.form;
  f.FormCreate();
  f.SoundMode = false;  // the music's own thread is not the game's cost
  std::printf("window %d x %d\n", f.W, f.H);

  double idle = rig.Run(seconds);
  std::printf("main menu, idle:      %5.2f %% of one core over %.0f s\n", idle, seconds);

  rig.PlayToTheTown();
  double town = rig.Run(seconds, [&] { return f.GameState != StateTown; });
  std::printf("town screen, clock on: %5.2f %% of one core (state %d at the end, game time %d)\n", town,
              f.GameState, f.GameTime);

  f.GameState = StateDiceGame;
  f.LoadMenu("DiceGame");
  f.DiceMoney = 5;
  std::vector<int64_t> ticks;
  f.Timer3.OnTimer = [&] {
    ticks.push_back(NowMs());
    f.Timer3Timer();
  };
  f.Timer3.Tag = 0;
  f.Timer3.SetEnabled(true);
  double dice = rig.Run(30, [&] { return !f.Timer3.Enabled(); });
  int late = 0;
  int64_t worst = 0;
  for (size_t i = 1; i < ticks.size(); ++i) {
    int64_t gap = ticks[i] - ticks[i - 1];
    worst = std::max(worst, gap);
    if (gap > 25 + 5) ++late;
  }
  std::printf("dice round: %zu ticks, %d more than 5 ms late, longest gap %lld ms, %5.2f %% of one core\n",
              ticks.size(), late, static_cast<long long>(worst), dice);
  return 0;
}
