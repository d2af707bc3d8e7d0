// vellmoor-dice-odds [FOLDER] [ROUNDS] [SEED]: plays ROUNDS rounds (default 10000) at the
// dice table of the story in FOLDER (default: the working folder) through the game's
// own code, with the story's settings, and prints what a round is worth to the player
// for three ways of playing: always throwing, and walking away once the other player
// has thrown 8 or more, or 10 or more. It also prints the exact worth of a round
// played out: two dice against two, so zero by symmetry.
#include "form/TForm1.h"
#include "state/StorySettings.h"
#include "platform/PictureCache.h"
#include "platform/StandardStreams.h"
#include "platform/TextFile.h"

#include <cmath>
#include <cstdlib>
#include <iomanip>
#include <iostream>
#include <string>

namespace {

class NoCanvas : public Canvas {
public:
  void StretchDraw(const TRect&, const Picture&) override {}
  void FillRect(const TRect&) override {}
  void Rectangle(int, int, int, int) override {}
  void TextOut(int, int, const std::string&) override {}
  void TextRect(const TRect&, int, int, const std::string&) override {}
};

struct Tally {
  int64_t rounds = 0;
  double sum = 0, squares = 0;
  void Add(int32_t coins) { rounds += 1, sum += coins, squares += static_cast<double>(coins) * coins; }
  double Mean() const { return rounds ? sum / static_cast<double>(rounds) : 0; }
  double Margin() const {  // 95 % of the means of such runs lie within this of the truth
    if (rounds < 2) return 0;
    const double n = static_cast<double>(rounds);
    const double variance = (squares - sum * sum / n) / (n - 1);
    return 1.96 * std::sqrt(variance / n);
  }
};

// Plays the rounds; `leaveAt` > 0: walk away once his total is at least that.
Tally Play(const std::string& folder, int32_t rounds, uint64_t seed, int32_t leaveAt) {
  DecodedPicturesKept pictures;  // the six faces are decoded once, not every round
  NoCanvas canvas;
  ClockRandom random(seed);
  ScriptedDialogs dialogs;
  RecordingMixer mixer;
  TForm1 form({canvas, random, dialogs, mixer}, 1920, 1055, folder);
  LoadStorySettings(form.DataPath(kStorySettingsFile), form.Story);
  form.GameState = StateDiceGame;
  Tally tally;
  for (int32_t r = 0; r < rounds; ++r) {
    form.DiceMoney = 1000000;  // his purse never runs dry here
    const int32_t coins = form.Attrib[0];
    form.Timer3.Tag = 0;
    form.Timer3.SetEnabled(true);
    bool left = false;
    while (form.Timer3.Enabled()) {
      form.Timer3Timer();
      if (!left && leaveAt > 0 && form.Timer3.Tag == 92 && form.HisScore >= leaveAt) {
        form.LeaveDiceRound();
        left = true;
        form.Timer3.SetEnabled(false);  // a classic table freezes the round: it is never finished
      }
    }
    tally.Add(form.Attrib[0] - coins);
  }
  return tally;
}

// Two dice against two: the chance of each total, and what a round played out is worth.
double ExactWorth() {
  double ways[13] = {};
  for (int a = 1; a <= 6; ++a)
    for (int b = 1; b <= 6; ++b) ways[a + b] += 1.0 / 36;
  double worth = 0;
  for (int his = 2; his <= 12; ++his)
    for (int yours = 2; yours <= 12; ++yours) worth += ways[his] * ways[yours] * (yours > his ? 1 : yours < his ? -1 : 0);
  return worth;
}

}  // namespace

int main(int argc, char** argv) {
  EnsureStandardDescriptors();
  const std::string folder = argc > 1 ? argv[1] : ".";
  const int32_t rounds = argc > 2 ? ParseInt32(argv[2]).value_or(10000) : 10000;
  const uint64_t seed = argc > 3 ? std::strtoull(argv[3], nullptr, 10) : 1;
  try {
    std::cout << "Dice table of " << folder << ", " << rounds << " rounds a way of playing (seed " << seed << ")\n"
              << "Exact worth of a round played out: " << std::fixed << std::setprecision(4) << ExactWorth()
              << " coins\n";
    const struct { const char* name; int32_t leaveAt; } ways[] = {
        {"always throw", 0}, {"leave when he has 8 or more", 8}, {"leave when he has 10 or more", 10}};
    for (const auto& way : ways) {
      const Tally t = Play(folder, rounds, seed, way.leaveAt);
      std::cout << "  " << std::left << std::setw(30) << way.name << std::right << std::showpos << std::setprecision(4)
                << t.Mean() << std::noshowpos << " coins a round (+/- " << t.Margin() << ", 95 %)\n";
    }
  } catch (const std::exception& e) {
    std::cerr << e.what() << "\n";
    return 1;
  }
  return 0;
}
