// Town layers: pictures from "txts/TownLayers.txt" drawn over the town picture while
// their requirement holds, read again only when the list changes.
#include "Fixture.h"
#include "platform/GameError.h"

#include <SDL.h>

#include <filesystem>

namespace {

constexpr uint32_t kSky = 0x6496FA, kTown = 0x5A5A5A, kGreen = 0x00C800, kBlue = 0x0000C8,
                   kYellow = 0xC8C800;

// A 400 × 325 surface over a data folder with a town and its sky; the layers are
// whatever the test writes into the list.
struct LayerGame {
  LayerGame() : canvas(400, 325), form({canvas, random, dialogs, mixer}, 400, 300, dir.Path()) {
    StartPictures();
    dir.Picture("images/sky.jpg", 100, 150, 250);
    dir.Picture("images/Town.png", 90, 90, 90);
    dir.Picture("images/built.png", 0, 200, 0);
    dir.Picture("images/guards.png", 0, 0, 200);
    dir.Picture("images/lamps.png", 200, 200, 0);
    form.SkyImage.LoadFromFile(dir.Path() + "/images/sky.jpg", false);
    form.TownImg.LoadFromFile(dir.Path() + "/images/Town.png", true);
    form.GameState = StateTown;
    form.GameTime = 720;  // noon
    form.Attrib[1] = 6;
  }
  void WriteList(const std::vector<std::string>& lines) { dir.Write("txts/TownLayers.txt", lines); }
  // Refreshes the layers and paints the town; the colour in the town area.
  uint32_t TownColour() {
    form.RefreshTownLayers();
    form.Redraw();
    return canvas.PixelAt(200, 250);
  }
  TempDir dir;
  SurfaceCanvas canvas;
  ScriptedRandom random;
  ScriptedDialogs dialogs;
  RecordingMixer mixer;
  TForm1 form;
};

// The sky and the town are JPEG/PNG of one colour; a JPEG may be off by a step.
bool Near(uint32_t a, uint32_t b) {
  for (int shift : {0, 8, 16})
    if (std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)) > 4) return false;
  return true;
}

}  // namespace

TEST(TownLayers, EachLayerWhoseRequirementHoldsIsDrawnOverTheTownInFileOrder) {
  LayerGame g;
  g.WriteList({"BridgeBuilt", "built", "1>6", "guards", "@night", "lamps"});
  struct Case {
    const char* what;
    bool built;
    int32_t guards, time;
    uint32_t colour;
  } cases[] = {
      {"nothing holds: the town alone", false, 6, 720, kTown},
      {"a story flag", true, 6, 720, kGreen},
      {"an attribute", false, 7, 720, kBlue},
      {"both: the later line lies on top", true, 7, 720, kBlue},
      {"night begins at 20:00", false, 6, 1200, kYellow},
      {"night lasts past midnight", false, 6, 1440 + 359, kYellow},
      {"day begins at 6:00", false, 6, 360, kTown},
  };
  for (const Case& c : cases) {
    g.form.PEff = c.built ? BTA{"BridgeBuilt"} : BTA{};
    g.form.Attrib[1] = c.guards;
    g.form.GameTime = c.time;
    EXPECT_TRUE(Near(g.TownColour(), c.colour)) << c.what;
    EXPECT_TRUE(Near(g.canvas.PixelAt(200, 50), kSky)) << c.what << ": the sky stays uncovered";
  }
}

// A layer from "images/Sky/" lies over the sliding sky band and under the town; the
// town's own layers are not moved up with it.
TEST(TownLayers, ASkyLayerCoversTheSkyBandUnderTheTown) {
  LayerGame g;
  g.dir.Picture("images/Sky/Night.png", 10, 10, 40);
  g.WriteList({"@night", "Sky/Night", "@night", "lamps"});
  const uint32_t kNightSky = 0x0A0A28;
  struct Case {
    const char* what;
    int32_t time;
    uint32_t sky, town;
  } cases[] = {
      {"noon: the band", 720, kSky, kTown},
      {"02:19: the night sky, not the band's dawn", 139, kNightSky, kYellow},
      {"20:00", 1200, kNightSky, kYellow},
      {"06:00: the band again", 360, kSky, kTown},
  };
  for (const Case& c : cases) {
    g.form.GameTime = c.time;
    EXPECT_TRUE(Near(g.TownColour(), c.town)) << c.what;
    EXPECT_TRUE(Near(g.canvas.PixelAt(200, 20), c.sky)) << c.what;
    // Where the band and the town overlap (the town starts at a third of the height),
    // the town lies on top.
    EXPECT_TRUE(Near(g.canvas.PixelAt(200, g.form.H / 3 + 5), c.town)) << c.what;
  }
}

TEST(TownLayers, WithoutAListTheTownIsTheTownPictureAlone) {
  LayerGame g;
  EXPECT_NO_THROW(g.TownColour());
  EXPECT_TRUE(Near(g.TownColour(), kTown));
}

TEST(TownLayers, AProblemNamesTheLineAndTheOtherLayersStillShow) {
  struct Case {
    std::vector<std::string> bad;  // lines 3 and on, after a good layer
    const char* where;
  } cases[] = {
      {{"", "missing"}, "TownLayers.txt:4: "},
      {{"", "../built"}, "TownLayers.txt:4: "},
      {{"", ""}, "TownLayers.txt:4: expected a picture name"},
      {{"1>", "guards"}, "TownLayers.txt:3: a comparison must end in a whole number"},
      {{"-BridgeBuilt"}, "TownLayers.txt:3: the requirement has no picture name after it"},
  };
  for (const Case& c : cases) {
    LayerGame g;
    std::vector<std::string> lines = {"", "built"};
    lines.insert(lines.end(), c.bad.begin(), c.bad.end());
    g.WriteList(lines);
    try {
      g.form.RefreshTownLayers();
      ADD_FAILURE() << c.where << ": no error";
    } catch (const GameError& e) {
      EXPECT_NE(std::string(e.what()).find(c.where), std::string::npos) << e.what();
    }
    EXPECT_NO_THROW(g.TownColour()) << c.where << ": reported once, not every tick";
    EXPECT_TRUE(Near(g.TownColour(), kGreen)) << c.where;
  }
}

TEST(TownLayers, PicturesAreKeptUntilTheListChanges) {
  LayerGame g;
  g.WriteList({"", "built"});
  ASSERT_TRUE(Near(g.TownColour(), kGreen));
  std::filesystem::remove(g.dir.Path() + "/images/built.png");
  EXPECT_TRUE(Near(g.TownColour(), kGreen)) << "the picture read once is still drawn";

  g.WriteList({"", "guards"});
  EXPECT_TRUE(Near(g.TownColour(), kBlue)) << "a changed list is read again";
  g.WriteList({"", "built", "", "guards"});
  EXPECT_THROW(g.form.RefreshTownLayers(), GameError) << "the removed picture is missed now";
  EXPECT_TRUE(Near(g.TownColour(), kBlue));

  std::filesystem::remove(g.dir.Path() + "/txts/TownLayers.txt");
  EXPECT_TRUE(Near(g.TownColour(), kTown)) << "a list taken away takes its layers along";
}

TEST(TownLayers, TheClockReportsABrokenListOnceAndGoesOn) {
  LayerGame g;
  g.dir.Write("txts/EndingReqr.txt", {"NEVER"});
  g.WriteList({"", "missing"});
  g.random.Push(0);
  g.random.Push(0);
  EXPECT_THROW(g.form.Timer1Timer(), GameError);
  int32_t before = g.form.GameTime;
  EXPECT_NO_THROW(g.form.Timer1Timer());
  EXPECT_EQ(g.form.GameTime, before + 1);
}
