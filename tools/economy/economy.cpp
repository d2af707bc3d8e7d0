// vellmoor-economy: runs the town's daily settlement over a number of days, starting
// from the opening attributes in dial/NewGame/SMaster.txt, and prints the town after
// each day as tab-separated columns. The random draws come from a fixed seed, so a
// run can be repeated and plotted.
//
//   vellmoor-economy [--style careful|careless|greedy [--picture DAY FILE]...]
//                    [data folder] [days] [seed]      (defaults: the working folder, 30, 1)
//
// Without a style the town is left alone: only the settlement runs. With one, a
// scripted player plays the whole game in that style (see Player.h), so the figures
// include the dialogues' costs, the actions and the events; --picture writes the town
// screen at noon of that day as a PNG file.

#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "Player.h"
#include "dialogue/Endings.h"
#include "platform/GameError.h"
#include "platform/SystemFiles.h"
#include "platform/Random.h"
#include "platform/StandardStreams.h"
#include "platform/StoryFiles.h"
#include "platform/StoryFolder.h"
#include "platform/TextFile.h"
#include "state/GameState.h"
#include "town/Settlement.h"

namespace {

const char* const kColumns[] = {"coins",       "guards",  "merchants", "craftsmen",
                                "farmers",     "prosperity", "criminality", "respect",
                                "fear"};

void PrintRow(int day, const AT& a) {
  std::cout << day;
  for (int i = 0; i < 9; ++i) std::cout << '\t' << a[i];
  std::cout << '\n';
}

void PrintHeader() {
  std::cout << "day";
  for (const char* c : kColumns) std::cout << '\t' << c;
  std::cout << '\n';
}

const char kUsage[] =
    "Usage: vellmoor-economy [--style careful|careless|greedy [--picture DAY FILE]...]\n"
    "                        [FOLDER] [DAYS] [SEED]\n"
    "Starts a town from the opening attributes of FOLDER/dial/NewGame/SMaster.txt\n"
    "(default: the working folder, as for vellmoor-lint and vellmoor-playtest), runs\n"
    "the game's own daily settlement for DAYS days (default 30) and prints the town\n"
    "after each day as tab-separated columns. The random draws come from SEED\n"
    "(default 1), so a run can be repeated and plotted.\n\n"
    "  --style S            a scripted player plays the whole game in style S instead\n"
    "  --picture DAY FILE   with a style: the town at noon of DAY as a PNG picture\n"
    "  --help               show this help and exit\n";

// A whole number of at least `low`, or nothing.
std::optional<int64_t> Count(const std::string& text, int64_t low) {
  std::optional<int32_t> n = ParseInt32(text);
  if (!n || *n < low) return std::nullopt;
  return *n;
}

int PlayStyleRun(PlayStyle style, const std::string& data, int days, uint64_t seed,
                 const std::vector<TownPicture>& pictures) {
  PrintHeader();
  const std::vector<DayRecord> records = PlayDays(data, style, days, seed, pictures);
  for (const DayRecord& record : records) PrintRow(record.Day, record.Town);
  // Which ending the style came to, as a comment line that plots pass over.
  StoryEndings endings{{SoleEnding()}, false};
  try {
    endings = ReadStoryEndings(Utf8FromPath(PathFromUtf8(data) / kEndingsFile));
  } catch (const GameError&) {
    // the game reported it while playing
  }
  for (const DayRecord& record : records) {
    if (record.Ending.empty()) continue;
    std::string name = record.Ending;
    for (const EndingRecord& e : endings.Endings)
      if (e.Dialogue == record.Ending) name = e.Name;
    std::cout << "# ending on day " << record.Day << ": " << name << "\n";
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  EnsureStandardDescriptors();
  std::vector<std::string> args(argv + 1, argv + argc);
  for (const std::string& arg : args)
    if (arg == "--help") {
      std::cout << kUsage;
      return 0;
    }
  auto refuse = [](const std::string& what) {
    std::cerr << "vellmoor-economy: " << what << "\n" << kUsage;
    return 2;
  };
  std::optional<PlayStyle> style;
  if (!args.empty() && args.front() == "--style") {
    style = args.size() > 1 ? PlayStyleNamed(args[1]) : std::nullopt;
    if (!style) return refuse("--style takes careful, careless or greedy");
    args.erase(args.begin(), args.begin() + 2);
  }
  std::vector<TownPicture> pictures;
  while (style && args.size() >= 3 && args.front() == "--picture") {
    std::optional<int64_t> day = Count(args[1], 0);
    if (!day) return refuse("--picture takes a day (a whole number) and a file");
    pictures.push_back({static_cast<int>(*day), args[2]});
    args.erase(args.begin(), args.begin() + 3);
  }
  if (args.size() > 3) return refuse("too many arguments");
  for (const std::string& arg : args)
    if (arg.rfind("-", 0) == 0) return refuse("unknown option \"" + arg + "\"");
  const std::string data = args.size() > 0 ? args[0] : ".";  // the working folder, as the checker takes it
  const std::optional<int64_t> days = args.size() > 1 ? Count(args[1], 0) : 30;
  const std::optional<int64_t> seed = args.size() > 2 ? Count(args[2], 0) : 1;
  if (!days) return refuse("DAYS must be a whole number: \"" + args[1] + "\"");
  if (!seed) return refuse("SEED must be a whole number: \"" + args[2] + "\"");
  if (std::string refusal = StoryFolderProblem(data); !refusal.empty()) {
    std::cerr << data << ": error: " << refusal << "\n";
    return 2;
  }
  SetStoryFolder(data);  // a story file is read in place, as a folder is
  try {
    if (style) return PlayStyleRun(*style, data, static_cast<int>(*days), static_cast<uint64_t>(*seed), pictures);
    std::vector<std::string> lines = ReadLines(data + "/dial/NewGame/SMaster.txt");
    if (lines.size() < 11) {
      std::cerr << data << "/dial/NewGame/SMaster.txt: fewer than 11 attribute lines\n";
      return 1;
    }
    AT town{};
    for (int i = 0; i < 11; ++i) town[i] = std::stoi(lines[i]);

    ClockRandom random(static_cast<uint64_t>(*seed));
    PrintHeader();
    PrintRow(0, town);
    for (int day = 1; day <= *days; ++day) {
      SettleTown(town, random);
      PrintRow(day, town);
    }
  } catch (const std::exception& e) {
    std::cerr << "vellmoor-economy: " << e.what() << '\n';
    return 1;
  }
  return 0;
}
