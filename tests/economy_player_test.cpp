// The economy tool's scripted players in a town of their own: they find the places and
// what each offers in the story's menu files, whatever the places are called.
#include "TownFixture.h"
#include "economy/Player.h"

namespace {

// A town with a chapel (prayer and mass) and a keep (guards) and an inn (talk and dice),
// none of them named as in the shipped town.
void WriteOtherTown(const TempDir& dir) {
  WriteTownData(dir);
  WriteOneLineOpenings(dir);
  // 200 people support ten guards; the town starts with eight.
  dir.Write("dial/NewGame/SMaster.txt", {"100", "8", "10", "20", "170", "50", "30", "50", "40", "0", "0", "1", "Gate"});
  dir.Write("dial/EventsMaster.txt", std::vector<std::string>{});
  dir.Write("txts/Town.txt", Join({Button(0.01, 0.01, 0.05, 0.05, "GameMenu"), Button(0.1, 0.4, 0.2, 0.6, "Chapel"),
                                   Button(0.3, 0.4, 0.4, 0.6, "Keep"), Button(0.5, 0.4, 0.6, 0.6, "Inn")}));
  dir.Picture("images/Chapel.jpg", 200, 200, 200);
  dir.Write("txts/Chapel.txt", Join({Button(0.1, 0.1, 0.2, 0.2, "Pray"), Button(0.1, 0.3, 0.2, 0.4, "AttendMass"),
                                     Button(0.1, 0.7, 0.2, 0.8, "Resume")}));
  dir.Picture("images/Keep.jpg", 100, 100, 100);
  dir.Write("txts/Keep.txt", Join({Button(0.1, 0.1, 0.2, 0.2, "HireGuard"), Button(0.1, 0.3, 0.2, 0.4, "FireGuard"),
                                   Button(0.1, 0.7, 0.2, 0.8, "Resume")}));
  dir.Picture("images/Inn.jpg", 120, 80, 40);
  dir.Write("txts/Inn.txt", Join({Button(0.1, 0.3, 0.2, 0.4, "Chat"), Button(0.1, 0.5, 0.2, 0.6, "DiceGame"),
                                  Button(0.1, 0.7, 0.2, 0.8, "Resume")}));
  dir.Write("txts/DiceGame.txt", Join({Button(0.4, 0.8, 0.5, 0.9, "Play1c"), Button(0.6, 0.8, 0.7, 0.9, "Inn")}));
}

TEST(EconomyPlayer, EachStyleFindsTheTownsOwnPlacesByWhatTheyOffer) {
  TempDir dir;
  WriteOtherTown(dir);
  StartPictures();
  const auto careful = PlayDays(dir.Path(), PlayStyle::Careful, 2, 1);
  const auto careless = PlayDays(dir.Path(), PlayStyle::Careless, 2, 1);
  const auto greedy = PlayDays(dir.Path(), PlayStyle::Greedy, 2, 1);
  ASSERT_GE(careful.size(), 2u);
  ASSERT_GE(careless.size(), 2u);
  ASSERT_GE(greedy.size(), 2u);
  // Day 1's settlement clamps respect first: the careful reeve's prayer (+1) and mass
  // (+2) are in it, the careless reeve's are not.
  const AT& carefulDay1 = careful[1].Town;
  const AT& carelessDay1 = careless[1].Town;
  EXPECT_GT(carefulDay1[7], carelessDay1[7]) << "the careful reeve prays in the chapel";
  EXPECT_GT(carefulDay1[1], carelessDay1[1]) << "and hires guards in the keep";
  EXPECT_EQ(greedy[1].Town[1], 6) << "the greedy reeve dismisses guards down to six";
}

}  // namespace
