// A machine where fontconfig finds no font at all: the game says so once and stays
// playable without text, instead of a new error box on every clock tick.
#include "Fixture.h"
#include "TownFixture.h"
#include "platform/Canvas.h"
#include "platform/GameError.h"

namespace {

std::string NoFontAnywhere(const std::string&) { return ""; }

TEST(MissingFonts, TheTownReportsTheFaceOnceAndPlaysOnWithoutText) {
  TempDir dir;
  WriteTownData(dir);
  StartPictures();
  SurfaceCanvas canvas(640, 385, NoFontAnywhere);
  ScriptedRandom random;
  ScriptedDialogs dialogs;
  RecordingMixer mixer;
  TForm1 f({canvas, random, dialogs, mixer}, 640, 360, dir.Path());
  std::vector<std::string> reports;
  // Each handler as the event loop runs it: an error is reported and play goes on.
  auto handle = [&](auto handler) {
    try {
      handler();
    } catch (const GameError& e) {
      reports.push_back(e.what());
    }
  };
  handle([&] { f.FormCreate(); });
  f.DaysPassed = 1;  // as a new game starts it
  handle([&] { f.SaveGame(1); });
  handle([&] { f.LoadGame(1); });  // the town, where the coins are counted in text
  ASSERT_EQ(f.GameState, StateTown);
  handle([&] { f.Timer1Timer(); });
  EXPECT_NE(canvas.PixelAt(320, 300), 0xFFFFFFu);  // the town is painted all the same
  // The clock runs on (the fair, a certain event, starts a dialogue with a speaker).
  for (int tick = 0; tick < 40; ++tick) handle([&] { f.Timer1Timer(); });
  handle([&] { f.Image1MouseMove(10, 10); });
  handle([&] { f.Image1MouseDown(10, 10); });

  ASSERT_EQ(reports.size(), 1u);
  EXPECT_NE(reports[0].find("is missing: no font file found for it"), std::string::npos) << reports[0];
  EXPECT_GT(f.GameTime, 1);
}

}  // namespace
