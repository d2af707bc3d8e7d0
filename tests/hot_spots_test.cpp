// Author mode's rectangles: F8 shows them, a drag moves one or a corner resizes it,
// Ctrl+S writes it back into the menu file in the file's own number format and leaves
// every other byte; and the inspector's F10/F12 play an event now.
#include "TownFixture.h"

#include "ContentChecker.h"
#include "app/AuthorActions.h"
#include "app/HotSpots.h"
#include "menus/MenuEdit.h"
#include "overlay/AuthorOverlay.h"
#include "overlay/HotSpotOverlay.h"
#include "platform/GameError.h"
#include "platform/Keys.h"
#include "platform/TextFile.h"

#include <algorithm>
#include <cmath>

namespace {

CA Edges(double l, double t, double r, double b) {
  CA c;
  c[1] = l, c[2] = t, c[3] = r, c[4] = b;
  return c;
}

TEST(MenuEdit, WritesTheFourEdgesInTheFilesStyleAndKeepsEveryOtherByte) {
  const struct {
    const char* name;
    std::string before;
    size_t record;
    CA edges;
    std::string after;
  } cases[] = {
      {"four decimals, CRLF, the last line without a break",
       "0.1000\r\n0.2000\r\n0.3000\r\n0.4000\r\nMarket\r\nthe market\r\n0.5\r\n0.5\r\n0.6\r\n0.6\r\nGameMenu\r\n",
       0, Edges(0.12346, 0.25, 0.3, 0.5),
       "0.1235\r\n0.2500\r\n0.3000\r\n0.5000\r\nMarket\r\nthe market\r\n0.5\r\n0.5\r\n0.6\r\n0.6\r\nGameMenu\r\n"},
      {"trimmed numbers, the second record, no break after the last line",
       "0.25\n0.1\n0.5\n0.2\nChat\n\n0.25\n0.3\n0.5\n0.4\nPray\nlabel",
       1, Edges(0.3, 0.35, 0.55, 0.4),
       "0.25\n0.1\n0.5\n0.2\nChat\n\n0.3\n0.35\n0.55\n0.4\nPray\nlabel"},
      {"no zero before the point, a lone CR as the game reads it",
       ".25\r.5\r.75\r1\rExitGame\r\r", 0, Edges(0.125, 0.5, 1, 1), ".12\r.5\r1\r1\rExitGame\r\r"},
      {"a number that rounds to zero", "0.1\n0.1\n0.2\n0.2\nResume\n\n", 0, Edges(-0.00001, 0, 0.2, 0.2),
       "0\n0\n0.2\n0.2\nResume\n\n"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(WithRecordEdges(c.before, c.record, c.edges, "txts/Town.txt"), c.after) << c.name;
  EXPECT_THROW(WithRecordEdges("0.1\n0.1\n", 0, Edges(0, 0, 1, 1), "txts/Town.txt"), GameError);
  EXPECT_THROW(WithRecordEdges("0.1\n0.1\n0.2\n0.2\nA\n\n", 1, Edges(0, 0, 1, 1), "txts/Town.txt"), GameError);
}

class HotSpots : public ::testing::Test {
protected:
  void SetUp() override {
    WriteTownData(dir);
    WriteOpeningLists(dir, "Open");
    // The town's file as an editor on Windows leaves it: CRLF, four decimals, a note.
    dir.WriteRaw("txts/Town.txt", kTown);
    // The town's pictures in the shapes they are drawn in, so the check after a save is clean.
    dir.Picture("images/sky.jpg", 100, 150, 250, 128, 9);
    dir.Picture("images/Town.png", 90, 90, 90, 24, 9);
    dir.Picture("images/coin.png", 250, 200, 0, 19, 12);
    f.FormCreate();
    f.Author.Enabled = true;
    f.Author.CheckFiles = FirstFindingIn;
    ShowTownOnDayOne(f);
  }
  int X(double fraction) const { return static_cast<int>(std::nearbyint(fraction * f.W)); }
  int Y(double fraction) const { return static_cast<int>(std::nearbyint(fraction * f.H)); }

  const std::string kTown =
      "0.0100\r\n0.0100\r\n0.0500\r\n0.0500\r\nGameMenu\r\nthe cog\r\n"
      "0.3000\r\n0.4000\r\n0.5000\r\n0.6000\r\nTavern\r\nthe tavern's door\r\n";
  TempDir dir;
  HeadlessGame game{dir.Path()};
  TForm1& f = game.form;
};

TEST_F(HotSpots, ADraggedRectangleIsWrittenBackAndAnswersAtItsNewPlace) {
  EXPECT_FALSE(HotSpotMouseDown(f, X(0.4), Y(0.5))) << "hidden, a click is the game's";
  f.FormKeyDown(FunctionKey(8), ModNone);
  ASSERT_TRUE(f.Author.HotSpotsShown);
  EXPECT_EQ(HotSpotLabel(f, 1), "Tavern 0.3 0.4 0.5 0.6");

  // The tavern's door dragged by its middle a tenth of the screen right and down.
  EXPECT_TRUE(HotSpotMouseDown(f, X(0.4), Y(0.5)));
  EXPECT_EQ(f.GameState, StateTown) << "the click opened nothing";
  HotSpotMouseMove(f, X(0.45), Y(0.55));
  HotSpotMouseMove(f, X(0.5), Y(0.6));
  HotSpotMouseUp(f);
  HotSpotMouseMove(f, X(0.9), Y(0.9));  // after the button is let go the rectangle stays
  EXPECT_NEAR(f.BCoor[1][1], 0.4, 1e-3);
  EXPECT_NEAR(f.BCoor[1][4], 0.7, 1e-3);

  f.FormKeyDown('s', ModCtrl);
  const std::string written = ReadFileBytes(f.DataPath("txts/Town.txt"), kListLimit);
  EXPECT_EQ(written, "0.0100\r\n0.0100\r\n0.0500\r\n0.0500\r\nGameMenu\r\nthe cog\r\n"
                     "0.4000\r\n0.5000\r\n0.6000\r\n0.7000\r\nTavern\r\nthe tavern's door\r\n");
  EXPECT_EQ(f.Author.LastCheck, "nothing wrong in the files read again") << "checked as after a save";
  EXPECT_NE(std::find_if(AuthorOverlayLines(f).begin(), AuthorOverlayLines(f).end(),
                         [](const std::string& l) { return l.find("written to txts/Town.txt:7-10") != std::string::npos; }),
            AuthorOverlayLines(f).end());

  // Hidden again, the tavern answers at its new place and no longer at the old one.
  f.FormKeyDown(FunctionKey(8), ModNone);
  EXPECT_EQ(f.ButtonUnder(X(0.35), Y(0.45)), 0);
  EXPECT_EQ(f.ButtonUnder(X(0.55), Y(0.65)), 2);
}

// Another editor saved the file after the screen was read from it: Ctrl+S does not
// write over that change, and says why; once read again, the rectangle is written.
TEST_F(HotSpots, AFileChangedOnDiskSinceItWasReadIsNotWrittenOver) {
  f.FormKeyDown(FunctionKey(8), ModNone);
  HotSpotMouseDown(f, X(0.4), Y(0.5));
  HotSpotMouseMove(f, X(0.5), Y(0.6));
  HotSpotMouseUp(f);
  const std::string theirs =
      "0.0100\r\n0.0100\r\n0.0500\r\n0.0500\r\nGameMenu\r\nthe cog\r\n"
      "0.2000\r\n0.4000\r\n0.5000\r\n0.6000\r\nTavern\r\nthe tavern's door\r\n";
  dir.WriteRaw("txts/Town.txt", theirs);
  f.FormKeyDown('s', ModCtrl);
  EXPECT_EQ(dir.Read("txts/Town.txt"), theirs) << "the other editor's change was written over";
  EXPECT_EQ(f.Author.HotSpotNote, "txts/Town.txt changed on disk since it was read: not written (F5 reads it again)");

  f.ReloadScreen();
  HotSpotMouseDown(f, X(0.3), Y(0.5));
  HotSpotMouseMove(f, X(0.4), Y(0.5));
  HotSpotMouseUp(f);
  f.FormKeyDown('s', ModCtrl);
  EXPECT_EQ(dir.Read("txts/Town.txt"), "0.0100\r\n0.0100\r\n0.0500\r\n0.0500\r\nGameMenu\r\nthe cog\r\n"
                                       "0.3000\r\n0.4000\r\n0.6000\r\n0.6000\r\nTavern\r\nthe tavern's door\r\n");
}

TEST_F(HotSpots, ACornerResizesAndTheOtherEdgesStay) {
  f.FormKeyDown(FunctionKey(8), ModNone);
  HotSpotMouseDown(f, X(0.5) + 3, Y(0.6) - 2);  // near the bottom right corner
  HotSpotMouseMove(f, X(0.55) + 3, Y(0.8) - 2);
  HotSpotMouseUp(f);
  EXPECT_NEAR(f.BCoor[1][1], 0.3, 1e-9);
  EXPECT_NEAR(f.BCoor[1][2], 0.4, 1e-9);
  EXPECT_NEAR(f.BCoor[1][3], 0.55, 1e-3);
  EXPECT_NEAR(f.BCoor[1][4], 0.8, 1e-3);
  // A move is kept on the screen.
  HotSpotMouseDown(f, X(0.4), Y(0.5));
  HotSpotMouseMove(f, X(0.4) + f.W, Y(0.5));
  HotSpotMouseUp(f);
  EXPECT_NEAR(f.BCoor[1][3], 1.0, 1e-9);
  EXPECT_NEAR(f.BCoor[1][1], 0.75, 1e-3);
}

TEST_F(HotSpots, TheInspectorPlaysAPickedEventNow) {
  f.FormKeyDown(FunctionKey(3), ModNone);
  const std::vector<std::string> scenes = ScenesToStart(f);
  ASSERT_FALSE(scenes.empty());
  EXPECT_EQ(scenes.front(), "Events/Fair") << "the events first";
  EXPECT_NE(std::find(scenes.begin(), scenes.end(), "Chat/Smith"), scenes.end());
  EXPECT_EQ(std::find(scenes.begin(), scenes.end(), "Actions/Chat"), scenes.end()) << "lists are no scenes";
  f.FormKeyDown(FunctionKey(10), ModNone);
  EXPECT_EQ(f.Author.PickedScene, "Events/Fair");
  f.FormKeyDown(FunctionKey(12), ModNone);
  EXPECT_EQ(f.GameState, StateDialogue);
  EXPECT_EQ(f.LineSaid, "A fair comes to town.");
  f.Image1MouseDown(1, 1);
  EXPECT_EQ(f.GameState, StateTown) << "it ends in the town, as an event does";
}

}  // namespace
