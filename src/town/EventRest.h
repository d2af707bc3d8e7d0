#pragma once
// A quiet spell after each scene. A story that has "txts/EventRest.txt" names there a
// number of game minutes; after every dialogue, once the town is back on screen, no
// random event is rolled until that many minutes of town time have passed. So an
// event that waits for a flag the last scene set cannot start the moment that scene
// closes, and two events never follow each other at once. The ending check is not
// held back. Without the file the clock rolls for an event in every town minute.
//
// The rest starts at the first clock tick in the town after the dialogue, not when
// the dialogue ends: minutes that the place's actions cost before the player walks
// back out are not town time and do not count. The rest is not saved.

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
  // The clock's tick in the town, before its minute is added: when a scene ended
  // since the last tick, reads the file at `path` and lets the next that many minutes
  // after `now` pass without an event roll. No file: no rest. A file that cannot be used means no rest either, and is
  // thrown as a GameError; the same failure is thrown only once, and again only after
  // the file was good (or gone) in between.
  void StartAfterScene(const std::string& path, int32_t now);
  // Whether the events rest in the game minute `minute`.
  bool Resting(int32_t minute) const { return until_ && minute < *until_; }
  // The minute in which events are rolled again after the rest that started last.
  std::optional<int64_t> Until() const { return until_; }

private:
  bool sceneEnded_ = false;
  std::optional<int64_t> until_;
  std::optional<std::string> reported_;  // the failure shown last
};
