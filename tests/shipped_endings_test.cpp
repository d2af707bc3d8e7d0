// The shipped story's endings: the assessor comes in the morning of the eighth day,
// the town's state and the threads' outcomes choose the ending, and what he says of the
// town uses the ledger's own words for the numbers the ledger shows at that moment.
#include "ShippedGame.h"
#include "dialogue/Endings.h"
#include "town/Ledger.h"
#include "platform/Keys.h"
#include "state/StorySettings.h"

#include <set>

namespace {

struct Town {
  std::vector<std::string> flags;
  std::vector<std::pair<int, int32_t>> attributes;  // attribute, value
  const char* ending;                               // the dialogue that must play
};

// A careful, middling town: charter-confirming threads mended, enough coins, little fear.
const AT kTown = {80, 8, 30, 50, 130, 30, 20, 60, 20, 2, 0};

// The words the ledger can use for a level (prosperity or fear), by row name.
std::set<std::string> LedgerWords(const std::string& row) {
  std::set<std::string> words;
  for (int32_t v : {0, 15, 35, 65, 85}) {
    AT a = kTown;
    a[5] = a[8] = v;
    for (const LedgerRow& r : TownLedger(a, a))
      if (r.Name == row) words.insert(r.Words);
  }
  return words;
}

std::string LedgerWord(const TForm1& f, const std::string& row) {
  for (const LedgerRow& r : TownLedger(f.Attrib, f.Attrib))
    if (r.Name == row) return r.Words;
  return "";
}

// Stands the town at `minute` of day 8 with the given state, and ticks quiet minutes
// (no event) until a scene opens or `lastMinute` is passed.
// The town on screen at `minute` (counted from the first day's midnight) of day `day`.
void StandInTown(TForm1& f, int32_t day, int32_t minute) {
  if (!f.Story.ClockConditions) f.FormCreate();  // the story's settings: its clock conditions
  f.GameState = StateTown;
  f.ReturnState = StateTown;
  f.CurrentMenu = "Town";
  f.LoadMenu("Town");
  f.DaysPassed = day;
  f.GameTime = minute;
}

void TickTheMorning(HeadlessGame& game, const Town& town, int32_t minute, int32_t lastMinute) {
  TForm1& f = game.form;
  StandInTown(f, 8, minute);
  f.Attrib = kTown;
  for (const auto& [digit, value] : town.attributes) f.Attrib[static_cast<size_t>(digit)] = value;
  f.PEff = town.flags;
  while (f.GameState == StateTown && f.GameTime < lastMinute) {
    game.random.Push(0);
    f.Timer1Timer();
  }
}

TEST(ShippedEndings, ComeInTheMorningAndEachTownReachesItsOwn) {
  StartPictures();
  const int32_t day8 = 7 * 1440;
  const Town towns[] = {
      {{"SmugglersBribed", "SmugglersRent", "SmugglersLease", "SmugglersDealt"}, {}, "dial/Ends/Smugglers.txt"},
      {{"SmugglersBribed", "SmugglersRent", "SmugglersDealt"}, {}, "dial/Ending.txt"},  // the road never leased
      {{"SmugglersBribed", "SmugglersRent", "SmugglersTurned"}, {{9, 3}}, "dial/Ends/Thrives.txt"},
      {{}, {{0, 29}}, "dial/Ends/Debt.txt"},
      {{}, {{0, 30}, {8, 35}}, "dial/Ends/Fear.txt"},
      {{}, {{8, 34}, {9, 3}}, "dial/Ends/Thrives.txt"},
      {{}, {{9, 2}}, "dial/Ending.txt"},
  };
  std::set<std::string> reached;
  for (const Town& town : towns) {
    SCOPED_TRACE(town.ending);
    HeadlessGame game(ShippedData());
    TickTheMorning(game, town, day8 + 1, day8 + 5 * 60);
    EXPECT_FALSE(game.form.GameState == StateDialogue && game.form.ReturnState == StateCredits) << "no ending in the dark";
    TickTheMorning(game, town, day8 + 6 * 60 - 2, day8 + 6 * 60 + 10);
    ASSERT_EQ(game.form.GameState, StateDialogue);
    EXPECT_EQ(game.form.ReturnState, StateCredits);
    EXPECT_EQ(game.form.TextsSource, ShippedData() + "/" + town.ending);
    reached.insert(town.ending);
  }
  const StoryEndings listed = ReadStoryEndings(ShippedData() + "/" + kEndingsFile);
  EXPECT_EQ(listed.Endings.size(), reached.size()) << "every ending is reached by one of the towns";
  EXPECT_GE(listed.Endings.size(), 4u);
}

// Every line the assessor and the town say at the ending that quotes a word of the
// ledger quotes the word the ledger gives for that number now ("markets are full"
// was once said of a town whose ledger said "poor").
TEST(ShippedEndings, SayOfTheTownWhatTheLedgerSaysOfIt) {
  StartPictures();
  const std::set<std::string> prosperityWords = LedgerWords("Prosperity"), fearWords = LedgerWords("Fear");
  const int32_t morning = 7 * 1440 + 6 * 60 - 2;
  int linesChecked = 0;
  for (int32_t prosperity : {10, 14, 15, 34, 35, 64, 65, 90})
    for (int32_t fear : {10, 34, 35, 64, 65, 90})
      for (const std::vector<std::string>& flags :
           {std::vector<std::string>{}, {"SmugglersBribed", "SmugglersRent", "SmugglersLease"}})
        for (int32_t mended : {2, 3}) {
          HeadlessGame game(ShippedData());
          TForm1& f = game.form;
          TickTheMorning(game, {flags, {{5, prosperity}, {8, fear}, {9, mended}}, ""}, morning, morning + 12);
          ASSERT_EQ(f.GameState, StateDialogue);
          for (int step = 0; step < 200 && f.GameState == StateDialogue && f.ReturnState == StateCredits; ++step) {
            const std::string said = f.LineSaid;
            for (const auto& [words, row] : {std::pair{&prosperityWords, "Prosperity"}, std::pair{&fearWords, "Fear"}})
              for (const std::string& word : *words)
                if (said.find("\"" + word + "\"") != std::string::npos) {
                  ++linesChecked;
                  EXPECT_EQ(word, LedgerWord(f, row)) << f.TextsSource << ": \"" << said << "\" at " << row << " "
                                                      << (std::string(row) == "Fear" ? fear : prosperity);
                }
            if (f.Resp.empty()) ClickOffButtons(f);
            else {
              ASSERT_TRUE(HoverButton(f, 0));
              f.Image1MouseDown(0, 0);
            }
          }
        }
  EXPECT_GT(linesChecked, 40) << "the endings quote the ledger";
}

}  // namespace

namespace {

// Everything said in the dialogue on screen until it ends, taking answer `answer`
// (from 0) of the first block that offers answers, and the first answer after that.
std::vector<std::string> PlayTaking(TForm1& f, size_t answer, bool stopAtAnswers = false) {
  std::vector<std::string> said;
  bool chosen = false;
  for (int step = 0; step < 200 && f.GameState == StateDialogue; ++step) {
    said.push_back(f.LineSaid);
    if (f.Resp.empty()) {
      ClickOffButtons(f);
      continue;
    }
    if (stopAtAnswers) return said;
    EXPECT_TRUE(HoverButton(f, chosen ? 0 : std::min(answer, f.Resp.size() - 1)));
    chosen = true;
    f.Image1MouseDown(0, 0);
  }
  return said;
}

bool Says(const std::vector<std::string>& said, const std::string& words) {
  for (const std::string& line : said)
    if (line.find(words) != std::string::npos) return true;
  return false;
}

// The stocks put up at Marta's word and then taken back are gone from the whole story:
// on the fifth morning the drover sleeps off his ale in the watch-house, not the stocks.
TEST(ShippedEndings, AChoiceTakenBackIsTakenBackEverywhere) {
  StartPictures();
  HeadlessGame game(ShippedData());
  TForm1& f = game.form;
  StandInTown(f, 5, 4 * 1440 + 9 * 60);
  f.PEff = {"PetitionsKnown"};
  f.LoadDialogue("Chat/Thieves");
  PlayTaking(f, 0);  // "Put the stocks up in the square again."
  ASSERT_NE(std::find(f.PEff.begin(), f.PEff.end(), "StocksUp"), f.PEff.end());

  f.GameState = StateTown;
  f.LoadDialogue("Morning/Petitions");
  EXPECT_TRUE(Says(PlayTaking(f, 0, true), "in the stocks")) << "the stocks stand";
  f.FormKeyDown(KeyBackspace, ModNone);  // takes back the stocks, across the dialogues
  ASSERT_EQ(f.GameState, StateDialogue);
  EXPECT_NE(f.TextsSource.find("Chat/Thieves"), std::string::npos);
  PlayTaking(f, 1);  // "I will hire more guards."
  EXPECT_EQ(std::find(f.PEff.begin(), f.PEff.end(), "StocksUp"), f.PEff.end());

  f.GameState = StateTown;
  f.LoadDialogue("Morning/Petitions");
  const std::vector<std::string> said = PlayTaking(f, 0, true);
  EXPECT_TRUE(Says(said, "watch-house")) << said.back();
  EXPECT_FALSE(Says(said, "stocks"));
}

}  // namespace

namespace {

// A thread the story opens comes back, with its choice, at the hour the scene that
// opened it promised, and its aftermath waits for what it tells of.
struct Thread {
  const char* what;
  std::vector<std::string> flags;  // besides the day's daily scenes, all done
  int32_t day, hour;               // the town stands from this hour on
  const char* dialogue;            // the first scene the clock starts; "" none before the hour is out
};

TEST(ShippedThreads, ComeBackWithTheirChoiceAtTheHourPromised) {
  StartPictures();
  const Thread threads[] = {
      {"Tobin brought to the reeve's door at first light", {"TobinCaught"}, 2, 7, "dial/Chat/Tobin.txt"},
      {"the smugglers found are put to the reeve at first light", {"SmugglersFound"}, 4, 6, "dial/Chat/Smugglers.txt"},
      {"smugglers never found come to the door by night", {}, 5, 21, "dial/Events/NightOffer.txt"},
      {"their coin taken, their rent the morning after", {"SmugglersBribed", "SmugglersDealt"}, 6, 7,
       "dial/Events/SmugglerRent.txt"},
      {"their rent kept, the road asked for by night", {"SmugglersBribed", "SmugglersDealt", "SmugglersRent",
                                                       "EvSmugglerRent"}, 6, 21, "dial/Events/SmugglerLease.txt"},
      {"the lights heard of, Wenna comes to the gate", {"LightsHeard"}, 4, 10, "dial/Events/WennaVisit.txt"},
      {"the raid paid back by fire in the evening", {"SmugglersCaught", "SmugglersDealt"}, 3, 21,
       "dial/Events/Revenge.txt"},
      {"and not on the morning of the raid", {"SmugglersCaught", "SmugglersDealt"}, 3, 7, ""},
  };
  for (const Thread& thread : threads) {
    SCOPED_TRACE(thread.what);
    HeadlessGame game(ShippedData());
    TForm1& f = game.form;
    const int32_t start = (thread.day - 1) * 1440 + thread.hour * 60;
    StandInTown(f, thread.day, start - 2);
    f.Attrib = kTown;
    f.Attrib[7] = 45;  // too little respect for the boundary quarrel, which asks the reeve to judge
    f.PEff = thread.flags;
    // Every daily scene and chance event done, so that only the thread can come.
    for (const char* done : {"Dawn", "Petition", "Noon", "Errand", "Seal", "Road", "Square", "Taproom"})
      f.PEff.push_back(done + std::to_string(thread.day));
    for (const char* done : {"EvFirstMorning", "EvGoat", "EvStorm", "EvMinstrel", "EvPilgrims", "EvWolves",
                             "EvWidow", "EvMiller", "EvSong", "EvWatch", "EvLanterns", "EvLedger", "EvWell", "EvCart",
                             "LightsSeen", "TobinCaught"})
      if (std::find(f.PEff.begin(), f.PEff.end(), done) == f.PEff.end()) f.PEff.push_back(done);
    if (thread.flags.empty() || thread.flags[0] != "TobinCaught") f.PEff.push_back("TobinDealt");
    while (f.GameState == StateTown && f.GameTime < start + 60) {
      if (game.random.Left() == 0) {  // the events are tried, and the first one that may come comes
        game.random.Push(6);
        game.random.Push(0);
      }
      f.Timer1Timer();
    }
    if (*thread.dialogue == '\0') {
      EXPECT_NE(f.GameState, StateDialogue) << f.TextsSource;
      continue;
    }
    EXPECT_EQ(f.GameState, StateDialogue) << "no scene within the hour";
    EXPECT_EQ(f.TextsSource, ShippedData() + "/" + thread.dialogue);
  }
}

}  // namespace
