// The game started where there is no display to show it: it must say so and stop,
// not run for ever on a driver that draws into memory nobody sees.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <sys/wait.h>

namespace {

// Runs a shell command; its output (stdout and stderr) and exit code.
std::pair<std::string, int> RunShell(const std::string& command) {
  std::string output;
  FILE* p = popen((command + " 2>&1").c_str(), "r");
  if (!p) return {"", -1};
  char buffer[4096];
  while (size_t n = std::fread(buffer, 1, sizeof buffer, p)) output.append(buffer, n);
  int status = pclose(p);
  return {output, WIFEXITED(status) ? WEXITSTATUS(status) : -1};
}

TEST(NoDisplay, TheGameStopsWithAClearMessage) {
  // `timeout` turns the old fault (a game that never ends) into a failure, code 124.
  auto [output, code] = RunShell("env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "
                            "SDL_AUDIODRIVER=dummy timeout 60 " VELLMOOR_BINARY);
  EXPECT_NE(code, 0);
  EXPECT_NE(code, 124) << "the game kept running without a display";
  EXPECT_NE(output.find("cannot open the display"), std::string::npos) << output;
}

TEST(NoDisplay, AHiddenDriverIsUsedWhenAskedFor) {
  // Asked for by name, the offscreen driver starts; --version stops before SDL does,
  // so the game is ended by `timeout` once it runs, which is what is checked here.
  auto [output, code] = RunShell("env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=offscreen "
                            "SDL_AUDIODRIVER=dummy timeout 3 " VELLMOOR_BINARY);
  EXPECT_EQ(output.find("cannot open the display"), std::string::npos) << output;
  EXPECT_EQ(code, 124) << output;
}

}  // namespace
