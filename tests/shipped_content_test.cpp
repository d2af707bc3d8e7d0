// Every file the game ships with loads through the game's own readers: the menus with
// their pictures, every dialogue played to its end, the portraits, the events and
// action lists, the new-game lists, the ending, the credits, both playlists and every
// picture.
#include "ShippedGame.h"
#include "dialogue/Requirement.h"
#include "dialogue/Script.h"
#include "menus/MenuFile.h"
#include "platform/TextFile.h"

#include "platform/SystemFiles.h"

#include <SDL.h>
#include <SDL_image.h>
#include <algorithm>
#include <cstdlib>

namespace {

// The menus are the button files of txts/; the game's other files there hold no buttons.
std::vector<std::string> ShippedMenus() {
  std::vector<std::string> menus;
  for (const std::string& path : ShippedFiles("txts", ".txt"))
    if (!HoldsNoButtons(path)) menus.push_back(path.substr(5, path.size() - 9));
  return menus;
}

// The dialogue files: everything under dial/ but the lists that name dialogues.
std::vector<std::string> ShippedDialogues() {
  std::vector<std::string> names;
  for (const std::string& path : ShippedFiles("dial", ".txt")) {
    const std::string name = DialogueName(path);
    if (name == "EventsMaster" || name == "NewGame/SMaster" || name == "NewGame/EMaster") continue;
    if (name.rfind("Actions/", 0) == 0) continue;
    names.push_back(name);
  }
  return names;
}

// What is wrong with a requirement line, as the runner would read it: a comparison
// without its number fails when it is reached, and an empty condition or a digit
// without "<" or ">" can never hold.
std::vector<std::string> RequirementProblems(const std::string& line) {
  std::vector<std::string> problems;
  if (line.empty()) return problems;
  for (const std::string& text : SplitAtStars(line)) {
    Condition c = ReadCondition(text);
    if (c.Kind == ConditionKind::Empty) problems.push_back("an empty condition in \"" + line + "\"");
    if (c.Kind == ConditionKind::AttribNever) problems.push_back("\"" + text + "\" is no comparison");
    if (c.IsComparison() && !c.Number) problems.push_back("\"" + text + "\" has no number");
  }
  return problems;
}

// What is wrong with a closing effect line: a change without its number fails, and an
// entry that starts with a digit but is no change does nothing at all.
std::vector<std::string> EffectProblems(const std::string& line) {
  std::vector<std::string> problems;
  if (line.empty()) return problems;
  for (const std::string& entry : SplitAtStars(line)) {
    EffectEntry e = ReadEffectEntry(entry);
    if (e.What == EffectEntry::Change && !e.Amount) problems.push_back("\"" + entry + "\" has no number");
    if (e.What == EffectEntry::Skip && !entry.empty()) problems.push_back("\"" + entry + "\" does nothing");
  }
  return problems;
}

// A game over the shipped data, standing in the town of a game under way.
struct ShippedGameInTown {
  ShippedGameInTown() {
    f.GameState = StateTown;
    f.ReturnState = StateTown;
    f.CurrentMenu = "Town";
  }
  HeadlessGame game{ShippedData()};
  TForm1& f = game.form;
};

class ShippedContent : public ::testing::Test {
protected:
  void SetUp() override { StartPictures(); }
};

TEST_F(ShippedContent, EveryMenuLoadsWithItsPictureAndEveryButtonCanBeHovered) {
  const std::vector<std::string> menus = ShippedMenus();
  ASSERT_GE(menus.size(), 10u);
  for (const std::string& menu : menus) {
    SCOPED_TRACE(menu);
    HeadlessGame game(ShippedData());
    TForm1& f = game.form;
    // The town draws its own pictures and has none of its own.
    f.GameState = menu == "Town" ? StateTown : StateMenu;
    ASSERT_NO_THROW(f.LoadMenu(menu));
    if (menu != "Town") {
      EXPECT_FALSE(f.Img.Empty());
      EXPECT_NE(f.Img.Name().find("images/" + menu + ".jpg"), std::string::npos);
    }
    ASSERT_FALSE(f.BTarg.empty());
    ASSERT_EQ(f.BTarg.size(), f.BCoor.size());
    for (size_t i = 0; i < f.BCoor.size(); ++i) EXPECT_TRUE(HoverButton(f, i)) << f.BTarg[i];
  }
}

// Playing every dialogue twice, once always taking the first answer offered and once
// the last, reaches most of their branches.
TEST_F(ShippedContent, EveryDialoguePlaysToItsEndTakingTheFirstOrTheLastAnswer) {
  const std::vector<std::string> dialogues = ShippedDialogues();
  ASSERT_GE(dialogues.size(), 40u);
  for (Answer answer : {Answer::First, Answer::Last}) {
    for (const std::string& name : dialogues) {
      SCOPED_TRACE(name + (answer == Answer::First ? ", first answers" : ", last answers"));
      ShippedGameInTown town;
      TForm1& f = town.f;
      ASSERT_NO_THROW(f.LoadDialogue(name));
      ASSERT_NO_THROW(EXPECT_TRUE(PlayDialogue(f, answer)));
      EXPECT_EQ(f.GameState, StateTown);
    }
  }
}

// Playing reaches only the lines the town's state lets through; every requirement and
// every effect of every dialogue is read here as the runner reads it.
TEST_F(ShippedContent, EveryLineOfEveryDialogueReadsAsTheRunnerReadsIt) {
  for (const std::string& name : ShippedDialogues()) {
    const std::string path = ShippedData() + "/dial/" + name + ".txt";
    const std::vector<std::string> lines = ReadLines(path);
    const DialogueOutline outline = OutlineDialogue(lines);
    for (const OutlineProblem& p : outline.Problems) ADD_FAILURE() << path << ":" << p.Line + 1 << ": " << p.What;
    EXPECT_TRUE(outline.Closing.has_value()) << path << ": no closing section";

    auto check = [&](int line, auto problemsOf) {
      if (line < 0) return;
      for (const std::string& problem : problemsOf(lines[static_cast<size_t>(line)]))
        ADD_FAILURE() << path << ":" << line + 1 << ": " << problem;
    };
    for (const BlockOutline& block : outline.Blocks) {
      check(block.Requirement, RequirementProblems);
      for (const AnswerOutline& a : block.Answers) check(a.Requirement, RequirementProblems);
    }
    if (!outline.Closing) continue;
    for (const EffectOutline& e : outline.Closing->Effects) {
      check(e.Requirement, RequirementProblems);
      check(e.Effect, EffectProblems);
    }
  }
}

TEST_F(ShippedContent, EverySpeakerInTheIndexHasAPortrait) {
  const std::vector<std::string> index = ReadLines(ShippedData() + "/speakers/MasterDoc.txt");
  ASSERT_FALSE(index.empty());
  ASSERT_EQ(index.size() % 2, 0u) << "the index is made of name and picture pairs";
  for (size_t i = 0; i < index.size(); i += 2) {
    SCOPED_TRACE(index[i]);
    ShippedGameInTown town;
    TForm1& f = town.f;
    f.Speaker = index[i];
    ASSERT_NO_THROW(f.SpLImage());
    EXPECT_TRUE(f.SpHasImg);
    EXPECT_NE(f.SpeakerImg.Name().find("speakers/" + index[i + 1] + ".jpg"), std::string::npos);
  }
}

// Every record of the events file: its requirement readable, a chance that can come
// up, and a dialogue that plays.
TEST_F(ShippedContent, EveryEventHasAChanceAndADialogueThatPlays) {
  LineReader events(ShippedData() + "/dial/EventsMaster.txt");
  int records = 0;
  while (!events.AtEnd()) {
    const std::string requirement = events.ReadLine();
    const int requirementLine = events.LineNo();
    int32_t chance = 0;
    ASSERT_NO_THROW(chance = events.ReadInt("expected the event's chance"));
    const std::string name = events.ReadLine();
    SCOPED_TRACE(name);
    ++records;
    for (const std::string& problem : RequirementProblems(requirement))
      ADD_FAILURE() << events.Path() << ":" << requirementLine << ": " << problem;
    EXPECT_GT(chance, 0) << "an event with no chance never happens";
    ShippedGameInTown town;
    ASSERT_NO_THROW(town.f.LoadDialogue(name));
    ASSERT_NO_THROW(EXPECT_TRUE(PlayDialogue(town.f)));
    EXPECT_EQ(town.f.GameState, StateTown);
  }
  EXPECT_GT(records, 0);
}

TEST_F(ShippedContent, EveryRecordOfTheActionListsNamesADialogueThatPlays) {
  const std::vector<std::string> lists = ShippedFiles("dial/Actions", ".txt");
  ASSERT_FALSE(lists.empty());
  for (const std::string& list : lists) {
    const std::vector<std::string> lines = ReadLines(ShippedData() + "/" + list);
    ASSERT_FALSE(lines.empty()) << list;
    ASSERT_EQ(lines.size() % 2, 0u) << list << ": a requirement without its dialogue";
    for (size_t i = 0; i < lines.size(); i += 2) {
      SCOPED_TRACE(list + ": " + lines[i + 1]);
      for (const std::string& problem : RequirementProblems(lines[i])) ADD_FAILURE() << problem;
      ShippedGameInTown town;
      ASSERT_NO_THROW(town.f.LoadDialogue(lines[i + 1]));
      ASSERT_NO_THROW(EXPECT_TRUE(PlayDialogue(town.f)));
    }
  }
}

// In every place, each button leaves the place's menu: to the town, to the dice table,
// to an action's result or into a dialogue that comes back to the place. A button
// whose action is unknown or whose list finds nothing would leave the menu standing.
TEST_F(ShippedContent, EveryButtonOfEveryPlaceDoesSomething) {
  HeadlessGame game(ShippedData());
  TForm1& f = game.form;
  f.GameState = StateTown;
  f.LoadMenu("Town");
  const BTA places = f.BTarg;
  for (const std::string& place : places) {
    if (place == "GameMenu" || place == "Journal") continue;  // the pause menu; the journal is no place
    f.GameState = StatePlaceMenu;
    ASSERT_NO_THROW(f.LoadMenu(place)) << place;
    const BTA actions = f.BTarg;
    for (size_t i = 0; i < actions.size(); ++i) {
      SCOPED_TRACE(place + ": " + actions[i]);
      f.GameState = StatePlaceMenu;
      f.LoadMenu(place);
      ASSERT_TRUE(HoverButton(f, i));
      ASSERT_NO_THROW(f.Image1MouseDown(0, 0));
      EXPECT_NE(f.GameState, StatePlaceMenu) << "the button did nothing";
      if (f.GameState == StateDialogue) {
        ASSERT_NO_THROW(EXPECT_TRUE(PlayDialogue(f)));
        EXPECT_EQ(f.GameState, StatePlaceMenu);
        EXPECT_EQ(f.CurrentMenu, place);
      }
      if (f.GameState == StateDiceGame) {  // every way back from the table leads to a menu
        const BTA table = f.BTarg;
        for (const std::string& target : table) {
          if (target == "Play1c") continue;
          f.GameState = StateDiceGame;
          f.LoadMenu("DiceGame");
          ASSERT_NO_THROW(EXPECT_TRUE(ClickTarget(f, target)));
          EXPECT_EQ(f.GameState, StatePlaceMenu) << target;
        }
      }
    }
  }
}

// Every opening dialogue of both lists, each new game drawing the next of each list,
// leads to the town.
TEST_F(ShippedContent, ANewGameOpensWithEveryListedDialogueAndReachesTheTown) {
  LineReader openings(ShippedData() + "/dial/NewGame/SMaster.txt");
  for (int i = 0; i < 11; ++i) openings.ReadInt("expected an attribute");
  const int32_t first = openings.ReadInt("expected the number of openings");
  const int32_t second = LineReader(ShippedData() + "/dial/NewGame/EMaster.txt").ReadInt();
  ASSERT_GE(first, 1);
  ASSERT_GE(second, 1);
  for (int32_t n = 0; n < std::max(first, second); ++n) {
    const int32_t k = n % first, j = n % second;
    SCOPED_TRACE("openings " + std::to_string(k + 1) + " and " + std::to_string(j + 1));
    HeadlessGame game(ShippedData());
    TForm1& f = game.form;
    game.random.Push(k);
    ASSERT_NO_THROW(f.NewGame(true));
    const std::string firstSource = f.TextsSource;
    game.random.Push(j);
    ASSERT_NO_THROW(EXPECT_TRUE(PlayDialogue(f)));
    EXPECT_NE(firstSource, f.TextsSource) << "the second opening did not play";
    EXPECT_EQ(f.GameState, StateTown);
    EXPECT_FALSE(f.TownImg.Empty());
    EXPECT_FALSE(f.SkyImage.Empty());
  }
}

TEST_F(ShippedContent, TheEndingIsNotDueAtTheStartAndTheCreditsRollBackToTheTown) {
  HeadlessGame game(ShippedData());
  TForm1& f = game.form;
  game.random.Push(0);
  game.random.Push(0);
  f.NewGame(true);
  ASSERT_TRUE(PlayDialogue(f));
  ASSERT_EQ(f.GameState, StateTown);
  game.random.Push(0);  // no event
  ASSERT_NO_THROW(f.Timer1Timer());
  EXPECT_EQ(f.GameState, StateTown);

  ASSERT_NO_THROW(f.Credits());
  ASSERT_EQ(f.GameState, StateCredits);
  EXPECT_FALSE(f.Texts.empty());
  for (int tick = 0; tick < 100000 && f.GameState == StateCredits; ++tick) ASSERT_NO_THROW(f.Timer3Timer());
  EXPECT_EQ(f.GameState, StateTown);
  EXPECT_EQ(f.CurrentMenu, "Town");
}

// Both playlists, every track of each, on the real mixer over SDL's dummy audio driver.
TEST_F(ShippedContent, EveryTrackOfBothPlaylistsLoadsAndPlays) {
  SetEnvironment("SDL_AUDIODRIVER", "dummy");  // never the machine's speakers
  const struct {
    const char* playlist;
    int32_t state;
  } playlists[] = {{"soundtrack/MasterFile.txt", StateTown}, {"soundtrack/CreditsFile.txt", StateCredits}};
  SdlMixer mixer;
  RecordingCanvas canvas;
  ScriptedRandom random;
  ScriptedDialogs dialogs;
  TForm1 f({canvas, random, dialogs, mixer}, 1920, 1055, ShippedData());
  f.SoundMode = true;
  for (const auto& p : playlists) {
    const int32_t tracks = LineReader(ShippedData() + "/" + p.playlist).ReadInt();
    ASSERT_GE(tracks, 1) << p.playlist;
    f.GameState = p.state;
    for (int32_t k = 0; k < tracks; ++k) {
      SCOPED_TRACE(std::string(p.playlist) + ", track " + std::to_string(k + 1));
      random.Push(k);
      ASSERT_NO_THROW(f.Timer2Timer());
      EXPECT_TRUE(f.PSound);
      EXPECT_NE(f.Music, nullptr) << mixer.Error();
      f.ReleaseMusic();
      f.PSound = false;
    }
  }
  EXPECT_TRUE(dialogs.Errors.empty());
}

// Layers are drawn into the town picture's rectangle, so only a layer of the town
// picture's own size lines up with the buildings below it; a sky layer covers the top
// half of the screen, one screen of the sky band.
TEST_F(ShippedContent, EveryTownLayerLoadsAtTheTownPicturesSize) {
  TownLayerSet layers;
  ASSERT_NO_THROW(layers.Refresh(ShippedData() + "/txts/TownLayers.txt", ShippedData() + "/images"));
  ASSERT_FALSE(layers.Layers().empty());
  Picture town = Picture::FromFile(ShippedData() + "/images/Town.png", true);
  Picture sky = Picture::FromFile(ShippedData() + "/images/sky.jpg", false);
  for (const TownLayer& layer : layers.Layers()) {
    const bool overSky = layer.Name.rfind("Sky/", 0) == 0;
    EXPECT_EQ(layer.Img.Width(), overSky ? sky.Width() / 4 : town.Width()) << layer.Name;
    EXPECT_EQ(layer.Img.Height(), overSky ? sky.Height() : town.Height()) << layer.Name;
  }
}

TEST_F(ShippedContent, EveryPictureDecodes) {
  std::vector<std::string> pictures = ShippedFiles("", ".jpg");
  const std::vector<std::string> png = ShippedFiles("", ".png");
  pictures.insert(pictures.end(), png.begin(), png.end());
  ASSERT_GE(pictures.size(), 30u);
  for (const std::string& picture : pictures) {
    Picture p;
    EXPECT_NO_THROW(p = Picture::FromFile(ShippedData() + "/" + picture, false)) << picture;
    EXPECT_GT(p.Width(), 0) << picture;
  }
}

}  // namespace

namespace {

// Points of light in the sky a town screen shows at `minute`: pixels brighter by far
// than all their neighbours two pixels away. The band (one day in three quarters of
// its width, then the first screen again) slides left one band-quarter every 8 hours.
int StarsShownAt(SDL_Surface* band, int minute) {
  SDL_Surface* rgb = SDL_ConvertSurfaceFormat(band, SDL_PIXELFORMAT_RGB24, 0);
  const int view = rgb->w / 4, left = static_cast<int>(static_cast<long>(minute % 1440) * 3 * view / 1440);
  auto light = [&](int x, int y) {
    const Uint8* p = static_cast<const Uint8*>(rgb->pixels) + y * rgb->pitch + x * 3;
    return (p[0] + p[1] + p[2]) / 3;
  };
  int stars = 0;
  for (int y = 2; y < rgb->h - 2; ++y)
    for (int x = left + 2; x < left + view - 2; ++x) {
      bool star = true;
      for (int dy = -2; dy <= 2 && star; dy += 2)
        for (int dx = -2; dx <= 2 && star; dx += 2)
          if ((dx || dy) && light(x, y) - light(x + dx, y + dy) < 40) star = false;
      stars += star;
    }
  SDL_FreeSurface(rgb);
  return stars;
}

TEST(ShippedArt, TheSkyHasStarsAtNightAndNoneInTheAfternoon) {
  SDL_Surface* band = IMG_Load((ShippedData() + "/images/sky.jpg").c_str());
  ASSERT_NE(band, nullptr) << IMG_GetError();
  struct Case {
    int hour;
    bool stars;
  };
  for (const Case& c : {Case{12, false}, Case{16, false}, Case{0, true}, Case{23, true}}) {
    SCOPED_TRACE(std::to_string(c.hour) + ":00");
    const int stars = StarsShownAt(band, c.hour * 60);
    if (c.stars)
      EXPECT_GT(stars, 50);
    else
      EXPECT_EQ(stars, 0);
  }
  SDL_FreeSurface(band);
}

}  // namespace

namespace {

// The light of the darkest and of the middling pixels of a rectangle of a picture.
std::pair<int, int> DarkestAndMedianLight(const std::string& path, int left, int top, int right, int bottom) {
  SDL_Surface* picture = IMG_Load(path.c_str());
  if (!picture) return {-1, -1};
  SDL_Surface* rgb = SDL_ConvertSurfaceFormat(picture, SDL_PIXELFORMAT_RGB24, 0);
  std::vector<int> light;
  for (int y = top; y < bottom; ++y)
    for (int x = left; x < right; ++x) {
      const Uint8* p = static_cast<const Uint8*>(rgb->pixels) + y * rgb->pitch + x * 3;
      light.push_back((p[0] + p[1] + p[2]) / 3);
    }
  SDL_FreeSurface(rgb);
  SDL_FreeSurface(picture);
  std::sort(light.begin(), light.end());
  return {light[light.size() / 100], light[light.size() / 2]};  // the darkest hundredth, the median
}

// The Charter's words on the Town Hall's wall stand out from their paper, by day and
// by night.
TEST(ShippedArt, TheCharterPlaqueReads) {
  for (const char* picture : {"TownHall.jpg", "TownHall.Night.jpg"}) {
    SCOPED_TRACE(picture);
    auto [ink, paper] = DarkestAndMedianLight(ShippedData() + "/images/" + picture, 1500, 214, 1880, 305);
    ASSERT_GE(ink, 0);
    EXPECT_GT(paper - ink, paper / 2) << "ink " << ink << " on paper " << paper << ": the words are faint";
  }
}

}  // namespace
