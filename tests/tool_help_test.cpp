// Every program answers --help with its usage on standard output and exit status 0,
// and refuses what it cannot follow with status 2.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <sys/wait.h>

namespace {

// Runs built programs through a shell and compares their exit status and the start of their
// standard output with a table. Start collects both in a ToolRun, whose status stays -1 when the
// pipe cannot be opened or the command does not exit normally, so such a run matches no row.
struct ToolRun {
  int status = -1;
  std::string out;
};

ToolRun Start(const std::string& program, const std::string& args) {
  ToolRun run;
  // The quotes keep a build path with spaces in one piece. The arguments stay unquoted, so the
  // shell splits "data --help" in two.
  const std::string command = "'" + std::string(VELLMOOR_BUILD_DIR) + "/" + program + "' " + args + " 2>/dev/null";
  FILE* p = popen(command.c_str(), "r");
  if (!p) return run;
  char buf[512];
  while (size_t n = fread(buf, 1, sizeof buf, p)) run.out.append(buf, n);
  int status = pclose(p);
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

TEST(ToolHelp, EveryToolAnswersHelpAndRefusesNonsense) {
  struct Case {
    const char* program;
    const char* args;
    int status;
    const char* starts;
  } cases[] = {
      {"tools/lint/vellmoor-lint", "--help", 0, "Usage: vellmoor-lint"},
      {"tools/economy/vellmoor-economy", "--help", 0, "Usage: vellmoor-economy"},
      {"tools/economy/vellmoor-economy", "data --help", 0, "Usage: vellmoor-economy"},
      {"tools/playtest/vellmoor-playtest", "--help", 0, "Usage: vellmoor-playtest"},
      {"tools/new/vellmoor-new", "--help", 0, "Usage: vellmoor-new"},
      {"tools/new/vellmoor-new", "", 2, "vellmoor-new: give one FOLDER"},
      {"tools/economy/vellmoor-economy", "--fast", 2, ""},
      {"tools/economy/vellmoor-economy", "data many", 2, ""},
      {"tools/economy/vellmoor-economy", "--style hasty", 2, ""},
  };
  for (const Case& c : cases) {
    ToolRun run = Start(c.program, c.args);
    EXPECT_EQ(run.status, c.status) << c.program << " " << c.args;
    // Searching backwards from position 0 can match only at the very start, and an empty prefix
    // matches any output.
    EXPECT_EQ(run.out.rfind(c.starts, 0), 0u) << c.program << " " << c.args << " said\n" << run.out;
  }
}

}  // namespace
