// Author mode: the start straight into a dialogue (--warp), and the keys that help an
// author test a scene: F3 the state inspector, F5 reload, F6 the fast clock. Reading
// the screen again (F5, or on its own when a file changes) is in LiveReload.cpp.
#include "form/TForm1.h"
#include "app/AuthorActions.h"
#include "app/HotSpots.h"
#include "game/SaveQuestions.h"
#include "game/SlotFile.h"
#include "game/TownPictures.h"
#include "platform/GameError.h"
#include "platform/Keys.h"
#include "platform/TextFile.h"

#include <algorithm>

namespace {

constexpr int32_t kMinutesPerDay = 1440;

// The town as a new game opens it, without the opening dialogues: the starting
// attributes of the opening list, day 1 at the story's starting hour.
void OpenTown(TForm1& f) {
  LineReader in(f.DataPath("dial/NewGame/SMaster.txt"));
  AT start{};
  for (int i = 0; i <= 10; ++i) start[i] = in.ReadInt("expected a starting attribute (a whole number)");
  TownPictures pictures = ReadTownPictures(f);
  f.Attrib = start;
  f.PEff.clear();
  f.GameTime = f.Story.StartHour * 60;
  f.DaysPassed = 1;
  f.DiceMoney = 5;
  f.Prayed = false;
  f.AttendedMass = false;
  f.PauseMenu = "GameMenu";
  f.DayNotice.clear();
  UseTownPictures(f, std::move(pictures));
  f.Timer1.SetEnabled(true);
  f.GameState = StateTown;
  f.CurrentMenu = "Town";
  f.LoadMenu("Town");
  KeepPlay(f);  // as a new game's town: what the warp and the scene change is unsaved play
}

}  // namespace

void TForm1::CheckWarp(const WarpPlan& plan) const {
  CheckDataName(plan.Dialogue, "dialogue");
  ReadLines(DataPath("dial/" + plan.Dialogue + ".txt"));
  // Loading an empty slot is no error in play (the player stays in the menu), but a
  // warp from one would start the dialogue with no game under it.
  if (plan.Slot) CheckSlot(*this, *plan.Slot);
  else ReadLines(DataPath("dial/NewGame/SMaster.txt"));
}

void TForm1::Warp(const WarpPlan& plan) {
  if (plan.Slot) LoadGame(*plan.Slot);
  else OpenTown(*this);
  for (const std::string& flag : plan.Flags)
    if (std::find(PEff.begin(), PEff.end(), flag) == PEff.end()) PEff.push_back(flag);
  for (const auto& [index, value] : plan.Attributes) Attrib[index] = value;
  if (plan.Minutes) {
    GameTime = *plan.Minutes;
    DaysPassed = GameTime / kMinutesPerDay + 1;  // the days before it count as settled
  }
  Author.Enabled = true;
  ReturnState = StateTown;  // the dialogue ends in the town, as an event's would
  LoadDialogue(plan.Dialogue);
}

bool TForm1::AuthorKey(int Key, int Modifiers) {
  if (InspectorKey(*this, Key, Modifiers) || HotSpotKey(*this, Key, Modifiers)) return true;
  if (Key == FunctionKey(3)) {
    Author.OverlayShown = !Author.OverlayShown;
    Redraw();
  } else if (Key == FunctionKey(5)) {
    ReloadScreen();
  } else if (Key == FunctionKey(6)) {
    SetClockSpeed(Speed.Factor == 10 ? 1 : 10);  // the player's 10×, for any story
  } else {
    return false;
  }
  return true;
}

void TForm1::NotePick(const std::string& kind, std::string why) {
  if (Author.Enabled) Author.Picks[kind] = std::move(why);
}
