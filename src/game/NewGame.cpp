// A new game: the starting town from the opening list, then two opening dialogues,
// each picked at random from its list, before the town is shown.
#include "dialogue/Rewind.h"
#include "form/NamedFile.h"
#include "form/TForm1.h"
#include "game/NameList.h"
#include "game/SaveQuestions.h"
#include "game/TownPictures.h"
#include "platform/TextFile.h"

TownPictures ReadTownPictures(const TForm1& f) {
  TownPictures p;
  p.Sky = Picture::FromFile(f.DataPath("images/sky.jpg"), false);
  p.Town = Picture::FromFile(f.DataPath("images/Town.png"), true);
  p.Coin = Picture::FromFile(f.DataPath("images/coin.png"), true);
  p.Options = Picture::FromFile(f.DataPath("images/cog.png"), true);
  return p;
}

void UseTownPictures(TForm1& f, TownPictures pictures) {
  f.SkyImage = std::move(pictures.Sky);
  f.TownImg = std::move(pictures.Town);
  f.CoinImg = std::move(pictures.Coin);
  f.OptionsImg = std::move(pictures.Options);
}

namespace {

// A count line n, then k = Random(n); the k-th name after the count is the pick. A
// count beyond the names listed picks an empty name.
struct Pick {
  std::string name;
  std::string namedAt;  // "list:line", where the name is written
};

Pick PickFromList(LineReader& in, RandomSource& random) {
  int32_t n = in.ReadInt("expected the number of names that follow");
  int32_t k = random.Random(n);
  return {NameAfterCount(in.Lines(), in.LineNo(), k), NamedAt(in.Path(), in.LineNo() + 1 + k)};
}

}  // namespace

void TForm1::NewGame(bool N) {
  if (!N) {
    LineReader in(DataPath("dial/NewGame/EMaster.txt"));
    Pick second = PickFromList(in, Svc.random);
    ReturnState = StateTown;
    std::string name = "NewGame/" + second.name;
    OpenNamedFile({DataPath("dial/" + name + ".txt")}, second.namedAt, "the dialogue " + name,
                  [&] { LoadDialogue(name); });
    return;
  }
  // Everything is read before anything changes, so a broken list, a missing picture
  // or a missing opening leaves the running game (or the menu) as it was.
  LineReader in(DataPath("dial/NewGame/SMaster.txt"));
  AT start{};
  for (int i = 0; i <= 10; ++i) start[i] = in.ReadInt("expected a starting attribute (a whole number)");
  Pick opening = PickFromList(in, Svc.random);
  TownPictures pictures = ReadTownPictures(*this);
  // The intro screen ignores every click, so an opening that cannot be read would
  // leave the player stuck on it: make sure it can be before leaving the menu.
  // The lines read for that check are the ones played: a dialogue is read once.
  std::string openingPath = DataPath("dial/NewGame/" + opening.name + ".txt");
  BTA openingLines;
  OpenNamedFile({openingPath}, opening.namedAt, "the dialogue NewGame/" + opening.name, [&] {
    CheckDataName("NewGame/" + opening.name, "dialogue", openingPath);
    openingLines = ReadLines(openingPath, kDialogueLimit);
  });

  Attrib = start;
  PEff.clear();
  GameState = StateIntro;
  ReturnState = StateIntro;
  Timer1.SetEnabled(true);
  CurrentMenu = "Town";
  PauseMenu = "GameMenu";
  GameTime = Story.StartHour * 60;  // midnight unless the story says otherwise
  DaysPassed = 1;
  DiceMoney = 5;
  Prayed = false;
  AttendedMass = false;
  AlmsToday = 0;
  Voice.Reset(GameTime);
  SceneRest.Clear();  // the openings are scenes too: the town rests after them
  StartRunMemory(*this);
  DayNotice.clear();  // the notice told of a day of the game left behind
  MenuTrail.clear();
  Speed.Resting = false;
  Speed.WatchedNight = kNoNight;
  Timer1.SetInterval(Speed.IntervalMs());
  UseTownPictures(*this, std::move(pictures));
  KeepPlay(*this);  // the play since the new game is what a save would keep
  PlayDialogue(std::move(openingLines), std::move(openingPath));
}
