// Reading comforts: the text size and the plain face chosen in the options (and
// remembered), the answers' key numbers, the hint on how to go on, and the hover
// outline and coin count that keep their contrast on a dark picture.
#include "Fixture.h"
#include "TownFixture.h"
#include "music/SoundSettings.h"
#include "overlay/DialogueComforts.h"
#include "overlay/MessageBox.h"
#include "overlay/Reading.h"
#include "platform/Keys.h"

#include <SDL.h>

namespace {

// One pixel is enough, because the renderer stretches it over its target; filling the top byte
// makes it opaque.
Picture Plain(uint32_t colour) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_ARGB8888);
  static_cast<uint32_t*>(s->pixels)[0] = 0xFF000000 | colour;
  return Picture::FromSurface(s, "plain", false);
}

class Reading : public ::testing::Test {
protected:
  // The game is a member, so it is already built when SetUp() runs; the files and the settings
  // path are put in place before FormCreate() starts it.
  void SetUp() override {
    WriteTownData(dir);
    // The first block has no answers and the second has two, so loading Talk shows plain speech
    // and one press of Space brings the answers.
    dir.Write("dial/Talk.txt", {"", "Smith", "Good day.", "%%", "", "Smith", "Well?", "", "Iron.", "", "", "Tin.", "", "%%",
                                "==", "=="});
    dir.Write("txts/Options.txt", Join({Button(0.1, 0.1, 0.2, 0.2, "TextSize"), Button(0.1, 0.3, 0.2, 0.4, "PlainFace"),
                                        Button(0.1, 0.8, 0.3, 0.9, "PauseMenu")}));
    dir.Write(kStorySettingsFile, {"reading=on"});
    f.SettingsFile = dir.Path() + "/config/settings";
    f.FormCreate();
    ShowTownOnDayOne(f);
    f.ReturnState = StateTown;
  }
  // HoverButton() counts from 1, so index 0 of BTarg is button 1. The click acts on the hovered
  // button although 0, 0 lies outside it; a target missing from the menu leaves the earlier hover
  // in place.
  void Click(const std::string& target) {
    for (size_t i = 0; i < f.BTarg.size(); ++i)
      if (f.BTarg[i] == target) f.HoverButton(static_cast<int32_t>(i) + 1);
    f.Image1MouseDown(0, 0);
  }
  // Members are built in this order: dir has to exist before game asks for its path, and f refers
  // into game.
  TempDir dir;
  HeadlessGame game{dir.Path()};
  TForm1& f = game.form;
};

TEST_F(Reading, TheOptionsChangeTheDialoguesTextAndAreRemembered) {
  f.GameState = StateMenu;
  f.LoadMenu("Options");
  Click("TextSize");
  Click("PlainFace");
  // The start is step 1 of 0 to 2: this click gives 2, the next wraps to 0, and a third comes back
  // to 1.
  EXPECT_EQ(f.TextStep, 2);
  EXPECT_TRUE(f.PlainFace);
  std::optional<SoundSettings> kept = ReadSoundSettings(f.SettingsFile);
  ASSERT_TRUE(kept.has_value());
  EXPECT_EQ(kept->TextStep, 2);
  EXPECT_TRUE(kept->PlainFace);

  HeadlessGame next{dir.Path()};  // the next run starts with them
  next.form.SettingsFile = f.SettingsFile;
  RestoreSoundSettings(next.form);
  EXPECT_EQ(next.form.TextStep, 2);
  EXPECT_TRUE(next.form.PlainFace);

  game.canvas.Log.clear();
  f.LoadDialogue("Talk");
  // W is 1920, so W / 70 is 27 in whole numbers, and 27 × 1.25 = 33.75 is rounded to 34.
  const int points = ReadingPoints(f, f.W / 70);
  EXPECT_EQ(points, static_cast<int>(std::nearbyint(f.W / 70 * 1.25)));
  EXPECT_FALSE(game.canvas.Find("TextOut " + std::to_string(f.W / 20) + "," + std::to_string(f.H / 15) + " " +
                                kPlainFace + " " + std::to_string(points) + " Smith")
                   .empty())
      << "the speaker's name in the plain face, larger";

  f.GameState = StateMenu;
  f.LoadMenu("Options");
  Click("TextSize");
  EXPECT_EQ(f.TextStep, 0) << "the sizes go round";
  Click("TextSize");
  Click("PlainFace");
  EXPECT_EQ(dir.Read("config/settings"), "sound=on\r\nvolume=50\r\n")
      << "back at the start, the file says only what it always said";
}

// The point size of the last plate line that says `text`, or 0.
int PlatePoints(const RecordingCanvas& canvas, const std::string& text) {
  int points = 0;
  for (const std::string& line : canvas.Log) {
    // The face with its two outer spaces is 14 characters long, so face + 14 below is the first
    // digit of the size, and atoi() stops at the space behind it.
    const size_t face = line.find(" DejaVu Serif ");
    if (line.rfind("TextRect", 0) == 0 && face != std::string::npos &&
        line.compare(line.size() - text.size(), text.size(), text) == 0)
      points = std::atoi(line.c_str() + face + 14);
  }
  return points;
}

TEST_F(Reading, TheTextSizeReachesThePlatesAndTheBoxes) {
  dir.Picture("images/MenuPlate.png", 230, 220, 190);
  // The form was started in SetUp(), before this picture was written; clearing the flag lets it
  // look for the plate again.
  f.MenuPlateLooked = false;
  f.GameState = StateMenu;
  f.LoadMenu("Options");
  std::vector<int> sizes;
  // Clicks go round until the wanted step comes up: from 1 the first pass needs two (2, then 0),
  // the later ones one each. The loop leaves the form at step 2.
  for (int step = 0; step < kTextSteps; ++step) {
    while (f.TextStep != step) Click("TextSize");
    game.canvas.Log.clear();
    f.Redraw();
    sizes.push_back(PlatePoints(game.canvas, "The story's letters"));
  }
  EXPECT_GT(sizes[0], 0) << "the plate beside the face's button";
  EXPECT_LT(sizes[0], sizes[1]);
  EXPECT_LT(sizes[1], sizes[2]);

  ScriptedModalScreen screen;
  MessageBoxSpec box{MessageBoxSpec::Error, "Error", "dial/A.txt:3: a report", {"Go on", "Quit"}, 0, 0, 1, ""};
  const MessageBoxLayout designed = LayOutMessageBox(screen.canvas, screen.W, screen.H, box);
  box.TextScale = ReadingScale(f);  // large, as chosen last
  const MessageBoxLayout large = LayOutMessageBox(screen.canvas, screen.W, screen.H, box);
  EXPECT_GT(large.TextPoints, designed.TextPoints);
  EXPECT_GT(large.CaptionPoints, designed.CaptionPoints);
  EXPECT_GT(large.Buttons[0].Bottom - large.Buttons[0].Top, designed.Buttons[0].Bottom - designed.Buttons[0].Top);
}

TEST_F(Reading, AnswersShowTheirNumbersAndTheFirstDialoguesHowToGoOn) {
  f.LoadDialogue("Talk");
  EXPECT_FALSE(game.canvas.Find("TextOut").empty());
  auto said = [&](const std::string& text) {
    // The size is compared before the subtraction because size() is unsigned: a text longer than
    // the line would wrap, and compare() would throw.
    for (const std::string& line : game.canvas.Log)
      if (line.rfind("TextOut", 0) == 0 && line.size() >= text.size() &&
          line.compare(line.size() - text.size(), text.size(), text) == 0)
        return true;
    return false;
  };
  EXPECT_TRUE(said(kGoOnHint));
  game.canvas.Log.clear();
  f.FormKeyDown(KeySpace, ModNone);
  EXPECT_TRUE(said(" 1.") && said(" 2.")) << "each answer's key";
  EXPECT_FALSE(said(kGoOnHint)) << "not over answers";

  // At the limit itself the hint is already off, so it shows while fewer dialogues than this have
  // been played.
  f.DialoguesPlayed = kGoOnHintDialogues;
  game.canvas.Log.clear();
  f.LoadDialogue("Talk");
  EXPECT_FALSE(said(kGoOnHint)) << "the hint is gone after the first dialogues";

  f.Story.ReadingAids = false;
  f.FormKeyDown(KeySpace, ModNone);
  game.canvas.Log.clear();
  f.Redraw();
  EXPECT_FALSE(said(" 1.")) << "without the story's switch the answers look as they always did";
}

// A 400 × 300 window over a surface that draws.
struct PixelGame {
  PixelGame() : canvas(400, 325), form({canvas, random, dialogs, mixer}, 400, 300) {}
  // The form is given the four members declared before it, so it has to stay last.
  SurfaceCanvas canvas;
  ScriptedRandom random;
  ScriptedDialogs dialogs;
  RecordingMixer mixer;
  TForm1 form;
};

TEST(ReadingContrast, TheHoverOutlineGetsALightHaloOnADarkPictureOnly) {
  struct Case {
    uint32_t picture;
    bool aids;
    uint32_t beside;  // just outside the black outline
  } cases[] = {{0x202020, true, 0xFFFFFF}, {0x202020, false, 0x202020}, {0xC0C0C0, true, 0xC0C0C0}};
  for (const Case& c : cases) {
    PixelGame g;
    TForm1& f = g.form;
    f.Story.ReadingAids = c.aids;
    f.GameState = StateMenu;
    f.Img = Plain(c.picture);
    CA r;
    r[1] = 0.25, r[2] = 0.2, r[3] = 0.5, r[4] = 0.6;  // x 100..200, y 65..195
    f.BCoor = {r};
    f.BAct = 1;
    f.Redraw();
    // The outline covers x 99 to 101 around the edge at 100. Column 97 lies outside the button and
    // 103 inside, so the halo is checked on both sides.
    EXPECT_EQ(g.canvas.PixelAt(100, 120), 0x000000u);
    EXPECT_EQ(g.canvas.PixelAt(97, 120), c.beside) << std::hex << c.picture << " " << c.aids;
    EXPECT_EQ(g.canvas.PixelAt(103, 120), c.beside) << std::hex << c.picture << " " << c.aids;
  }
}

TEST(ReadingContrast, TheCoinCountStandsOnALightBackingAtNight) {
  for (bool aids : {true, false}) {
    PixelGame g;
    TForm1& f = g.form;
    f.Story.ReadingAids = aids;
    f.GameState = StateTown;
    // Sky and town share one colour, so without a backing the pixel read below is 0x101020
    // whichever of them covers it. That pixel lies four left of and four above the count's start,
    // within the backing's eight.
    f.SkyImage = Plain(0x101020);
    f.TownImg = Plain(0x101020);
    f.Attrib[0] = 7;
    f.Redraw();
    // The count is written from (W - 280, H - 110) = (120, 215); its backing reaches
    // eight pixels beyond it.
    EXPECT_EQ(g.canvas.PixelAt(116, 211), aids ? 0xF3EAD3u : 0x101020u) << aids;
  }
}

}  // namespace
