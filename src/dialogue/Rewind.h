#pragma once
// Taking back a choice. Just before an answer takes effect the game remembers the whole
// moment: the block with its answers on screen, every attribute, flag and coin, the
// clock, the dice purse, the random source, the history and the journal. Rewinding
// puts the newest moment back, so the player stands again before the same answers;
// whatever happened since (later blocks, other dialogues, the town's ticks, events,
// a day's settlement) is undone with it. In memory only: a new game or a loaded slot
// forgets every moment.

#include "state/GameState.h"
#include "platform/Canvas.h"
#include "town/EventRest.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

class TForm1;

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

// A new game or a loaded slot: no choice before it can be taken back, and the journal
// starts afresh from the town as it now stands.
void StartRunMemory(TForm1& f);

// Called as an answer is chosen, before it changes anything.
void RememberChoice(TForm1& f);

// Whether the story lets the player rewind and there is a choice to take back now.
bool CanRewind(const TForm1& f);

// Puts the newest remembered moment back and repaints; false (and nothing changes)
// when there is none or no dialogue is on screen.
bool RewindChoice(TForm1& f);

// The small "Take back" button on the dialogue screen, while a choice can be taken
// back (overlay paints it; a click inside it rewinds).
TRect RewindButton(const TForm1& f);
// The same on a W × H surface shown `clientHeight` high.
TRect RewindButtonOn(int W, int H, int clientHeight);
inline constexpr const char* kRewindLabel = "Take back";
