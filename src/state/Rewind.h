#pragma once
// The moments a choice can be taken back to, as the game keeps them: just before an
// answer takes effect, the whole game as it stood (taken and put back by
// dialogue/Rewind.h). In memory only.

#include "state/EventRest.h"
#include "state/GameState.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

struct ChoiceMoment {
  // The dialogue on screen and where it returns to.
  int32_t ReturnState = 0;
  std::string CurrentMenu, PauseMenu;
  std::string LineSaid, Speaker;
  BCA BCoor;
  BTA BTarg, Texts, Resp, AnswersSaid, REff, DEff;
  std::string TextsSource;
  int32_t TextsFirstLine = 1;
  int32_t LAct = 0;
  // The town.
  BTA PEff;
  AT Attrib{};
  int32_t GameTime = 0, DaysPassed = 0, DiceMoney = 0;
  bool Prayed = false, AttendedMass = false;
  int32_t AlmsToday = 0;
  std::string Random;
  EventRest SceneRest;
  std::vector<std::string> DayNotice;
  int32_t DayNoticeDay = 0, DayNoticeUntil = 0;
  // What the run remembers of itself.
  size_t HistoryRecorded = 0;
  int HistoryScene = 0;
  size_t JournalWritten = 0;
  AT Yesterday{};
};

// The choices that can be taken back; the oldest are forgotten beyond this many.
inline constexpr size_t kRewindDepth = 30;

struct RewindLog {
  std::deque<ChoiceMoment> Moments;
  void Clear() { Moments.clear(); }
};
