// A story may give the dialogue screen and the credits roll a background picture;
// without one they stay white.
#include "Fixture.h"

namespace {

// Paints the dialogue and credits screens with and without a background picture and reads the
// canvas log to see what was drawn underneath. The constructor writes the data both screens need;
// each test then builds its own game, after the pictures it wants are in place.
struct Backdrops : ::testing::Test {
  Backdrops() {
    dir.Write("dial/Talk.txt", {"", "", "Good day.", "%%", "=="});
    dir.Write("txts/Credits.txt", {"Made by us"});
    WriteMinimalMenus(dir);
    dir.Picture("images/Town.jpg", 1, 2, 3);
    dir.Write("txts/Town.txt", {});
  }
  // What the screen drew first when it was painted last.
  std::string FirstStepOfLastPaint(HeadlessGame& g, const std::string& firstOfScreen) {
    // Later matches overwrite earlier ones, so the result belongs to the last paint. A white fill
    // drawn after the picture would be returned instead of it and fail the test; with no match the
    // result is empty.
    std::string last;
    for (const std::string& line : g.canvas.Log)
      if (line.rfind(firstOfScreen, 0) == 0 || line.rfind("StretchDraw 0,0,1920,1080 ", 0) == 0) last = line;
    return last;
  }
  TempDir dir;
};

TEST_F(Backdrops, DrawnStretchedOverTheSurfaceWhenTheStoryHasThem) {
  struct Case {
    const char* picture;
    void (*start)(TForm1&);
  } cases[] = {
      {"images/Dialogue.jpg", [](TForm1& f) { f.LoadDialogue("Talk"); }},
      {"images/Credits.jpg", [](TForm1& f) { f.Credits(); f.Redraw(); }},
  };
  for (const Case& c : cases) {
    {
      // The plain run comes before its picture is written, and its game is gone by then.
      HeadlessGame white(dir.Path());
      c.start(white.form);
      EXPECT_EQ(FirstStepOfLastPaint(white, "FillRect "), "FillRect 0,0,1920,1080 solid") << c.picture;
    }
    dir.Picture(c.picture, 230, 220, 190);
    HeadlessGame g(dir.Path());
    c.start(g.form);
    EXPECT_EQ(FirstStepOfLastPaint(g, "FillRect "), "StretchDraw 0,0,1920,1080 " + dir.Path() + "/" + c.picture)
        << c.picture;
  }
}

TEST_F(Backdrops, ABrokenPictureIsReportedByName) {
  dir.WriteRaw("images/Dialogue.jpg", "not a picture");
  HeadlessGame g(dir.Path());
  try {
    g.form.LoadDialogue("Talk");
    ADD_FAILURE() << "a broken background was accepted";
  } catch (const std::exception& e) {
    EXPECT_NE(std::string(e.what()).find("Dialogue.jpg"), std::string::npos) << e.what();
  }
}

}  // namespace
