// Every program answers --help with its usage on standard output and exit status 0,
// and refuses what it cannot follow with status 2.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <sys/wait.h>

namespace {

// Runs the built command-line programs through the shell and checks their exit status and the text
// they print. Start collects both into a ToolRun for the help and refusal cases, and the manual
// page test passes the same output to SwitchesIn and looks up each switch with PageNames. The last
// test opens its own pipe, because it has to change folder first. The programs and pages must be
// built beforehand under VELLMOOR_BUILD_DIR.
struct ToolRun {
  int status = -1;
  std::string out;
};

ToolRun Start(const std::string& program, const std::string& args) {
  ToolRun run;
  // The program path is quoted and may hold spaces, while args is left bare so that the shell
  // splits it: "a b" arrives as two arguments. Standard error is dropped, so only standard output
  // is compared.
  const std::string command = "'" + std::string(VELLMOOR_BUILD_DIR) + "/" + program + "' " + args + " 2>/dev/null";
  FILE* p = popen(command.c_str(), "r");
  if (!p) return run;
  char buf[512];
  while (size_t n = fread(buf, 1, sizeof buf, p)) run.out.append(buf, n);
  int status = pclose(p);
  // A program ended by a signal has no exit status and gives -1, as does a pipe that could not be
  // opened; neither can equal an expected 0 or 2.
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
      {"tools/publish/vellmoor-publish", "--help", 0, "Usage: vellmoor-publish"},
      {"tools/publish/vellmoor-publish", "", 2, "vellmoor-publish: give the story's FOLDER"},
      {"tools/publish/vellmoor-publish", "a b", 2, "vellmoor-publish: give one FOLDER"},
      {"tools/economy/vellmoor-economy", "--fast", 2, ""},
      {"tools/economy/vellmoor-economy", "data many", 2, ""},
      {"tools/economy/vellmoor-economy", "--style hasty", 2, ""},
  };
  for (const Case& c : cases) {
    ToolRun run = Start(c.program, c.args);
    EXPECT_EQ(run.status, c.status) << c.program << " " << c.args;
    // rfind from position 0 can match only at the very start, so this is a test for the opening
    // words.
    EXPECT_EQ(run.out.rfind(c.starts, 0), 0u) << c.program << " " << c.args << " said\n" << run.out;
  }
}

// The switches a --help lists, one a line: "  --name ..." at the start of the line.
std::set<std::string> SwitchesIn(const std::string& help) {
  std::set<std::string> found;
  // Exactly two spaces must come before the dashes: "  --by-day N" gives "--by-day", while a
  // switch mentioned within a description or indented further is passed over.
  const std::regex line("^  (--[a-z][a-z0-9-]*)");
  std::istringstream in(help);
  for (std::string text; std::getline(in, text);) {
    std::smatch m;
    if (std::regex_search(text, m, line)) found.insert(m[1]);
  }
  return found;
}

std::string FileText(const std::string& path) {
  // A file that cannot be opened yields an empty string, which the caller has to check for.
  std::ifstream in(path);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// A manual page names each switch as roff writes it ("\-\-by\-day"), not as a part of a
// longer one.
bool PageNames(const std::string& page, const std::string& name) {
  std::string roff;
  for (char c : name) roff += c == '-' ? std::string("\\-") : std::string(1, c);
  // Moves on by one after a rejected match, because the name may stand alone further down the
  // page.
  for (size_t at = page.find(roff); at != std::string::npos; at = page.find(roff, at + 1)) {
    const size_t end = at + roff.size();
    // The name must end here: "\-\-day" followed by a comma or the end of the page counts, but
    // "\-\-days" and "\-\-day\-count" do not. The end of the page is tested first, so page[end] is
    // read only within the text.
    if (end >= page.size() || !(std::isalnum(static_cast<unsigned char>(page[end])) || page.compare(end, 2, "\\-") == 0))
      return true;
  }
  return false;
}

TEST(ToolHelp, EveryManualPageListsEverySwitchOfItsHelp) {
  const std::pair<const char*, std::string> tools[] = {
      {"vellmoor", std::string(VELLMOOR_BUILD_DIR) + "/packaging/vellmoor.6"},
      {"tools/lint/vellmoor-lint", std::string(VELLMOOR_SOURCE_DIR) + "/packaging/vellmoor-lint.6"},
      {"tools/economy/vellmoor-economy", std::string(VELLMOOR_SOURCE_DIR) + "/packaging/vellmoor-economy.6"},
      {"tools/playtest/vellmoor-playtest", std::string(VELLMOOR_SOURCE_DIR) + "/packaging/vellmoor-playtest.6"},
      {"tools/new/vellmoor-new", std::string(VELLMOOR_SOURCE_DIR) + "/packaging/vellmoor-new.6"},
      {"tools/publish/vellmoor-publish", std::string(VELLMOOR_SOURCE_DIR) + "/packaging/vellmoor-publish.6"},
  };
  for (const auto& [program, pagePath] : tools) {
    const std::string page = FileText(pagePath);
    ASSERT_FALSE(page.empty()) << pagePath;
    const std::set<std::string> switches = SwitchesIn(Start(program, "--help").out);
    // Without this, a program that failed to start would list no switches and the loop below would
    // pass having checked nothing.
    EXPECT_GE(switches.size(), 1u) << program;
    for (const std::string& name : switches) EXPECT_TRUE(PageNames(page, name)) << pagePath << " lacks " << name;
  }
}

// With no folder named, the economy runs the story in the working folder, as the checker
// and the playtester do.
TEST(ToolHelp, TheEconomyTakesTheWorkingFolderAsTheCheckerDoes) {
  // With && a failed change of folder also fails the command, instead of running the program in
  // the wrong place.
  const std::string data = "cd '" + std::string(VELLMOOR_SOURCE_DIR) + "/data' && ";
  const std::string bin = std::string(VELLMOOR_BUILD_DIR) + "/tools/economy/vellmoor-economy";
  // Standard error is kept here, so the program's complaint shows in the failure message. It also
  // means that a warning printed ahead of the table heading fails the last check.
  FILE* p = popen((data + "'" + bin + "' 2>&1").c_str(), "r");
  ASSERT_TRUE(p);
  std::string out;
  char buf[512];
  while (size_t n = fread(buf, 1, sizeof buf, p)) out.append(buf, n);
  const int status = pclose(p);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << out;
  EXPECT_EQ(out.rfind("day\tcoins", 0), 0u) << out;
}

}  // namespace
