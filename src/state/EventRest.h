#pragma once
// A quiet spell after each scene. A story that has "txts/EventRest.txt" names there a
// number of game minutes; after every dialogue, once the town is back on screen, no
// random event is rolled until that many minutes of town time have passed. So an
// event that waits for a flag the last scene set cannot start the moment that scene
// closes, and two events never follow each other at once. The ending check is not
// held back. Without the file the clock rolls for an event in every town minute.
//
// The rest is counted in clock ticks in the town, each a minute: the minutes that a
// place's actions cost (after the scene or during the rest) are no town time and do
// not count. It starts at the first tick in the town after the dialogue. The rest is
// not saved.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

inline constexpr const char* kEventRestFile = "txts/EventRest.txt";
// The longest rest a story may ask for: a week of game minutes.
inline constexpr int32_t kLongestEventRest = 7 * 1440;

// What is wrong with the rest file's first line (it must be a whole number of game
// minutes from 0 to kLongestEventRest), or nothing when it is good.
std::optional<std::string> EventRestProblem(const std::string& firstLine);

// The rest's length from the file's lines: the first line; further lines are not read.
// Throws GameError "path:1: what: "text"" when it is not good (an empty file too).
int32_t ParseEventRest(const std::vector<std::string>& lines, const std::string& path);

class EventRest {
public:
  // A dialogue ended: the rest starts at the next tick in the town.
  void SceneEnded() { sceneEnded_ = true; }
  // A new game or a loaded slot: no rest runs and none is waiting to start.
  void Clear();
  // The clock's tick in the town, before its minute passes: when a scene ended since
  // the last tick, reads the file at `path` and rests for that many town minutes
  // from this one on. No file: no rest. A file that cannot be used means no rest
  // either, and is thrown as a GameError; the same failure is thrown only once, and
  // again only after the file was good (or gone) in between.
  void StartAfterScene(const std::string& path);
  // A minute passes in the town: true when it is one of the rest, in which no event
  // is rolled.
  bool TakeMinute();
  // The town minutes of the rest still to come.
  int32_t MinutesLeft() const { return minutesLeft_; }

private:
  bool sceneEnded_ = false;
  int32_t minutesLeft_ = 0;
  std::optional<std::string> reported_;  // the failure shown last
};
