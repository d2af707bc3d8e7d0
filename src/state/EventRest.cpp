/*
 * Reads how many minutes events rest after a scene and counts them down. StartAfterScene uses up
 * the ended-scene flag and loads the count; TakeMinute then spends it one call at a time.
 */
#include "state/EventRest.h"

#include "platform/GameError.h"
#include "platform/StoryFiles.h"
#include "platform/TextFile.h"
#include "platform/SystemFiles.h"

#include <filesystem>

std::optional<std::string> EventRestProblem(const std::string& firstLine) {
  std::optional<int32_t> minutes = ParseInt32(firstLine);
  if (!minutes) return "expected the events' rest after a scene (a whole number of game minutes)";
  if (*minutes < 0 || *minutes > kLongestEventRest)
    return "the events' rest must be from 0 to " + std::to_string(kLongestEventRest) + " game minutes (a week)";
  return std::nullopt;
}

int32_t ParseEventRest(const std::vector<std::string>& lines, const std::string& path) {
  const std::string first = lines.empty() ? std::string() : lines.front();
  if (std::optional<std::string> problem = EventRestProblem(first)) FailAt(path, 1, *problem, first);
  return *ParseInt32(first);
}

void EventRest::Clear() {
  sceneEnded_ = false;
  minutesLeft_ = 0;
}

void EventRest::StartAfterScene(const std::string& path) {
  if (!sceneEnded_) return;
  sceneEnded_ = false;
  // Cleared before the file is read, so a failed read leaves no rest running.
  minutesLeft_ = 0;
  if (!StoryPathExists(path)) {  // a story without a rest
    reported_.reset();
    return;
  }
  try {
    minutesLeft_ = ParseEventRest(ReadLines(path), path);
    reported_.reset();
  } catch (const GameError& e) {
    // The same error is thrown once and then passed over, until a good read or an absent file
    // resets it; a different message is thrown again.
    if (reported_ == e.what()) return;
    reported_ = e.what();
    throw;
  }
}

bool EventRest::TakeMinute() {
  if (minutesLeft_ == 0) return false;
  --minutesLeft_;
  return true;
}
