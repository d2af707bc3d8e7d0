// Measures how long the game takes from exec to its first frame on screen, and where
// that time goes: loading the program and its libraries, starting SDL, opening the
// window, the drawing surface, the main menu (its pictures, the fonts, the first
// paint) and showing the frame. It goes through the same steps, in the same order,
// as the game's own start. tools/timing/run.sh starts it on a private Xvfb.
//
//   vellmoor-startup [DATA]
#include "form/TForm1.h"
#include "platform/SdlApp.h"
#include "platform/StandardStreams.h"

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <time.h>
#include <unistd.h>

namespace {

double Now() {
  timespec t{};
  clock_gettime(CLOCK_BOOTTIME, &t);
  return t.tv_sec + t.tv_nsec / 1e9;
}

// When this process was started by exec, on the same clock as Now(). The kernel
// keeps it in clock ticks (usually 10 ms), which bounds the figure's precision.
double ExecTime() {
  std::ifstream stat("/proc/self/stat");
  std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
  // The command name in parentheses may hold spaces; the fields after it are plain.
  std::istringstream fields(text.substr(text.rfind(')') + 2));
  std::string field;
  // After the name, "state" is field 3 of the man page's numbering; start time is 22.
  for (int n = 3; n < 22; ++n) fields >> field;
  unsigned long long ticks = 0;
  fields >> ticks;
  return static_cast<double>(ticks) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

struct Stopwatch {
  double last = Now();
  void Lap(const char* step) {
    double now = Now();
    std::printf("  %-34s %7.1f ms\n", step, (now - last) * 1000);
    last = now;
  }
};

}  // namespace

int main(int argc, char** argv) {
  EnsureStandardDescriptors();
  const double exec = ExecTime();
  std::string root = argc > 1 ? argv[1] : "data";
  Stopwatch watch;
  std::printf("start-up, step by step:\n");
  watch.last = exec;
  watch.Lap("exec to main (loading libraries)");
  try {
    SdlSession sdl;
    watch.Lap("SDL and the picture decoders");
    SdlWindow window("Vellmoor");
    watch.Lap("the window");
    PictureArea area = window.Area();
    SurfaceCanvas canvas(area.Width, area.Height + 25);
    ClockRandom random;
    SdlDialogs dialogs(window.Handle());
    SdlMixer mixer;
    TForm1 form({canvas, random, dialogs, mixer}, area.Width, area.Height, root);
    watch.Lap("the drawing surface");
    form.FormCreate();
    watch.Lap("the main menu read and painted");
    window.Present(canvas.Surface());
    watch.Lap("the first frame shown");
    std::printf("exec to first frame at %d x %d: %.1f ms\n", area.Width, area.Height, (Now() - exec) * 1000);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "vellmoor-startup: %s\n", e.what());
    return 1;
  }
  return 0;
}
