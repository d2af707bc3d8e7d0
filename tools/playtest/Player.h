#pragma once
// One random player: a headless game over a data folder, driven by random clicks on
// whatever the screen offers, with the clock run fast in the town. What the game
// shows is noted in the shared report as it happens.

#include "Playtest.h"
#include "form/TForm1.h"

#include <optional>
#include <random>

// A canvas that draws nothing and keeps nothing: a playtest only needs the game.
class QuietCanvas : public Canvas {
public:
  void StretchDraw(const TRect&, const Picture&) override {}
  void FillRect(const TRect&) override {}
  void Rectangle(int, int, int, int) override {}
  void TextOut(int, int, const std::string&) override {}
  void TextRect(const TRect&, int, int, const std::string&) override {}
};

class Player {
public:
  // Game number `game` of the run; its saves go to `savesFolder`.
  Player(const std::string& root, const std::string& savesFolder, uint64_t seed, int game,
         PlaytestReport& report);
  ~Player();
  Player(const Player&) = delete;
  Player& operator=(const Player&) = delete;
  // Plays a new game until `days` game days have passed or the step budget is spent.
  void Play(int days);
  // Loads the game saved in slot `slot` of the saves folder and plays `days` more days.
  void PlayFromSlot(int slot, int days);
  const TForm1& Form() const { return form_; }
  bool ReachedEnding() const { return reachedEnding_; }
  // Where the game stood when it spent its step budget; empty when it played its days.
  const std::string& StuckOn() const { return stuckOn_; }
  const std::set<FileLine>& EndingBlocks() const { return endingBlocks_; }
  // The name of the ending the game came to; empty when it came to none.
  const std::string& Ending() const { return ending_; }

private:
  void Step();
  void PlayUntil(int32_t lastDay);
  void ClickButton(size_t index);
  void ClickAnywhere();
  void RunClock();
  void RunAnimation();
  std::string ShortPath(std::string text) const;
  void NoteError(const std::string& message);
  void NoteDialogue();
  void NoteDayBegun();
  void NoteFlagsSet();
  static void NoteFlagTest(void* player, const std::string& flag);
  template <class Handler>
  void Guarded(Handler handler);

  QuietCanvas canvas_;
  ClockRandom gameRandom_;
  ScriptedDialogs dialogs_;
  RecordingMixer mixer_;
  TForm1 form_;
  std::mt19937_64 clicks_;
  int game_;
  PlaytestReport& report_;
  std::string dialPrefix_;
  bool reachedEnding_ = false;
  std::set<FileLine> endingBlocks_;
  std::string ending_;
  size_t flagsNoted_ = 0;  // the story flags the game had when they were last noted
  std::string stuckOn_;
  // Since the last dialogue ended; none before the first and after a load.
  std::optional<int32_t> townMinutesSinceScene_;
};
