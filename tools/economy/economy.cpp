// vellmoor-economy: runs the town's daily settlement over a number of days, starting
// from the opening attributes in dial/NewGame/SMaster.txt, and prints the town after
// each day as tab-separated columns. The random draws come from a fixed seed, so a
// run can be repeated and plotted.
//
//   vellmoor-economy [data folder] [days] [seed]      (defaults: data 30 1)

#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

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

}  // namespace

int main(int argc, char** argv) {
  const std::string data = argc > 1 ? argv[1] : "data";
  const int days = argc > 2 ? std::atoi(argv[2]) : 30;
  const uint64_t seed = argc > 3 ? std::strtoull(argv[3], nullptr, 10) : 1;
  try {
    std::vector<std::string> lines = ReadLines(data + "/dial/NewGame/SMaster.txt");
    if (lines.size() < 11) {
      std::cerr << data << "/dial/NewGame/SMaster.txt: fewer than 11 attribute lines\n";
      return 1;
    }
    AT town{};
    for (int i = 0; i < 11; ++i) town[i] = std::stoi(lines[i]);

    ClockRandom random(seed);
    std::cout << "day";
    for (const char* c : kColumns) std::cout << '\t' << c;
    std::cout << '\n';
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
