// A story's own words for the built-in actions (txts/ActionTexts.txt), the actions it
// closes at night, the daily limit of alms, and the panel's text colour.
#include "Fixture.h"
#include "platform/GameError.h"
#include "town/ActionTexts.h"

namespace {

// Runs built-in actions through LoadAction on a headless game and checks the words shown, the
// attributes, the clock and the panel's text colour. The fixture writes into a temporary folder
// and puts the form in the market at noon; a test that needs the story's own words adds
// txts/ActionTexts.txt, which LoadAction picks up although the game already exists. An action
// leaves the form in StateActionResult, so StatePlaceMenu is set again before the next one. The
// last test calls the parser directly, with no form.
class ActionTextsTest : public ::testing::Test {
protected:
  void SetUp() override {
    dir.Picture("images/Action.png", 230, 220, 200);  // a light panel
    f.Attrib = {10, 6, 10, 20, 70, 50, 34, 40, 70, 0, 0};
    f.GameState = StatePlaceMenu;
    f.CurrentMenu = "Market";
    f.GameTime = 12 * 60;  // noon
  }
  void Texts(const std::vector<std::string>& lines) { dir.Write("txts/ActionTexts.txt", lines); }
  // Declaration order matters: game is built from dir's path and f refers into game, so dir must
  // come first; it is also destroyed last.
  TempDir dir;
  HeadlessGame game{dir.Path()};
  TForm1& f = game.form;
};

}  // namespace

TEST_F(ActionTextsTest, TheStorysWordsReplaceTheBuiltInOnesPlaceFirst) {
  // The file holds a backslash and an n, which the action shows as a CR LF line break. The Church
  // line must lose here because CurrentMenu is Market, so the plain CheckPopulation key is used.
  Texts({"# the market's own words",
         "Donate=A coin for the poor; respect {respect}, coins {coins}.",
         "Market.CheckProsperity=Prices are high:\\n{prosperity} a month, {willing} of 10 tempted.",
         "CheckPopulation={people} souls; {farmers} farmers; {unknown} stays.",
         "Church.CheckPopulation=never said at the market"});
  struct Case {
    const char* target;
    std::string text;
  } cases[] = {
      {"Donate", "A coin for the poor; respect 41, coins 9."},  // filled after the change
      {"CheckProsperity", "Prices are high:\r\n50 a month, 3 of 10 tempted."},
      {"CheckPopulation", "100 souls; 70 farmers; {unknown} stays."},
      // not in the file: the classic words, typos included
      {"CheckReputation",
       "You managed to earn yourself a fair emount of respect from the people.\r\n"
       "Criminal elements tremble in fear of your swift and strict actions."},
  };
  // Attrib is not reset between rows: Donate takes coins from 10 to 9 and respect from 40 to 41,
  // and the later rows run with those values.
  for (const Case& c : cases) {
    f.GameState = StatePlaceMenu;
    f.LoadAction(c.target);
    EXPECT_EQ(f.LineSaid, c.text) << c.target;
  }
  EXPECT_EQ(f.ActionTextColour, clBlack);  // dark words on the light panel
}

// The closed hours include 20:00 and exclude 6:00, so the rows sit on both edges. Both a plain key
// and one with a place in front can close an action.
TEST_F(ActionTextsTest, ANightTextClosesTheActionFromEightToSix) {
  Texts({"AttendMass.Night=The church is dark.", "Market.Chat.Night=The stalls are shut."});
  struct Case {
    const char* place;
    const char* target;
    int32_t minute;
    bool closed;
  } cases[] = {
      {"Church", "AttendMass", 2 * 60 + 30, true}, {"Church", "AttendMass", 20 * 60, true},
      {"Church", "AttendMass", 6 * 60, false},     {"Market", "Chat", 23 * 60, true},
  };
  for (const Case& c : cases) {
    f.CurrentMenu = c.place;
    f.GameState = StatePlaceMenu;
    f.AttendedMass = false;
    f.GameTime = 1440 + c.minute;
    const AT before = f.Attrib;
    f.LoadAction(c.target);
    EXPECT_EQ(f.GameState, StateActionResult) << c.target << " at " << c.minute;
    if (c.closed) {
      EXPECT_EQ(f.GameTime, 1440 + c.minute) << "a closed action costs no time";
      EXPECT_EQ(f.Attrib, before);
      EXPECT_FALSE(f.AttendedMass);
    } else {
      // AttendMass has just a .Night line in the file, so by day the built-in sentence is still
      // used.
      EXPECT_EQ(f.LineSaid, "You attend the mass of the day.");
      EXPECT_EQ(f.GameTime, 1440 + c.minute + 60);
    }
  }
}

TEST_F(ActionTextsTest, AlmsAreLimitedPerDayOnlyWhenTheStorySaysSo) {
  // A limit of 0 means no limit: four gifts take coins from 10 to 6 and respect from 40 to 44.
  // With 2, the third and fourth calls change neither, leaving 8 and 42.
  for (int32_t limit : {0, 2}) {
    f.Story.AlmsPerDay = limit;
    f.AlmsToday = 0;
    f.Attrib[0] = 10;
    f.Attrib[7] = 40;
    for (int i = 0; i < 4; ++i) {
      f.GameState = StatePlaceMenu;
      f.LoadAction("Donate");
    }
    const int32_t given = limit == 0 ? 4 : limit;
    EXPECT_EQ(f.Attrib[0], 10 - given) << "limit " << limit;
    EXPECT_EQ(f.Attrib[7], 40 + given) << "limit " << limit;
    EXPECT_EQ(f.LineSaid, limit == 0 ? "You throw a coin in the urn." : "You have given all the alms you can today.");
  }
  f.DaysPassed = 1;
  f.GameTime = 1441;
  f.DailySettlement();  // a new day: alms again
  EXPECT_EQ(f.AlmsToday, 0);
}

TEST_F(ActionTextsTest, ABrokenLineIsReportedAfterTheActionIsTakenWithTheRest) {
  Texts({"Pray=Kneel.", "this line has no equals sign", "Unknown.Key=passed over"});
  f.CurrentMenu = "Church";
  try {
    f.LoadAction("Pray");
    // FAIL returns from the test, so the checks below run only once the error was caught. They
    // show that the throw comes after the state, text and respect have changed.
    FAIL() << "no error";
  } catch (const GameError& e) {
    EXPECT_NE(std::string(e.what()).find("ActionTexts.txt:2"), std::string::npos) << e.what();
  }
  EXPECT_EQ(f.GameState, StateActionResult);
  EXPECT_EQ(f.LineSaid, "Kneel.");
  EXPECT_EQ(f.Attrib[7], 41);
}

TEST_F(ActionTextsTest, TheTextIsLightOnADarkPanelOnlyWithTheStorysWords) {
  // Replaces the light picture from SetUp before any action has loaded it.
  dir.Picture("images/Action.png", 30, 25, 20);
  f.LoadAction("CheckProsperity");
  EXPECT_EQ(f.ActionTextColour, clBlack) << "the classic panel keeps black";
  Texts({"CheckProsperity={prosperity} coins."});
  f.GameState = StatePlaceMenu;
  f.LoadAction("CheckProsperity");
  EXPECT_EQ(f.ActionTextColour, clWhite);
}

TEST(ActionTextsParse, KeysPlacesAndPlaceholders) {
  std::vector<ActionTextProblem> problems;
  ActionTexts texts = ParseActionTexts({"", "# note", "Pray=a", "Tavern.Pray.Again=b", "Pary=c", "x", "Market.Nope=d"},
                                       &problems);
  ASSERT_EQ(problems.size(), 3u);
  EXPECT_EQ(problems[0].Line, 5);
  EXPECT_TRUE(problems[0].Warning);
  EXPECT_EQ(problems[1].Line, 6);
  EXPECT_FALSE(problems[1].Warning);
  EXPECT_EQ(problems[2].Line, 7);
  ASSERT_NE(texts.Written("Tavern", "Pray.Again"), nullptr);
  EXPECT_EQ(*texts.Written("Tavern", "Pray.Again"), "b");
  // A missing text falls back neither to another place's line nor from Pray.Again to Pray; the
  // next check shows that a plain key serves any place without its own.
  EXPECT_EQ(texts.Written("Church", "Pray.Again"), nullptr);
  EXPECT_EQ(*texts.Written("Church", "Pray"), "a");
  EXPECT_EQ(UnknownPlaceholders("{coins} {respcet} {respcet} {fear"), std::vector<std::string>{"respcet"});
}
