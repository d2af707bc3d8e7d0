// The town between scenes: its voices (txts/TownVoices.txt) and the places' night
// pictures.
#include "TownFixture.h"
#include "platform/GameError.h"

#include <chrono>
#include <filesystem>

namespace {

// Each test writes its voice list or pictures after the game is built, then drives the clock by
// calling Timer1Timer directly, one minute a tick.
class TownVoicesTest : public ::testing::Test {
protected:
  void SetUp() override {
    WriteTownData(dir);
    dir.Write("dial/EventsMaster.txt", {});  // no events: only the voices speak
    ShowTownOnDayOne(f);
    f.Story.ClockConditions = true;
    f.GameTime = 8 * 60;
    // Reset takes the current minute, so the clock has to be set to 08:00 first.
    f.Voice.Reset(f.GameTime);
  }
  // Runs the clock for `minutes` and lists each voice as it is first said.
  std::vector<std::string> Listen(int minutes) {
    std::vector<std::string> heard;
    for (int i = 0; i < minutes; ++i) {
      f.Timer1Timer();
      // A voice stays up after its first minute, so only the tick that matches SaidAt counts it.
      if (f.Voice.SaidAt == f.GameTime && !f.Voice.Text.empty()) heard.push_back(f.Voice.Text);
    }
    return heard;
  }
  // Declaration order matters: game needs dir's path and f refers into game; destruction runs the
  // other way, so the folder outlives the game.
  TempDir dir;
  HeadlessGame game{dir.Path()};
  TForm1& f = game.form;
};

}  // namespace

TEST_F(TownVoicesTest, WithoutTheListTheTownIsSilent) {
  EXPECT_TRUE(Listen(200).empty());
}

TEST_F(TownVoicesTest, EveryFewMinutesTheNextLineWhoseRequirementHolds) {
  dir.Write("txts/TownVoices.txt", {"20", "", "A bell.", "Fair", "Ribbons.", "@night", "An owl.", "-@night", "A cart."});
  // 100 minutes at 20 apart give five lines; by day and without the flag, "Ribbons." and "An owl."
  // are passed over.
  EXPECT_EQ(Listen(100), (std::vector<std::string>{"A bell.", "A cart.", "A bell.", "A cart.", "A bell."}));
  f.PEff.push_back("Fair");
  // The list goes on after the last "A bell." rather than starting again.
  EXPECT_EQ(Listen(40), (std::vector<std::string>{"Ribbons.", "A cart."}));
  EXPECT_TRUE(f.Voice.Showing(f.GameTime));
  Listen(kVoiceMinutes);
  EXPECT_FALSE(f.Voice.Showing(f.GameTime)) << "a voice is gone after its few seconds";
}

// The town looks at the voices and the ending's requirement in every minute, but opens
// them only when they changed: an hour of play at any speed reads no file.
TEST_F(TownVoicesTest, TheListAndTheEndingAreReadOnlyWhenTheyChange) {
  // Files written a while ago, as an author's are by the time the town looks at them (a
  // file newer than the file clock's grain is read at every look).
  const auto written = [this](int hoursAgo, std::initializer_list<const char*> files) {
    for (const char* file : files)
      std::filesystem::last_write_time(std::filesystem::path(dir.Path()) / file,
                                       std::filesystem::file_time_type::clock::now() - std::chrono::hours(hoursAgo));
  };
  dir.Write("txts/TownVoices.txt", {"20", "", "A bell."});
  written(2, {"txts/TownVoices.txt", "txts/EndingReqr.txt", "dial/EventsMaster.txt"});
  Listen(60);  // every file the town looks at is read by now
  const uint64_t before = FilesOpenedToRead();
  EXPECT_EQ(Listen(60).size(), 3u);
  EXPECT_EQ(FilesOpenedToRead() - before, 0u) << "files opened in an hour of the town";

  dir.Write("txts/TownVoices.txt", {"20", "", "A cart, and a much longer line now."});
  dir.Write("txts/EndingReqr.txt", {"NEVER_SET"});
  written(1, {"txts/TownVoices.txt", "txts/EndingReqr.txt"});
  EXPECT_EQ(Listen(60), (std::vector<std::string>{"A cart, and a much longer line now.",
                                                  "A cart, and a much longer line now.",
                                                  "A cart, and a much longer line now."}));
  EXPECT_EQ(f.Texts, BTA{"NEVER_SET"}) << "the ending's new requirement is the one tested";
  EXPECT_EQ(FilesOpenedToRead() - before, 2u) << "each changed file is read once";
}

TEST_F(TownVoicesTest, ABrokenListIsReportedOnceAndTheTownGoesOn) {
  dir.Write("txts/TownVoices.txt", {"often", "", "A bell."});
  int errors = 0;
  for (int i = 0; i < 50; ++i) {
    try {
      f.Timer1Timer();
    } catch (const GameError& e) {
      ++errors;
      EXPECT_NE(std::string(e.what()).find("TownVoices.txt:1"), std::string::npos) << e.what();
    }
  }
  EXPECT_EQ(errors, 1);
  // The minute counts even in the tick that throws: 50 ticks, 50 minutes.
  EXPECT_EQ(f.GameTime, 8 * 60 + 50);
}

TEST_F(TownVoicesTest, APlaceShowsItsNightPictureFromEightToSix) {
  dir.Picture("images/Tavern.Night.jpg", 10, 10, 40);
  // 02:00 and 21:00 test the night on both sides of midnight.
  for (int32_t minute : {2 * 60, 12 * 60, 21 * 60}) {
    f.GameState = StateTown;
    f.LoadMenu("Town");
    f.GameTime = minute;
    f.BAct = 2;  // the tavern
    f.Image1MouseDown(0, 0);
    ASSERT_EQ(f.GameState, StatePlaceMenu);
    const bool night = minute != 12 * 60;
    EXPECT_EQ(f.Img.Name().find("Tavern.Night.jpg") != std::string::npos, night) << minute << " " << f.Img.Name();
  }
}

// The end of the day's notice and a voice never share the screen: the notice shows,
// whether it stays by the game's clock or, with the journal, until a click.
TEST_F(TownVoicesTest, TheDaysNoticeIsNotHiddenByAVoice) {
  dir.Picture("images/Clock.png", 200, 180, 140, 40, 20);
  for (bool journal : {false, true}) {
    SCOPED_TRACE(journal ? "with the journal" : "without the journal");
    f.Story.Journal = journal;
    f.ClockLooked = false;
    f.DayNotice = {"2 craftsmen arrived."};
    f.DayNoticeDay = 1;
    f.DayNoticeUntil = journal ? f.GameTime : f.GameTime + 30;  // the journal's notice lingers in real time
    f.DayNoticeShownAt = NowMs();
    f.Voice.Text = "A cart rattles by.";
    f.Voice.SaidAt = f.GameTime;
    game.canvas.Log.clear();
    f.Redraw();
    EXPECT_FALSE(game.canvas.Find("TextOut").empty());
    bool notice = false, voice = false;
    for (const std::string& line : game.canvas.Find("TextOut")) {
      notice = notice || line.find("2 craftsmen arrived.") != std::string::npos;
      voice = voice || line.find("A cart rattles by.") != std::string::npos;
    }
    EXPECT_TRUE(notice) << "the day's notice is not on screen";
    EXPECT_FALSE(voice) << "a voice is painted with the notice";
  }
}
