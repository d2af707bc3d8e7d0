// The town's plaque and the day's notice: their wording, where the plaque goes, and
// that a data folder without the plaque's picture shows the town as before.
#include "Fixture.h"
#include "TownFixture.h"
#include "overlay/TownPanels.h"

#include <algorithm>
#include <map>

namespace {

TEST(DayNotice, TheDaysChangesInWords) {
  const AT before = {100, 6, 10, 20, 70, 50, 30, 50, 40, 7, 9};
  struct Case {
    const char* why;
    std::map<int, int32_t> after;  // attributes that differ from `before`
    BTA words;
  } cases[] = {
      {"nothing changed", {}, {"A quiet day: nothing changed."}},
      {"one coin gained, guards and prosperity unsaid", {{0, 101}, {1, 9}, {5, 60}},
       {"The treasury gained 1 coin."}},
      {"coins lost, people come and go, levels move",
       {{0, 88}, {2, 13}, {3, 19}, {4, 71}, {6, 34}, {7, 45}, {8, 41}},
       {"The treasury lost 12 coins.", "3 merchants arrived.", "1 craftsman left.", "1 farmer arrived.",
        "Crime rose from 30 to 34.", "Respect fell from 50 to 45.", "Fear rose from 40 to 41."}},
      {"a treasury change past the 32-bit range is told whole", {{0, -2147483647 - 1}},
       {"The treasury lost 2147483748 coins."}},
  };
  for (const Case& c : cases) {
    AT after = before;
    for (auto [i, v] : c.after) after[i] = v;
    EXPECT_EQ(DescribeDay(before, after), c.words) << c.why;
  }
}

TEST(ClockPlaque, DayAndHourOfTheClock) {
  EXPECT_EQ(DayText(3), "Day 3");
  for (auto [time, hour] : std::vector<std::pair<int32_t, const char*>>{
           {0, "00:00"}, {61, "01:01"}, {1439, "23:59"}, {1440 * 5 + 600, "10:00"}})
    EXPECT_EQ(HourText(time), hour) << time;
}

class TownPanels : public ::testing::Test {
protected:
  void SetUp() override {
    WriteTownData(dir);
    ShowTownOnDayOne(f);
  }
  // The tick that settles the first day, with no event.
  void EndTheDay() {
    f.GameTime = 1440;
    for (int i = 0; i < 4; ++i) game.random.Push(0);
    f.Timer1Timer();
  }
  std::vector<std::string> Painted(const std::string& what) {
    game.canvas.Log.clear();
    f.Redraw();
    return game.canvas.Find(what);
  }
  TempDir dir;
  HeadlessGame game{dir.Path()};
  TForm1& f = game.form;
};

TEST_F(TownPanels, WithoutTheClockPictureTheTownIsAsBefore) {
  EndTheDay();
  ASSERT_FALSE(f.DayNotice.empty());
  for (const std::string& line : Painted(""))
    EXPECT_EQ(line.find("Day "), std::string::npos) << line;
  EXPECT_TRUE(Painted("Rectangle").size() <= 1u) << "no panel besides a hovered button";
}

TEST_F(TownPanels, ThePlaqueShowsTheClockAndTheNoticeGoesAfterAWhile) {
  dir.Picture("images/Clock.png", 180, 150, 90, 32, 16);
  f.ClockLooked = false;  // the picture is looked for once, and the town was shown before it was there
  f.GameTime = 1440 + 30;
  f.Redraw();
  std::vector<std::string> text = Painted("TextOut");
  auto said = [&](const std::string& words) {
    return std::any_of(text.begin(), text.end(), [&](const std::string& l) { return l.find(words) != std::string::npos; });
  };
  EXPECT_TRUE(said("Day 1"));
  EXPECT_TRUE(said("00:30"));

  EndTheDay();
  text = Painted("TextOut");
  EXPECT_TRUE(said("Day 2"));
  EXPECT_TRUE(said("The end of day 1"));
  f.GameTime += kDayNoticeMinutes;
  text = Painted("TextOut");
  EXPECT_FALSE(said("The end of day 1"));
}

TEST_F(TownPanels, ThePlaqueKeepsClearOfTheTownsButtons) {
  // The fixture's town has the cog at the top left and a place in the middle.
  TRect r = PlaquePlace(f, f.W, f.H);
  EXPECT_GT(r.Left, f.W / 2) << "top right when it is free";
  f.BCoor.push_back(CA{{0, 0.8, 0.0, 1.0, 0.2}});
  r = PlaquePlace(f, f.W, f.H);
  EXPECT_LT(r.Right, static_cast<int>(0.8 * f.W)) << "elsewhere when a place stands there";
  EXPECT_GE(r.Left, 0);
  EXPECT_LE(r.Bottom, f.H);
}

}  // namespace

namespace {

// The numbers of the town, each in the face it is written in: with the reading aids
// the coin count is in the plain face, whose 7 no one reads as a J; the plaque's day
// and hour always are; without the aids the count keeps the story's face.
TEST_F(TownPanels, NumbersAreWrittenInAFaceWithUnmistakableDigits) {
  dir.Picture("images/Clock.png", 180, 150, 90, 32, 16);
  struct Case {
    bool readingAids;
    const char* coinFace;
  };
  for (const Case& c : {Case{true, "DejaVu Serif"}, Case{false, "Blackadder ITC"}}) {
    SCOPED_TRACE(c.readingAids ? "reading=on" : "reading=off");
    f.Story.ReadingAids = c.readingAids;
    f.ClockLooked = false;
    f.Attrib[0] = 47;
    f.GameTime = 17 * 60 + 7;
    auto faceOf = [&](const std::string& words) -> std::string {
      for (const std::string& line : Painted("TextOut")) {
        // "TextOut X,Y FACE... SIZE TEXT": the face is what stands before the size.
        const size_t text = line.rfind(" " + words);
        if (text == std::string::npos || text + 1 + words.size() != line.size()) continue;
        const size_t size = line.rfind(' ', text - 1);
        const size_t face = line.find(' ', line.find(' ') + 1) + 1;
        return line.substr(face, size - face);
      }
      return "(not written)";
    };
    EXPECT_EQ(faceOf("47"), c.coinFace);
    EXPECT_EQ(faceOf("17:07"), "DejaVu Serif");
    EXPECT_EQ(faceOf("Day 1"), "DejaVu Serif");
  }
}

}  // namespace
