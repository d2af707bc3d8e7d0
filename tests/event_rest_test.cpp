// The quiet spell after a scene: with "txts/EventRest.txt" no event is rolled for that
// many minutes of town time after a dialogue ends; without it the clock rolls in every
// town minute as it always did. Played through the pointer and the clock, with
// scripted draws.
#include "ShippedGame.h"
#include "TownFixture.h"
#include "platform/GameError.h"

#include <filesystem>
#include <optional>

namespace {

// How the scene before the rest is played.
enum class Scene {
  Event,     // the town's own event starts, and ends back in the town
  PlaceChat, // a chat in the tavern, then a prayer (15 minutes) and back to the town
  Openings,  // a new game's two opening dialogues
};

// What QuietTicksBeforeARoll says when no tick rolled in a thousand.
constexpr int kNoRollSeen = -1;

class EventRestTest : public ::testing::Test {
protected:
  void SetUp() override {
    WriteTownData(dir);
    WriteOneLineOpenings(dir);
    ShowTownOnDayOne(f);
    f.GameTime = 100;
  }

  void WriteRest(const std::vector<std::string>& lines) { dir.Write(kEventRestFile, lines); }

  // Plays the scene and leaves the town on screen, the clock not yet ticked there.
  void Play(Scene scene) {
    switch (scene) {
      case Scene::Event:
        game.random.Push(6);  // the events are tried...
        game.random.Push(0);  // ...and the fair's certain chance holds
        f.Timer1Timer();
        ASSERT_EQ(f.Speaker, "Crier");
        ClickOffButtons(f);
        break;
      case Scene::PlaceChat:
        ASSERT_TRUE(ClickTarget(f, "Tavern"));
        ASSERT_TRUE(ClickTarget(f, "Chat"));
        ASSERT_EQ(f.GameState, StateDialogue);
        ClickOffButtons(f);
        ASSERT_EQ(f.GameState, StatePlaceMenu);
        ASSERT_TRUE(ClickTarget(f, "Pray"));
        ClickOffButtons(f);  // the prayer's result
        ASSERT_TRUE(ClickTarget(f, "Resume"));
        break;
      case Scene::Openings:
        game.random.Push(0);  // the first opening of a list of one
        f.NewGame(true);
        game.random.Push(0);  // the second
        ClickOffButtons(f);
        ClickOffButtons(f);
        break;
    }
    ASSERT_EQ(f.GameState, StateTown);
    ASSERT_EQ(game.random.Left(), 0u);
  }

  // Ticks in the town, every event roll missing, until one tick rolls; returns how
  // many ticks before it did not roll.
  int QuietTicksBeforeARoll() {
    for (int quiet = 0; quiet < 1000; ++quiet) {
      if (game.random.Left() == 0) game.random.Push(0);
      const int drawn = game.random.Drawn();
      f.Timer1Timer();
      EXPECT_EQ(f.GameState, StateTown);
      if (game.random.Drawn() > drawn) return quiet;
    }
    return kNoRollSeen;
  }

  TempDir dir;
  HeadlessGame game{dir.Path()};
  TForm1& f = game.form;
};

struct RestCase {
  const char* name;
  std::optional<std::vector<std::string>> file;  // the rest file; none: the story has no rest
  Scene scene;
  int quietTicks;  // town minutes after the scene without an event roll
};

const RestCase kRestCases[] = {
    {"NoFileAfterAnEvent", std::nullopt, Scene::Event, 0},
    {"NoFileAfterAChat", std::nullopt, Scene::PlaceChat, 0},
    {"ZeroMinutes", {{"0"}}, Scene::Event, 0},
    {"AfterAnEvent", {{"120"}}, Scene::Event, 120},
    // The 5 minutes of entering the tavern and the 15 of the prayer are no town time.
    {"MinutesInAPlaceDoNotCount", {{"10"}}, Scene::PlaceChat, 10},
    {"AfterTheOpenings", {{"30"}}, Scene::Openings, 30},
    {"LinesAfterTheFirstAreNotRead", {{"3", "rest a little", "x"}}, Scene::Event, 3},
    {"AWeekIsTheLongest", {{"10080"}}, Scene::Event, kNoRollSeen},
};

void PrintTo(const RestCase& c, std::ostream* os) { *os << c.name; }

class EventRestCases : public EventRestTest, public ::testing::WithParamInterface<RestCase> {};

TEST_P(EventRestCases, EventsAreRolledAgainAfterTheRest) {
  const RestCase& c = GetParam();
  if (c.file) WriteRest(*c.file);
  Play(c.scene);
  const int32_t back = f.GameTime;
  EXPECT_EQ(QuietTicksBeforeARoll(), c.quietTicks);
  if (c.quietTicks != kNoRollSeen) {
    EXPECT_EQ(f.GameTime, back + c.quietTicks + 1) << "the first minute that rolls";
    EXPECT_EQ(QuietTicksBeforeARoll(), 0) << "once the rest is over, every minute rolls";
  }
}

INSTANTIATE_TEST_SUITE_P(EventRest, EventRestCases, ::testing::ValuesIn(kRestCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(EventRestTest, TheEndingIsNotHeldBackByTheRest) {
  WriteRest({"120"});
  Play(Scene::Event);
  for (int i = 0; i < 5; ++i) f.Timer1Timer();
  EXPECT_EQ(game.random.Drawn(), 2) << "no roll while resting";
  f.PEff.push_back("READY_TO_END");
  f.Timer1Timer();
  EXPECT_EQ(f.GameState, StateDialogue);
  EXPECT_EQ(f.ReturnState, StateCredits);
}

TEST_F(EventRestTest, ALoadedGameHasNoRestPending) {
  WriteRest({"120"});
  f.SaveGame(1);
  Play(Scene::Event);
  f.LoadGame(1);
  EXPECT_EQ(QuietTicksBeforeARoll(), 0);
}

TEST_F(EventRestTest, MinutesInAPlaceDuringTheRestDoNotCount) {
  WriteRest({"10"});
  f.Author.Enabled = true;
  Play(Scene::Event);  // the fair ends at minute 101
  for (int i = 0; i < 4; ++i) f.Timer1Timer();
  EXPECT_EQ(f.Author.Picks["Events"], "resting after the last scene until minute 112");
  ASSERT_TRUE(ClickTarget(f, "Tavern"));  // 5 minutes, and no scene
  ASSERT_TRUE(ClickTarget(f, "Resume"));
  f.Timer1Timer();
  EXPECT_EQ(f.Author.Picks["Events"], "resting after the last scene until minute 117");
  EXPECT_EQ(QuietTicksBeforeARoll(), 5);
}

// A rest file the game cannot use is said once, as "file:1: what: "text"", and the
// story then plays as if it had no rest; the same fault is not said again after the
// next scene.
struct BadRest {
  const char* name;
  std::vector<std::string> lines;
  const char* message;  // the message's start after "txts/EventRest.txt"
};

const BadRest kBadRests[] = {
    {"NotANumber", {"two hours"}, ":1: expected the events' rest after a scene (a whole number of game minutes): \"two hours\""},
    {"Empty", {}, ":1: expected the events' rest after a scene (a whole number of game minutes): \"\""},
    {"Negative", {"-1"}, ":1: the events' rest must be from 0 to 10080 game minutes (a week): \"-1\""},
    {"LongerThanAWeek", {"10081"}, ":1: the events' rest must be from 0 to 10080 game minutes (a week): \"10081\""},
    {"BeyondAWholeNumber", {"99999999999"}, ":1: expected the events' rest after a scene"},
};

void PrintTo(const BadRest& b, std::ostream* os) { *os << b.name; }

class BadRestFiles : public EventRestTest, public ::testing::WithParamInterface<BadRest> {};

TEST_P(BadRestFiles, AreReportedOnceAndMeanNoRest) {
  WriteRest(GetParam().lines);
  const std::string path = dir.Path() + "/" + kEventRestFile;
  for (int scene = 0; scene < 2; ++scene) {
    Play(Scene::Event);
    if (scene == 0) {
      try {
        f.Timer1Timer();
        ADD_FAILURE() << "the bad file was not reported";
      } catch (const GameError& e) {
        EXPECT_EQ(std::string(e.what()).rfind(path + GetParam().message, 0), 0u) << e.what();
      }
    }
    EXPECT_EQ(QuietTicksBeforeARoll(), 0) << "after scene " << scene + 1;
  }
  // Mended, the file is read at the next scene's end.
  WriteRest({"7"});
  Play(Scene::Event);
  EXPECT_EQ(QuietTicksBeforeARoll(), 7);
}

INSTANTIATE_TEST_SUITE_P(EventRest, BadRestFiles, ::testing::ValuesIn(kBadRests),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(EventRestTest, AnUnreadableFileIsReportedAndMeansNoRest) {
  std::filesystem::create_directories(dir.Path() + "/" + kEventRestFile);  // a folder by that name
  Play(Scene::Event);
  EXPECT_THROW(f.Timer1Timer(), GameError);
  EXPECT_EQ(QuietTicksBeforeARoll(), 0);
}

}  // namespace
