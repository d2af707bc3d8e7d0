#pragma once
// Driving the real game binary on a private X display: Xvfb started by the test,
// xdotool for the pointer and keys, ImageMagick's import for screenshots.

#include <SDL.h>
#include <functional>
#include <string>
#include <vector>
#include <sys/types.h>
#include <utility>
#include <vector>

using Environment = std::vector<std::pair<std::string, std::string>>;

class Desktop {
public:
  // Starts Xvfb on a free display with a screen of the given size.
  Desktop(int width, int height);
  ~Desktop();
  bool Ready() const { return display_ >= 0; }
  std::string Display() const { return ":" + std::to_string(display_); }

  // Starts `program` with `args` in `folder` on this display, with SDL's dummy audio
  // driver and the `extra` environment variables.
  void Launch(const std::string& program, const std::string& folder, const Environment& extra = {},
              const std::vector<std::string>& args = {});
  // The client size of the window with this exact name, "WxH"; empty when none.
  std::string WindowSize(const std::string& name);
  bool GameRunning();
  // Asks the game to end as the desktop would on logout; its exit code (-1 when it
  // had to be killed). A sanitizer build exits non-zero when it found a fault.
  int StopGame();
  // Runs an xdotool command line on this display; returns its output.
  std::string XDo(const std::string& args);
  // The id of the window with this exact name; empty when there is none.
  std::string FindWindow(const std::string& name);
  // Focuses the named window and presses a key in it.
  void PressKey(const std::string& window, const std::string& key);
  // Waits until a window with this exact name exists (or is gone); false on time-out.
  bool WaitForWindow(const std::string& name, bool present = true, int seconds = 10);
  // A screenshot of the whole screen; the caller frees it.
  SDL_Surface* Screenshot();
  // The colour of one pixel of a screenshot, 0xRRGGBB.
  static uint32_t Pixel(SDL_Surface* shot, int x, int y);

private:
  int display_ = -1;
  pid_t xvfb_ = -1;
  pid_t game_ = -1;
  std::string Run(const std::string& command);
};

// Whether two colours are alike within a tolerance per channel (JPEG is lossy).
bool Near(uint32_t a, uint32_t b, int tolerance = 40);

// Asks `done` every tenth of a second for up to five seconds; whether it said yes.
bool WaitUntil(const std::function<bool()>& done);
// The dark pixels in a rectangle of a screenshot now: text drawn there (-1 without a
// screenshot).
int DarkPixels(Desktop& desk, int left, int top, int right, int bottom);
// Whether the screen's pixel at (x, y) is near `colour` now.
bool PixelNear(Desktop& desk, int x, int y, uint32_t colour, int tolerance = 40);
