// Text inside its frame, drawn into real in-memory surfaces with the real faces: the
// actions' results stay on their panel, and a dialogue's line and answers never run
// into each other, the portrait or the bottom of the screen, at every text size.
#include "Fixture.h"
#include "ShippedGame.h"
#include "overlay/Reading.h"
#include "render/FitOnScreen.h"

#include <SDL.h>

#include <algorithm>

namespace {

// Draws action results and dialogues at two window sizes and four reading settings, then measures
// where the dark pixels fell. A SurfaceGame builds the form on a BoxCanvas, which records a box
// and a string for each TextRect call. The loading calls paint as well, so the tests set text
// size, face and reflow before LoadAction or LoadDialogue and read Boxes straight after. Action
// results are also judged by counting dark pixels over the whole surface, and answers by the
// coordinates in BCoor.
bool Dark(uint32_t rgb) { return ((rgb >> 16) & 0xFF) < 110 && ((rgb >> 8) & 0xFF) < 110 && (rgb & 0xFF) < 110; }

// A surface that also remembers, for every wrapped text it writes, the box its dark
// pixels fill: each is drawn alone on a white page first.
class BoxCanvas : public SurfaceCanvas {
public:
  // The page is as large as the canvas, so a box measured on it holds in canvas coordinates
  // without shifting.
  BoxCanvas(int w, int h) : SurfaceCanvas(w, h), page_(w, h), w_(w), h_(h) {}
  std::vector<TRect> Boxes;
  std::vector<std::string> Texts;
  // Copies the current font and style to the page, since they decide where the lines wrap,
  // measures there, and only then draws on the real surface. Measuring on the real surface would
  // mix in dark pixels of pictures and earlier texts.
  void TextRect(const TRect& r, int x, int y, const std::string& text) override {
    page_.BrushStyle = TBrushStyle::Solid;
    page_.BrushColor = clWhite;
    page_.FillRect({0, 0, w_, h_});
    page_.FontName = FontName;
    page_.FontSize = FontSize;
    // Black whatever the canvas colour is, so that pale text is measured too.
    page_.FontColor = clBlack;
    page_.TextStyle = TextStyle;
    page_.TextRect(r, x, y, text);
    // Starts inside out, so the first dark pixel sets all four edges. A text that leaves no dark
    // pixel keeps Top at h_ and Bottom at -1, which a test can recognise by Top not being less
    // than Bottom.
    TRect box{w_, h_, -1, -1};
    // Right and Bottom are exclusive: a single dark pixel at 10,20 gives the box 10,20-11,21.
    for (int py = 0; py < h_; ++py)
      for (int px = 0; px < w_; ++px)
        if (Dark(page_.PixelAt(px, py)))
          box = {std::min(box.Left, px), std::min(box.Top, py), std::max(box.Right, px + 1), std::max(box.Bottom, py + 1)};
    Boxes.push_back(box);
    Texts.push_back(text);
    SurfaceCanvas::TextRect(r, x, y, text);
  }

private:
  SurfaceCanvas page_;
  int w_, h_;
};

bool Overlap(const TRect& a, const TRect& b) {
  // Boxes that merely touch do not overlap: 0 to 10 and 10 to 20 share no pixel. The inside-out
  // box of an undrawn text overlaps nothing either, so drawing has to be checked separately.
  return a.Left < b.Right && b.Left < a.Right && a.Top < b.Bottom && b.Top < a.Bottom;
}

std::string Show(const TRect& r) {
  return std::to_string(r.Left) + "," + std::to_string(r.Top) + "-" + std::to_string(r.Right) + "," +
         std::to_string(r.Bottom);
}

struct Screen {
  int Width, Height;  // the window; the surface is 25 pixels taller
};
constexpr Screen kScreens[] = {{1920, 1080}, {1280, 720}};

struct Reading {
  int32_t Step;
  bool Plain;
  const char* Name;
};
constexpr Reading kReadings[] = {{2, false, "large story face"}, {2, true, "large plain letters"},
                                 {1, false, "normal story face"}, {0, true, "small plain letters"}};

// A game over the shipped story drawing into a surface of the screen's size.
struct SurfaceGame {
  SurfaceGame(const Screen& s, const std::string& root)
      : canvas(s.Width, s.Height + 25), form({canvas, random, dialogs, mixer}, s.Width, s.Height, root) {
    StartPictures();
  }
  // The form is declared last because it is built from the four members above it; they exist
  // before it and are destroyed after it.
  BoxCanvas canvas;
  ScriptedRandom random;
  ScriptedDialogs dialogs;
  RecordingMixer mixer;
  TForm1 form;
};

// The dark pixels outside the rectangle, and inside it.
std::pair<int, int> DarkOutsideAndIn(const SurfaceCanvas& c, int w, int h, const TRect& r) {
  // The pair is returned outside first, inside second. Right and bottom edges count as outside,
  // matching the exclusive edges of the boxes.
  int outside = 0, inside = 0;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      if (!Dark(c.PixelAt(x, y))) continue;
      bool in = x >= r.Left && x < r.Right && y >= r.Top && y < r.Bottom;
      (in ? inside : outside)++;
    }
  return {outside, inside};
}

TEST(TextFit, EveryShippedActionResultStaysOnItsPanelAtEverySizeAndFace) {
  struct Action {
    const char* place;
    const char* target;
  } actions[] = {{"Church", "AttendMass"},       {"Church", "Pray"},         {"Church", "Donate"},
                 {"TownHall", "CheckCriminality"}, {"TownHall", "CheckReputation"}, {"Barracks", "ManageGuards"},
                 {"Barracks", "HireGuard"},       {"Barracks", "CheckCriminality"}, {"Market", "CheckProsperity"},
                 {"Market", "Donate"}};
  for (const Screen& s : kScreens)
    for (const Reading& r : kReadings)
      for (const Action& a : actions) {
        // A new game for each of the 80 combinations (2 screens, 4 readings, 10 actions), so no
        // pixels or boxes carry over from the one before.
        SurfaceGame g(s, ShippedData());
        TForm1& f = g.form;
        f.Attrib = {47, 6, 12, 24, 104, 12, 46, 15, 15, 0, 0};
        f.GameTime = 600;
        f.TextStep = r.Step;
        f.PlainFace = r.Plain;
        f.CurrentMenu = a.place;
        f.Svc.canvas.FontName = kStoryFace;  // as the town, painted before, leaves it
        f.LoadAction(a.target);
        ASSERT_EQ(f.GameState, StateActionResult) << a.target;
        const TRect panel = ActionPanel(f.W, f.H);
        // Scans down to ClientHeight rather than H, so text running into the strip below the
        // picture is caught too.
        auto [outside, inside] = DarkOutsideAndIn(g.canvas, f.W, f.ClientHeight, panel);
        EXPECT_EQ(outside, 0) << s.Width << "x" << s.Height << " " << r.Name << " " << a.place << "." << a.target
                              << ": \"" << f.LineSaid << "\"";
        EXPECT_GT(inside, 50) << a.target << ": nothing written";
        // The text keeps a margin from the panel's edges, where its picture has its border.
        ASSERT_EQ(g.canvas.Boxes.size(), 1u);
        const TRect area = ActionTextArea(f.W, f.H, f.ClientHeight);
        const TRect& box = g.canvas.Boxes[0];
        // Letters may reach up to four pixels left of the area: with a left edge of 100, a box
        // starting at 96 passes and one at 95 fails. The right and bottom edges have no such
        // allowance.
        EXPECT_GE(box.Left, area.Left - 4) << a.target;
        EXPECT_LE(box.Right, area.Right) << a.target << " " << Show(box);
        EXPECT_LE(box.Bottom, area.Bottom) << a.target << " " << Show(box);
      }
}

TEST(TextFit, AResultTooLongForThePanelIsWrittenSmallerAndStaysOnIt) {
  SurfaceGame g({1280, 720}, ShippedData());
  TForm1& f = g.form;
  f.GameState = StateActionResult;
  f.TextStep = 2;
  // At a width of 1280 the designed size is 1280 / 60 = 21 points; ReadingPoints turns it into the
  // size for the chosen text step.
  const int chosen = ReadingPoints(f, f.W / 60);
  f.LineSaid = "A short line.";
  EXPECT_EQ(ActionTextPoints(f), chosen);  // what fits keeps the size chosen
  std::string longer;
  // 40 sentences of 58 characters make 2320, enough to force a smaller size; twenty times that
  // follows below.
  for (int i = 0; i < 40; ++i) longer += "The court book runs on and on about the folk of Vellmoor. ";
  f.LineSaid = longer;
  EXPECT_LT(ActionTextPoints(f), chosen);
  std::string endless;
  for (int i = 0; i < 20; ++i) endless += longer;
  f.LineSaid = endless + "Aword" + std::string(300, 'o') + "ng";  // fits at no size: clipped
  // LineSaid was set by hand, so nothing has been painted yet; the pixel count below needs this
  // call.
  f.Redraw();
  // When no size fits, the answer is the last and smallest step, and clipping must keep the rest
  // off the screen around the panel.
  EXPECT_EQ(ActionTextPoints(f), FitSteps(chosen, f.W / 60).back());
  EXPECT_EQ(DarkOutsideAndIn(g.canvas, f.W, f.ClientHeight, ActionPanel(f.W, f.H)).first, 0);
}

TEST(TextFit, TheSizesStepDownByTenthsToThreeFifthsOfTheDesignedSize) {
  // Each step is about nine tenths of the one before: 34 x 0.9 = 30.6 gives 31, and 31 x 0.9 =
  // 27.9 gives 28. The floor comes from the second argument, not the first: 27 x 0.6 = 16.2 gives
  // 16, so starting from 22 ends at 16 as well.
  EXPECT_EQ(FitSteps(34, 27), (std::vector<int>{34, 31, 28, 25, 22, 20, 18, 16}));
  EXPECT_EQ(FitSteps(22, 27), (std::vector<int>{22, 20, 18, 16}));
  EXPECT_EQ(FitSteps(6, 6), (std::vector<int>{6}));
}

// A dialogue whose speaker has a portrait: a long line and four long answers.
void WriteLongScene(const TempDir& dir, const std::string& speaker) {
  // The portrait is found through the speaker's name, so the scene written with an empty speaker
  // is narration with the same long texts.
  dir.Write("speakers/MasterDoc.txt", {"Elsbeth Quill", "elsbeth"});
  dir.Picture("speakers/elsbeth.jpg", 30, 60, 40, 20, 30);
  const std::string line =
      "Two neighbours on Tanner's Row both claim the hedge between them, and both have brought a witness, "
      "and the witnesses are married to each other, and the hedge, it turns out, was planted by a third "
      "neighbour who moved to Thornby forty years ago and has just come back to see how it is doing.";
  const std::string answer =
      " and tell them both that the hall has better things to do on a market morning than measure hedges "
      "with a knotted string, whatever their grandfathers said about it at the last assizes.";
  dir.Write("dial/Long.txt", {"", speaker, line, "", "Cut the hedge down the middle," + answer, "a", "",
                              "Fine them both a coin" + answer, "b", "", "Send for the third neighbour" + answer,
                              "c", "", "Let the witnesses decide" + answer, "d", "%%", "==", "", "=="});
}

TEST(TextFit, ALineAndFourLongAnswersNeverOverlapAtAnySize) {
  for (bool reflow : {false, true})
    for (const char* speaker : {"Elsbeth Quill", ""})
      for (const Screen& s : kScreens)
        for (const Reading& r : kReadings) {
          TempDir dir;
          WriteLongScene(dir, speaker);
          SurfaceGame g(s, dir.Path());
          TForm1& f = g.form;
          // Set before loading, because LoadDialogue breaks the lines, lays out the answers and
          // paints in one go.
          f.Story.Reflow = reflow;
          f.Story.Rewind = true;
          f.TextStep = r.Step;
          f.PlainFace = r.Plain;
          f.ReturnState = StateTown;
          f.LoadDialogue("Long");
          ASSERT_EQ(f.Resp.size(), 4u);
          const std::string where = std::string(reflow ? "reflow, " : "") + (*speaker ? "portrait, " : "narration, ") +
                                    std::to_string(s.Width) + "x" + std::to_string(s.Height) + ", " + r.Name;
          std::vector<TRect>& boxes = g.canvas.Boxes;
          // Stops here on a wrong count, since the checks below index the boxes by position: box 0
          // is the line and box i + 1 is answer i.
          ASSERT_EQ(boxes.size(), 5u) << where;  // the line, then the answers
          const DialogueFrame frame = DialogueFrameOf(f);
          // The portrait takes a band two thirds of the height wide at the right: 1920 - 1080 / 75
          // * 50 = 1200, and 800 on the smaller screen.
          const int bandLeft = static_cast<int>(std::nearbyint(f.W - f.H / 75.0 * 50));
          for (size_t i = 0; i < boxes.size(); ++i) {
            EXPECT_LT(boxes[i].Top, boxes[i].Bottom) << where << ": text " << i << " not drawn";
            // Narration without reflow has no portrait to run into, so its right edge is left
            // unchecked.
            if (*speaker || reflow) {
              EXPECT_LE(boxes[i].Right, bandLeft) << where << ": text " << i << " reaches the portrait";
            }
            if (reflow) {
              EXPECT_LE(boxes[i].Right, frame.TextRight) << where << ": text " << i << " passes the frame";
            }
            EXPECT_LE(boxes[i].Bottom, frame.Bottom) << where << ": text " << i << " " << Show(boxes[i]);
            // Compares each pair once, ten pairs for five boxes.
            for (size_t j = 0; j < i; ++j)
              EXPECT_FALSE(Overlap(boxes[i], boxes[j]))
                  << where << ": text " << i << " " << Show(boxes[i]) << " overlaps text " << j << " " << Show(boxes[j]);
          }
          // Each answer is written inside the box that the pointer hovers and clicks.
          for (size_t i = 0; i < 4; ++i) {
            const TRect& box = boxes[i + 1];
            // BCoor holds fractions of the height, the top at index 2 and the bottom at index 4,
            // so 0.5 means pixel 540 at a height of 1080. The two extra pixels at the bottom allow
            // for the cut to whole pixels.
            EXPECT_GE(box.Top, static_cast<int>(f.BCoor[i][2] * f.H)) << where << ": answer " << i;
            EXPECT_LE(box.Bottom, static_cast<int>(f.BCoor[i][4] * f.H) + 2) << where << ": answer " << i;
          }
        }
}

TEST(TextFit, ABlockThatFitsKeepsTheClassicPlaces) {
  // Short answers at the designed size: the column of units of H div 13 as always.
  TempDir dir;
  dir.Write("speakers/MasterDoc.txt", {});
  dir.Write("dial/Short.txt", {"", "", "Good morning.", "", "Yes", "", "", "No", "", "%%", "==", "", "=="});
  SurfaceGame g({1920, 1080}, dir.Path());
  TForm1& f = g.form;
  f.ReturnState = StateTown;
  f.LoadDialogue("Short");
  ASSERT_EQ(f.BCoor.size(), 2u);
  for (int k = 1; k <= 2; ++k) {
    // Answers are counted from 1 here and from 0 in BCoor. The comparison is exact, so the fitted
    // layout must give the very same numbers, not merely close ones.
    const AnswerBox box = PlaceAnswer(f.W, f.H, k, 0, 0);
    EXPECT_EQ(f.BCoor[k - 1][2], box.Top);
    EXPECT_EQ(f.BCoor[k - 1][4], box.Bottom);
    EXPECT_EQ(f.BCoor[k - 1][3], box.Right);
  }
  // 1920 / 70 = 27 points, the designed size with no step down taken.
  EXPECT_EQ(FitDialogueOnScreen(f).Points, f.W / 70);
}

TEST(TextFit, AStoryThatReflowsKeepsItsLinesWholeForTheScreenToWrap) {
  // The classic breaks after a count of characters leave a short piece when the screen
  // wraps the line again at its own width ("FINE GOODS. Gilt" / "letters.").
  TempDir dir;
  const std::string line = "A small matter, Reeve. I wish to hang a sign over the street: PENHALLOW, FINE "
                           "GOODS. Gilt letters. Modest gilt.";
  // The 85 letters have no space among them, which pushes the answer past the classic character
  // count.
  const std::string answer(std::string(85, 'x') + " and more");
  dir.Write("speakers/MasterDoc.txt", {});
  dir.Write("dial/Sign.txt", {"", "", line, "", answer, "", "%%", "==", "", "=="});
  for (bool reflow : {false, true}) {
    SurfaceGame g({1920, 1080}, dir.Path());
    TForm1& f = g.form;
    f.Story.Reflow = reflow;
    f.ReturnState = StateTown;
    f.LoadDialogue("Sign");
    // Works both ways: without reflow a line break must have been put in, with reflow none may be
    // there.
    EXPECT_EQ(f.LineSaid.find('\n') == std::string::npos, reflow) << f.LineSaid;
    ASSERT_EQ(f.Resp.size(), 1u);
    EXPECT_EQ(f.Resp[0].find('\n') == std::string::npos, reflow) << f.Resp[0];
  }
}

TEST(TextFit, ChangingTheTextSizeLaysTheAnswersOutAgain) {
  TempDir dir;
  WriteLongScene(dir, "Elsbeth Quill");
  SurfaceGame g({1920, 1080}, dir.Path());
  TForm1& f = g.form;
  // Points the settings into the temporary folder, so a saved text size does not touch real
  // settings.
  f.SettingsFile = dir.Path() + "/settings";
  f.ReturnState = StateTown;
  f.LoadDialogue("Long");
  const double smallBottom = f.BCoor[3][4];
  NextTextSize(f);  // normal to large
  ASSERT_EQ(f.TextStep, 2);
  // The dialogue is not loaded again in between, so NextTextSize itself must have renewed BCoor;
  // stale values would leave the clickable boxes at the old places.
  EXPECT_GT(f.BCoor[3][4], smallBottom);
  EXPECT_EQ(f.BCoor[3][2], FitDialogueOnScreen(f).Answers[3].Top);
}

}  // namespace
