#pragma once
// Pacing: how a story feels at 1x speed to a careful player, who reads every line,
// makes a round of the places each morning and each evening, plays a round of dice a
// day, and otherwise watches the town. Measured headless through the real game.
//
// Real time is estimated as it would pass at 1x: a quarter second per minute of town
// time; for every block of a dialogue 1.5 s plus 0.3 s a word of its text and of the
// answers offered (200 words a minute); the same for an action's result; 1 s for each
// click on a place or a button; 10 s for a dice round (its animation and a click).

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

struct PaceOptions {
  std::string Folder = ".";
  int Games = 5;
  uint64_t Seed = 1;
  int Days = 20;  // a game that has not reached its ending by then stops
  // The careful player rests through each night (the R key, for a story whose clock
  // has speeds): from 20:00 the clock runs to 06:00 at the rest's pace, stopping for
  // whatever scene comes, as in the game. Off: the nights are watched at 1x.
  bool RestNights = false;
};

struct PaceGame {
  bool Ended = false;
  double RealMinutesToEnding = 0;  // or to the last day, when the ending never came
  int32_t EndingDay = 0;
  // The longest run of town minutes between 06:00 and 20:00 in which nothing came:
  // no scene (a dialogue starting or on screen), no notice (the day's notice or a
  // voice of the town), no decision of the player (a round of the places).
  int32_t LongestQuiet = 0;
  int32_t LongestQuietDay = 0, LongestQuietHour = 0;  // where it ended
  // The same without counting the town's voices: the longest wait for a scene.
  int32_t LongestWithoutScene = 0;
  int32_t LongestWithoutSceneDay = 0, LongestWithoutSceneHour = 0;  // where it ended
  // The day's waits of 60 minutes or more without a scene, counted by the hour each
  // began (0 to 23).
  std::map<int32_t, int32_t> HourLongWaits;
  // For each whole day before the ending's, the hours from 06:00 to 20:00 the game
  // lived in which the clock started no scene (the player's own chats and actions not
  // counted): the time left for the places, the dice table and the town's voices.
  std::vector<int32_t> FreeDaytimeHours;
  int32_t Scenes = 0;         // dialogues shown, the player's own included
  int32_t TownMinutes = 0;    // town time watched
  int32_t RestedMinutes = 0;  // of which rested through at night (RestNights)
  double ReadingSeconds = 0;  // time spent reading and clicking
  bool StoryRestsNights = false;  // the story passes its nights at the rest's pace itself
  // Why the game stopped before its ending or its last day ("the clock stood still
  // on day 1 at 10:05 ..."); empty when it played on.
  std::string Stuck;
};

std::vector<PaceGame> MeasurePace(const PaceOptions& options);
void PrintPace(const std::vector<PaceGame>& games, const PaceOptions& options, std::ostream& out);
