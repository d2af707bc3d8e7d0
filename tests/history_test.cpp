// The dialogue history: every line said in this run, shown over the dialogue on the
// wheel or H when the data has the panel's picture, and put away again leaving the
// dialogue exactly as it was.
#include "Desktop.h"
#include "Fixture.h"
#include "TownFixture.h"
#include "overlay/HistoryPanel.h"
#include "platform/Keys.h"

#include <SDL.h>
#include <functional>

namespace {

// A dialogue of `count` lines without answers, "Line 0" to "Line count-1".
std::vector<std::string> ManyLines(int count) {
  // Each dialogue line takes four file lines: an empty condition, the speaker, the text and the
  // closing "%%". Two "==" end the file, so a count of 2 gives 4 * 2 + 2 = 10 strings.
  std::vector<std::string> lines;
  for (int i = 0; i < count; ++i)
    for (std::string line : {std::string(), std::string("Crier"), "Line " + std::to_string(i), std::string("%%")})
      lines.push_back(line);
  lines.insert(lines.end(), {"==", "=="});
  return lines;
}

// Five lines, of which four are shown: "Never said." hangs on the flag NEVER, which no test here
// sets. The narrator's line has an empty speaker. After "Well?" each answer is three file lines,
// the last being the flag it gives, so choosing "Iron." adds "iron" to DEff.
void WriteTalk(const TempDir& dir) {
  const std::string longLine(100, 'w');  // wrapped on the dialogue screen
  dir.Write("dial/Talk.txt", {"", "Smith", "Good day.", "%%",
                              "NEVER", "Smith", "Never said.", "%%",
                              "", "", "The smith wipes his hands.", "%%",
                              "", "Smith", longLine, "%%",
                              "", "Smith", "Well?", "", "Iron.", "iron", "", "Tin.", "tin", "%%",
                              "==", "=="});
}

class HistoryPanel : public ::testing::Test {
protected:
  void SetUp() override {
    WriteTownData(dir);
    WriteTalk(dir);
    f.FormCreate();
    f.GameState = StatePlaceMenu;
    f.LoadMenu("Tavern");
    f.ReturnState = StatePlaceMenu;
  }
  // Called after FormCreate has run, so the form has to look for the picture later than its own
  // creation. Tests that leave this call out get a game without the panel.
  void WithPanel() { dir.Picture("images/History.png", 200, 180, 140, 16, 16); }
  // Plays "Talk" up to its question.
  void ToTheQuestion() {
    // Loading already shows "Good day.", so three presses of Space lead over the narrator's line
    // and the long line to "Well?", the skipped line costing no press.
    f.LoadDialogue("Talk");
    for (int i = 0; i < 3; ++i) f.FormKeyDown(KeySpace, ModNone);
    ASSERT_EQ(f.Resp.size(), 2u);
  }
  void Play(const std::string& name, int lines) {
    dir.Write("dial/" + name + ".txt", ManyLines(lines));
    f.LoadDialogue(name);
    for (int i = 1; i < lines; ++i) f.FormKeyDown(KeySpace, ModNone);
  }
  TempDir dir;
  HeadlessGame game{dir.Path()};
  TForm1& f = game.form;
};

TEST_F(HistoryPanel, RemembersEachLineShownAsTheFileHasIt) {
  ToTheQuestion();
  Play("Crowd", 2);
  std::vector<std::tuple<std::string, std::string, int>> said;
  for (const SaidLine& l : f.History.Lines) said.emplace_back(l.Speaker, l.Text, l.Scene);
  // The number is the dialogue the line belongs to, counted from 1, so "Crowd" gets 2. The long
  // line must come back as one string of 100 letters although the screen wraps it, and the skipped
  // line must not appear.
  const std::vector<std::tuple<std::string, std::string, int>> expected = {
      {"Smith", "Good day.", 1}, {"", "The smith wipes his hands.", 1}, {"Smith", std::string(100, 'w'), 1},
      {"Smith", "Well?", 1},     {"Crier", "Line 0", 2},                {"Crier", "Line 1", 2}};
  EXPECT_EQ(said, expected);
}

TEST_F(HistoryPanel, KeepsTheNewestFiveHundredLines) {
  Play("Long", 600);
  ASSERT_EQ(f.History.Lines.size(), kHistoryLimit);
  EXPECT_EQ(f.History.Lines.front().Text, "Line 100");
  EXPECT_EQ(f.History.Lines.back().Text, "Line 599");
}

TEST_F(HistoryPanel, WithoutItsPictureTheWheelAndHDoNothing) {
  ToTheQuestion();
  // Emptied after the dialogue has painted itself, so that any entry found below comes from the
  // wheel or H.
  game.canvas.Log.clear();
  f.FormMouseWheel(1);
  f.FormKeyDown('h', ModNone);
  EXPECT_FALSE(f.HistoryOpen());
  EXPECT_TRUE(game.canvas.Log.empty()) << "nothing repainted";
  f.FormKeyDown('1', ModNone);
  EXPECT_EQ(f.DEff, (BTA{"iron"})) << "the dialogue goes on as before";
}

TEST_F(HistoryPanel, PutAwayItLeavesTheDialogueAsItWas) {
  WithPanel();
  struct Way {
    const char* name;
    std::function<void(TForm1&)> open, close;
  } ways[] = {
      {"wheel up, wheel down", [](TForm1& g) { g.FormMouseWheel(1); }, [](TForm1& g) { g.FormMouseWheel(-1); }},
      {"H, H", [](TForm1& g) { g.FormKeyDown('h', ModNone); }, [](TForm1& g) { g.FormKeyDown('h', ModShift); }},
      {"H, Escape", [](TForm1& g) { g.FormKeyDown('h', ModNone); },
       [](TForm1& g) { g.FormKeyDown(KeyEscape, ModNone); }},
      {"wheel up, a click", [](TForm1& g) { g.FormMouseWheel(2); }, [](TForm1& g) { g.Image1MouseDown(5, 5); }},
      {"H, Return", [](TForm1& g) { g.FormKeyDown('h', ModNone); },
       [](TForm1& g) { g.FormKeyDown(KeyReturn, ModNone); }},
  };
  // The question is reached once and shared by the five ways, so each way starts from what the one
  // before left behind.
  ToTheQuestion();
  f.FormKeyDown(KeyTab, ModNone);  // the first answer highlighted by the keyboard
  const int32_t cursor = f.LAct;
  const std::string line = f.LineSaid;
  const BTA answers = f.Resp, flags = f.DEff;
  for (const Way& w : ways) {
    w.open(f);
    ASSERT_TRUE(f.HistoryOpen()) << w.name;
    // Nothing reaches the dialogue under the panel.
    for (int key : {int{'1'}, int{'2'}, int{KeyTab}, int{KeyDown}, int{KeyLeft}}) f.FormKeyDown(key, ModNone);
    // With the first answer highlighted, a Return that got through to the dialogue would choose it
    // and add "iron" to DEff. The key or click that closes the panel must be used up by closing
    // it.
    w.close(f);
    EXPECT_FALSE(f.HistoryOpen()) << w.name;
    EXPECT_EQ(f.GameState, StateDialogue) << w.name;
    EXPECT_EQ(f.LAct, cursor) << w.name;
    EXPECT_EQ(f.LineSaid, line) << w.name;
    EXPECT_EQ(f.Resp, answers) << w.name;
    EXPECT_EQ(f.DEff, flags) << w.name;
    EXPECT_EQ(f.BAct, 1) << w.name << ": the highlight stays";
  }
  EXPECT_TRUE(game.dialogs.Questions.empty()) << "Escape in the panel must not ask whether to quit";
}

TEST_F(HistoryPanel, APointerMovedMeanwhileIsHoveringWhereItRests) {
  WithPanel();
  ToTheQuestion();
  f.FormKeyDown('h', ModNone);
  // BCoor counts from 0 and BAct from 1, so the second answer is BCoor[1] here and 2 in the last
  // check; a BAct of 0 means no button. The pointer does not move again after this, so closing the
  // panel must itself look up what lies under it.
  const CA& tin = f.BCoor[1];
  f.Image1MouseMove(static_cast<int>((tin[1] + tin[3]) / 2 * f.W), static_cast<int>((tin[2] + tin[4]) / 2 * f.H));
  EXPECT_EQ(f.BAct, 0) << "not while the panel is up";
  f.FormKeyDown(KeyEscape, ModNone);
  EXPECT_EQ(f.BAct, 2);
}

TEST_F(HistoryPanel, ScrollsByLinesAsFarAsThereIsSomethingToSee) {
  WithPanel();
  Play("Long", 80);
  f.FormMouseWheel(1);
  ASSERT_TRUE(f.HistoryOpen());
  // A layout is a snapshot of one scroll position, so it is made anew after each step that
  // scrolls.
  HistoryView view = LayOutHistory(game.canvas, f.History, f.W, f.H);
  ASSERT_FALSE(view.Rows.empty());
  EXPECT_EQ(view.Rows.back().Text, "Line 79") << "the newest at the bottom";
  EXPECT_TRUE(view.MoreAbove);
  EXPECT_FALSE(view.MoreBelow);

  f.FormMouseWheel(3);
  f.FormKeyDown(KeyUp, ModNone);
  EXPECT_EQ(f.History.Scroll, 4);
  EXPECT_EQ(LayOutHistory(game.canvas, f.History, f.W, f.H).Rows.back().Text, "Line 75");

  f.FormKeyDown(KeyHome, ModNone);
  view = LayOutHistory(game.canvas, f.History, f.W, f.H);
  EXPECT_EQ(view.Rows.front().Text, "Crier") << "the oldest at the top";
  EXPECT_EQ(view.Rows[1].Text, "Line 0");
  EXPECT_FALSE(view.MoreAbove);
  const int most = f.History.Scroll;
  f.FormMouseWheel(1);
  EXPECT_EQ(f.History.Scroll, most) << "no further than the oldest";

  f.FormKeyDown(KeyEnd, ModNone);
  EXPECT_EQ(f.History.Scroll, 0);
  EXPECT_TRUE(f.HistoryOpen()) << "End goes to the newest and stays";
  f.FormMouseWheel(-1);
  EXPECT_FALSE(f.HistoryOpen()) << "wheel down at the newest returns";
}

TEST_F(HistoryPanel, ANewDialogueStartsWithoutThePanel) {
  WithPanel();
  ToTheQuestion();
  f.FormKeyDown('h', ModNone);
  ASSERT_TRUE(f.HistoryOpen());
  // A single line means Play presses no key, so it is loading the dialogue that puts the panel
  // away.
  Play("Crowd", 1);
  EXPECT_FALSE(f.HistoryOpen());
}

// The panel as pixels: a 800 × 600 window drawn into memory.
TEST(HistoryPixels, ThePanelCoversTheDialogueAndGoesWithoutATrace) {
  TempDir dir;
  WriteTownData(dir);
  WriteTalk(dir);
  dir.Picture("images/History.png", 200, 180, 140, 16, 16);
  StartPictures();
  // The surface is 25 pixels taller than the 600 given to the form, as the game's picture surface
  // is taller than its window.
  SurfaceCanvas canvas(800, 625);
  ScriptedRandom random;
  ScriptedDialogs dialogs;
  RecordingMixer mixer;
  TForm1 f({canvas, random, dialogs, mixer}, 800, 600, dir.Path());
  f.ReturnState = StatePlaceMenu;
  f.LoadDialogue("Talk");
  f.FormKeyDown(KeySpace, ModNone);

  // Copies the pixels out, since the surface itself is painted over by the next drawing.
  auto frame = [&] {
    SDL_Surface* s = canvas.Surface();
    const auto* p = static_cast<const uint8_t*>(s->pixels);
    return std::vector<uint8_t>(p, p + static_cast<size_t>(s->pitch) * s->h);
  };
  const std::vector<uint8_t> dialogue = frame();

  f.FormMouseWheel(1);
  ASSERT_TRUE(f.HistoryOpen());
  const HistoryView view = LayOutHistory(canvas, f.History, f.W, f.H);
  // Beside the rows, inside the panel: the picture's colour where the dialogue was white.
  const int x = (view.Text.Right + view.Panel.Right) / 2, y = (view.Panel.Top + view.Panel.Bottom) / 2;
  // 0xC8B48C is the 200, 180, 140 the panel's picture was made with; the 8 allows for small
  // differences after scaling.
  EXPECT_TRUE(Near(canvas.PixelAt(x, y), 0xC8B48C, 8)) << std::hex << canvas.PixelAt(x, y);

  // Both lines said so far, the newest lowest, each written in ink on its row.
  ASSERT_EQ(view.Rows.size(), 3u);
  EXPECT_EQ(view.Rows[0].Text, "Smith");
  EXPECT_EQ(view.Rows[1].Text, "Good day.");
  EXPECT_EQ(view.Rows[2].Text, "The smith wipes his hands.");
  for (size_t r = 0; r < view.Rows.size(); ++r) {
    // A row reaches down to the top of the next one, and the last to the bottom of the text area.
    const int bottom = r + 1 < view.Rows.size() ? view.Rows[r + 1].Top : view.Text.Bottom;
    int ink = 0;
    for (int py = view.Rows[r].Top; py < bottom; ++py)
      for (int px = view.Text.Left; px < view.Text.Right; ++px) ink += Near(canvas.PixelAt(px, py), 0x000000, 90);
    EXPECT_GT(ink, 20) << "row " << r << " is not written";
  }
  int inkAbove = 0;
  // The rows are set against the bottom, so a short history leaves bare panel above. Finding no
  // ink there also shows that the panel's own colour is not counted as ink in the rows.
  for (int py = view.Text.Top; py < view.Rows[0].Top; ++py)
    for (int px = view.Text.Left; px < view.Text.Right; ++px) inkAbove += Near(canvas.PixelAt(px, py), 0x000000, 90);
  EXPECT_EQ(inkAbove, 0) << "nothing above the oldest line";

  f.FormKeyDown(KeyEscape, ModNone);
  EXPECT_TRUE(frame() == dialogue) << "the dialogue's frame is back as it was";
}

}  // namespace
