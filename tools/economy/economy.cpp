// vellmoor-economy: runs the town's daily settlement over a number of days, starting
// from the opening attributes in dial/NewGame/SMaster.txt, and prints the town after
// each day as tab-separated columns. The random draws come from a fixed seed, so a
// run can be repeated and plotted.
//
//   vellmoor-economy [--style careful|careless|greedy [--picture DAY FILE]...]
//                    [data folder] [days] [seed]      (defaults: data 30 1)
//
// Without a style the town is left alone: only the settlement runs. With one, a
// scripted player plays the whole game in that style (see Player.h), so the figures
// include the dialogues' costs, the actions and the events; --picture writes the town
// screen at noon of that day as a PNG file.

#include <cstdlib>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "Player.h"
#include "platform/Random.h"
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

int PlayStyleRun(PlayStyle style, const std::string& data, int days, uint64_t seed,
                 const std::vector<TownPicture>& pictures) {
  PrintHeader();
  for (const DayRecord& record : PlayDays(data, style, days, seed, pictures))
    PrintRow(record.Day, record.Town);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  std::optional<PlayStyle> style;
  if (!args.empty() && args.front() == "--style") {
    style = args.size() > 1 ? PlayStyleNamed(args[1]) : std::nullopt;
    if (!style) {
      std::cerr << "usage: vellmoor-economy [--style careful|careless|greedy [--picture DAY FILE]...] "
                   "[FOLDER] [DAYS] [SEED]\n";
      return 2;
    }
    args.erase(args.begin(), args.begin() + 2);
  }
  std::vector<TownPicture> pictures;
  while (style && args.size() >= 3 && args.front() == "--picture") {
    pictures.push_back({std::atoi(args[1].c_str()), args[2]});
    args.erase(args.begin(), args.begin() + 3);
  }
  const std::string data = args.size() > 0 ? args[0] : "data";
  const int days = args.size() > 1 ? std::atoi(args[1].c_str()) : 30;
  const uint64_t seed = args.size() > 2 ? std::strtoull(args[2].c_str(), nullptr, 10) : 1;
  try {
    if (style) return PlayStyleRun(*style, data, days, seed, pictures);
    std::vector<std::string> lines = ReadLines(data + "/dial/NewGame/SMaster.txt");
    if (lines.size() < 11) {
      std::cerr << data << "/dial/NewGame/SMaster.txt: fewer than 11 attribute lines\n";
      return 1;
    }
    AT town{};
    for (int i = 0; i < 11; ++i) town[i] = std::stoi(lines[i]);

    ClockRandom random(seed);
    PrintHeader();
    PrintRow(0, town);
    for (int day = 1; day <= days; ++day) {
      SettleTown(town, random);
      PrintRow(day, town);
    }
  } catch (const std::exception& e) {
    std::cerr << "vellmoor-economy: " << e.what() << '\n';
    return 1;
  }
  return 0;
}
