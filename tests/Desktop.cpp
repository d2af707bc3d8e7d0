#include "Desktop.h"

#include <SDL_image.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

void Sleep(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

pid_t Spawn(const std::vector<std::string>& argv, const std::string& folder, const Environment& env,
            bool unsetVideo) {
  pid_t pid = fork();
  if (pid != 0) return pid;
  if (!folder.empty() && chdir(folder.c_str()) != 0) _exit(127);
  for (const auto& [k, v] : env) setenv(k.c_str(), v.c_str(), 1);
  if (unsetVideo) unsetenv("SDL_VIDEODRIVER");
  std::freopen("/dev/null", "w", stdout);
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  execvp(args[0], args.data());
  _exit(127);
}

// Asks the process to end and waits for it (up to 5 s, then kills it). Returns its
// exit code, or -1 when it did not end by itself.
int Stop(pid_t pid) {
  if (pid <= 0) return -1;
  kill(pid, SIGTERM);
  int status = 0;
  for (int i = 0; i < 250; ++i) {
    if (waitpid(pid, &status, WNOHANG) == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    Sleep(20);
  }
  kill(pid, SIGKILL);
  waitpid(pid, nullptr, 0);
  return -1;
}

// Reads the display number Xvfb writes once it accepts connections; -1 when it
// does not within ten seconds (it failed to start, or the machine is very busy).
int ReadDisplayNumber(int fd) {
  std::string text;
  for (int waited = 0; waited < 10000 && text.find('\n') == std::string::npos;) {
    pollfd ready{fd, POLLIN, 0};
    if (poll(&ready, 1, 100) <= 0) {
      waited += 100;
      continue;
    }
    char buf[32];
    ssize_t n = read(fd, buf, sizeof buf);
    if (n <= 0) break;
    text.append(buf, static_cast<size_t>(n));
  }
  if (text.find('\n') == std::string::npos) return -1;
  return std::atoi(text.c_str());
}

}  // namespace

Desktop::Desktop(int width, int height) {
  // Xvfb picks a free display itself and tells us its number when it is ready:
  // tests running side by side never share or race for a display.
  int pipeEnds[2];
  if (pipe(pipeEnds) != 0) return;
  std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
  // Only the server's built-in fonts: nothing the game shows may depend on the X
  // server's own fonts, which a fresh machine's Xvfb may lack. No reset: by default
  // the server resets when its last client leaves and drops whoever connects during
  // the reset, and SDL opens and closes a first connection just to see that X is
  // there before it opens the one the game keeps.
  xvfb_ = Spawn({"Xvfb", "-displayfd", std::to_string(pipeEnds[1]), "-screen", "0", screen, "-nolisten",
                 "tcp", "-fp", "built-ins", "-noreset"},
                "", {}, false);
  close(pipeEnds[1]);
  display_ = ReadDisplayNumber(pipeEnds[0]);
  close(pipeEnds[0]);
  if (display_ < 0) {
    Stop(xvfb_);
    xvfb_ = -1;
  }
}

Desktop::~Desktop() {
  Stop(game_);
  Stop(xvfb_);
}

void Desktop::Launch(const std::string& program, const std::string& folder, const Environment& extra,
                     const std::vector<std::string>& args) {
  Environment env = {{"DISPLAY", Display()}, {"SDL_AUDIODRIVER", "dummy"}};
  env.insert(env.end(), extra.begin(), extra.end());
  std::vector<std::string> argv = {program};
  argv.insert(argv.end(), args.begin(), args.end());
  game_ = Spawn(argv, folder, env, true);
}

int Desktop::StopGame() {
  int code = Stop(game_);
  game_ = -1;
  return code;
}

bool Desktop::GameRunning() {
  if (game_ <= 0) return false;
  if (waitpid(game_, nullptr, WNOHANG) == 0) return true;
  game_ = -1;  // reaped: its pid may belong to another process by now
  return false;
}

std::string Desktop::Run(const std::string& command) {
  std::string out;
  FILE* p = popen(command.c_str(), "r");
  if (!p) return out;
  char buf[512];
  while (size_t n = fread(buf, 1, sizeof buf, p)) out.append(buf, n);
  pclose(p);
  return out;
}

std::string Desktop::XDo(const std::string& args) {
  return Run("DISPLAY=" + Display() + " xdotool " + args + " 2>/dev/null");
}

std::string Desktop::FindWindow(const std::string& name) {
  // xwininfo reads the names SDL gives its message boxes (UTF-8 WM_NAME), which
  // xdotool's name search misses.
  std::string tree = Run("xwininfo -display " + Display() + " -root -tree 2>/dev/null");
  std::string quoted = " \"" + name + "\"";
  size_t at = tree.find(quoted);
  if (at == std::string::npos) return "";
  size_t start = tree.rfind("0x", at);
  return start == std::string::npos ? "" : tree.substr(start, at - start);
}

bool Desktop::WaitForWindow(const std::string& name, bool present, int seconds) {
  for (int i = 0; i < seconds * 10; ++i) {
    if (FindWindow(name).empty() != present) return true;
    Sleep(100);
  }
  return false;
}

void Desktop::PressKey(const std::string& window, const std::string& key) {
  std::string id = FindWindow(window);
  if (!id.empty()) XDo("windowfocus --sync " + id);
  XDo("key " + key);
}

SDL_Surface* Desktop::Screenshot() {
  std::string file = std::filesystem::temp_directory_path().string() + "/vellmoor-shot-" +
                     std::to_string(getpid()) + ".png";
  Run("import -display " + Display() + " -window root " + file + " 2>/dev/null");
  SDL_Surface* loaded = IMG_Load(file.c_str());
  std::filesystem::remove(file);
  if (!loaded) return nullptr;
  SDL_Surface* shot = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(loaded);
  return shot;
}

uint32_t Desktop::Pixel(SDL_Surface* shot, int x, int y) {
  const auto* row = static_cast<const uint8_t*>(shot->pixels) + y * shot->pitch;
  return reinterpret_cast<const uint32_t*>(row)[x] & 0xFFFFFF;
}

bool Near(uint32_t a, uint32_t b, int tolerance) {
  for (int shift = 0; shift <= 16; shift += 8) {
    int d = static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF);
    if (std::abs(d) > tolerance) return false;
  }
  return true;
}

std::string Desktop::WindowSize(const std::string& name) {
  // xwininfo's tree line: 0x400001 "Vellmoor": ("vellmoor" "vellmoor")  960x540+320+230  +320+230
  std::string tree = Run("xwininfo -display " + Display() + " -root -tree 2>/dev/null");
  size_t at = tree.find(" \"" + name + "\":");
  if (at == std::string::npos) return "";
  std::string line = tree.substr(at, tree.find('\n', at) - at);
  size_t shape = line.find(")  ");
  if (shape == std::string::npos) return "";
  std::string size = line.substr(shape + 3);
  return size.substr(0, size.find('+'));
}

bool WaitUntil(const std::function<bool()>& done) {
  for (int i = 0; i < 50; ++i) {
    if (done()) return true;
    SDL_Delay(100);
  }
  return false;
}

bool PixelNear(Desktop& desk, int x, int y, uint32_t colour, int tolerance) {
  SDL_Surface* shot = desk.Screenshot();
  bool near = shot && Near(Desktop::Pixel(shot, x, y), colour, tolerance);
  if (shot) SDL_FreeSurface(shot);
  return near;
}

int DarkPixels(Desktop& desk, int left, int top, int right, int bottom) {
  SDL_Surface* shot = desk.Screenshot();
  if (!shot) return -1;
  int dark = 0;
  for (int y = top; y < bottom; ++y)
    for (int x = left; x < right; ++x)
      if (Near(Desktop::Pixel(shot, x, y), 0x000000, 90)) ++dark;
  SDL_FreeSurface(shot);
  return dark;
}
