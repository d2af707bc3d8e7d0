// Fuzz targets that run the game itself over a fuzzed data file: a dialogue played
// with random clicks, the events file, the action lists, the new-game lists, save
// slots and playlists.
#include "FuzzWorld.h"
#include "Harness.h"
#include "state/Bounded.h"

namespace {

// Clicks a dialogue on: each byte picks an answer (or none) and clicks; a line
// without answers advances on any click. Errors are reported and play goes on.
void ClickThrough(FuzzGame& g, std::string_view clicks, size_t most) {
  TForm1& f = g.form;
  for (size_t i = 0; i < std::min(clicks.size(), most) && f.GameState == StateDialogue; ++i) {
    if (!f.Resp.empty())
      f.BAct = static_cast<int32_t>(static_cast<uint8_t>(clicks[i]) % (f.Resp.size() + 1));
    bool finished = Survive([&] { f.Image1MouseDown(0, 0); });
    bool onScreen = f.GameState == StateDialogue;
    if (finished && onScreen && (f.Resp.size() != f.REff.size() || f.Resp.size() != f.BCoor.size()))
      throw FuzzInvariantBroken("the answers, their effects and their rectangles disagree");
  }
}

std::string_view Text(const uint8_t* data, size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

}  // namespace

// A dialogue file (up to the first NUL) played with the clicks that follow it.
void FuzzDialogue(const uint8_t* data, size_t size) {
  auto [file, clicks] = CutAtNul(data, size);
  FuzzWorld::Get().Write("dial/F.txt", file);
  FuzzGame g;
  if (!Survive([&] { g.form.LoadDialogue("F"); })) return;
  ClickThrough(g, clicks.empty() ? std::string_view("\1\1\1\1\1\1\1\1") : clicks, 64);
}

// The events file, walked by the clock's call; an event that starts is played on.
void FuzzEvents(const uint8_t* data, size_t size) {
  FuzzWorld::Get().Write("dial/EventsMaster.txt", Text(data, size));
  FuzzGame g;
  Survive([&] { g.form.LoadEvents(); });
  ClickThrough(g, "\1\1\1\1", 4);
}

// The chat list and the market's patrol list (cut at the first NUL), each used by
// its action from the market.
void FuzzActionLists(const uint8_t* data, size_t size) {
  auto [chat, patrols] = CutAtNul(data, size);
  FuzzWorld::Get().Write("dial/Actions/Chat.txt", chat);
  FuzzWorld::Get().Write("dial/Actions/CheckPatrolsMarket.txt", patrols);
  for (const char* action : {"Chat", "CheckPatrols"}) {
    FuzzGame g;
    g.form.GameState = StatePlaceMenu;
    g.form.CurrentMenu = "Market";
    Survive([&] { g.form.LoadAction(action); });
    ClickThrough(g, "\1\1\1\1", 4);
  }
}

// The opening list and the second list (cut at the first NUL), then a new game
// played through its openings.
void FuzzNewGameLists(const uint8_t* data, size_t size) {
  auto [opening, second] = CutAtNul(data, size);
  FuzzWorld::Get().Write("dial/NewGame/SMaster.txt", opening);
  FuzzWorld::Get().Write("dial/NewGame/EMaster.txt", second);
  FuzzGame g;
  g.form.GameState = StateMenu;
  Survive([&] { g.form.NewGame(true); });
  ClickThrough(g, "\1\1\1\1\1\1\1\1", 8);
}

// A save slot. One that loads must save and load back to the very same game.
void FuzzSaveSlot(const uint8_t* data, size_t size) {
  FuzzWorld::Get().Write("saves/SaveSlot1.txt", Text(data, size));
  FuzzGame g;
  g.form.GameState = StateMenu;
  if (!Survive([&] { g.form.LoadGame(1); })) return;
  if (!Survive([&] { g.form.SaveGame(2); }))
    throw FuzzInvariantBroken("a game loaded from a slot cannot be saved");
  FuzzGame h;
  h.form.GameState = StateMenu;
  if (!Survive([&] { h.form.LoadGame(2); }))
    throw FuzzInvariantBroken("a slot the game saved does not load");
  const TForm1 &a = g.form, &b = h.form;
  if (a.PEff != b.PEff || a.GameTime != b.GameTime || a.DaysPassed != b.DaysPassed ||
      a.DiceMoney != b.DiceMoney || a.Prayed != b.Prayed || a.AttendedMass != b.AttendedMass ||
      a.Attrib != b.Attrib)
    throw FuzzInvariantBroken("a saved game loads back different");
  if (a.GameTime > kLatestStartMinute || a.DaysPassed > kLatestStartDay)
    throw FuzzInvariantBroken("a slot loaded a clock that a century of play would run past 32 bits");
  // A slot whose fields contradict each other is refused whole: the day is the one
  // its minute falls on (or at most a week behind), and no count is below zero.
  if (a.DaysPassed < 1 || a.GameTime < 0 || int64_t{a.GameTime} < (int64_t{a.DaysPassed} - 1) * 1440 ||
      int64_t{a.GameTime} > (int64_t{a.DaysPassed} + 7) * 1440)
    throw FuzzInvariantBroken("a slot loaded a day its minute does not fall on");
  for (int i = 1; i <= 4; ++i)
    if (a.Attrib[i] < 0) throw FuzzInvariantBroken("a slot loaded a count of guards or people below zero");
}

// The main playlist and the credits playlist (cut at the first NUL), played by the
// music timer through starts, fade-outs and the credits.
void FuzzPlaylists(const uint8_t* data, size_t size) {
  auto [master, credits] = CutAtNul(data, size);
  FuzzWorld::Get().Write("soundtrack/MasterFile.txt", master);
  FuzzWorld::Get().Write("soundtrack/CreditsFile.txt", credits);
  FuzzGame g;
  g.form.GameState = StateMenu;
  for (int tick = 0; tick < 6; ++tick) {
    if (tick == 3) g.form.GameState = StateCredits;
    Survive([&] { g.form.Timer2Timer(); });
    if (g.form.Timer2.Interval() <= 0)
      throw FuzzInvariantBroken("the music timer was given an interval it cannot run");
  }
}
