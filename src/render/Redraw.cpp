// The screen renderer: paints the whole screen of the current state from the game
// state. It is the only code that draws, and it changes no game state.
#include "form/TForm1.h"
#include "overlay/AuthorOverlay.h"
#include "overlay/CanvasSettings.h"
#include "overlay/DialogueComforts.h"
#include "overlay/DrawnButtons.h"
#include "overlay/HistoryPanel.h"
#include "overlay/HotSpotOverlay.h"
#include "overlay/JournalPanel.h"
#include "overlay/MenuPlates.h"
#include "overlay/Notices.h"
#include "overlay/Reading.h"
#include "overlay/SpeedButtons.h"
#include "overlay/TownPanels.h"
#include "render/FitOnScreen.h"
#include "render/TownScene.h"
#include "town/TownLayers.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace {

// round(): to the nearest integer, halves to the even neighbour. A menu file may hold
// any number as an edge, so a position beyond the int range is held at its end.
int RoundEven(long double x) {
  long double r = std::nearbyintl(x);
  if (std::isnan(r)) return 0;
  if (r <= static_cast<long double>(INT_MIN)) return INT_MIN;
  if (r >= static_cast<long double>(INT_MAX)) return INT_MAX;
  return static_cast<int>(r);
}

// A button edge in pixels: the fraction times the surface's size, worked out in
// extended precision like all the game's real arithmetic, then rounded. Doing it in
// double instead rounds the product once more first and moves some edges by a pixel
// (on a surface 1105 high, 0.1 × H is 110.50000000000000613: 111, not 110).
int ScaleX(const TForm1& f, double fraction) { return RoundEven(static_cast<long double>(f.W) * fraction); }
int ScaleY(const TForm1& f, double fraction) { return RoundEven(static_cast<long double>(f.H) * fraction); }

}  // namespace

// Below this lightness black lines and text need a light edge or backing to be seen.
constexpr int kDarkBelow = 110;

// The outline of the hovered button, when there is one. With the story's reading aids
// an outline over a dark picture gets a light halo on both sides, so it shows at night.
static void DrawHighlight(TForm1& f) {
  if (f.BAct <= 0 || f.BAct > static_cast<int32_t>(f.BCoor.size())) return;
  const CA& r = f.BCoor[f.BAct - 1];
  Canvas& c = f.Svc.canvas;
  const int x1 = ScaleX(f, r[1]), y1 = ScaleY(f, r[2]), x2 = ScaleX(f, r[3]), y2 = ScaleY(f, r[4]);
  c.BrushStyle = TBrushStyle::Clear;
  if (f.Story.ReadingAids && c.Lightness({x1 - 4, y1 - 4, x2 + 4, y2 + 4}) < kDarkBelow) {
    c.PenWidth = 7;
    c.PenColor = clWhite;
    c.Rectangle(x1, y1, x2, y2);
  }
  c.PenWidth = 3;
  c.PenColor = clBlack;
  c.Rectangle(x1, y1, x2, y2);
}

// The treasury's count beside the coin; with the reading aids on a dark picture it
// stands on a light backing. Five digits fit before the coin; a longer count is
// written smaller, so it never runs under the coin or off the screen.
static void DrawCoinCount(TForm1& f) {
  Canvas& c = f.Svc.canvas;
  const int W = f.W;
  int H = f.H;
  const std::string coins = std::to_string(f.Attrib[0]);
  c.FontSize = 50;
  c.FontName = NumberFace(f);
  const int room = c.TextWidth("00000"), width = c.TextWidth(coins);
  if (width > room) {
    c.FontSize = std::max(12, 50 * room / width);
    while (c.FontSize > 12 && c.TextWidth(coins) > room) --c.FontSize;
    H += (50 - c.FontSize) * 2 / 3;  // on the line a full-sized count stands on
  }
  if (f.Story.ReadingAids) {
    const int pad = 8;
    const TRect backing{W - 280 - pad, H - 110 - pad, W - 280 + c.TextWidth(coins) + pad,
                        H - 110 + c.TextHeight(1 << 20, coins) + pad};
    if (c.Lightness(backing) < kDarkBelow) {
      c.BrushStyle = TBrushStyle::Solid;
      c.BrushColor = {0xF3, 0xEA, 0xD3};
      c.PenColor = {0x5B, 0x3A, 0x1F};
      c.PenWidth = 2;
      c.Rectangle(backing.Left, backing.Top, backing.Right, backing.Bottom);
      c.BrushStyle = TBrushStyle::Clear;
      c.PenWidth = 3;
      c.PenColor = clBlack;
    }
  }
  c.TextOut(W - 280, H - 110, coins);
}

static void ClearPen(Canvas& c) {
  c.BrushStyle = TBrushStyle::Clear;
  c.PenWidth = 3;
  c.PenColor = clBlack;
}

static void FillWhite(TForm1& f) {
  Canvas& c = f.Svc.canvas;
  c.BrushStyle = TBrushStyle::Solid;
  c.FillRect({0, 0, f.W, f.H});
}

// The story's own background when it has one, white otherwise.
static void FillBackdrop(TForm1& f, const Picture& backdrop) {
  if (backdrop.Empty()) {
    FillWhite(f);
    return;
  }
  f.Svc.canvas.BrushStyle = TBrushStyle::Solid;  // as the white fill leaves it
  f.Svc.canvas.StretchDraw({0, 0, f.W, f.H}, backdrop);
}

// Wrapped text from (x, y) to `right` and `bottom`.
static void WriteWrapped(TForm1& f, int x, int y, const std::string& text, int right, int bottom) {
  f.Svc.canvas.TextRect({x, y, right, bottom}, x, y, text);
}

static void DrawMenuScreen(TForm1& f) {
  Canvas& c = f.Svc.canvas;
  const int W = f.W, H = f.H;
  c.StretchDraw({0, 0, W, H}, f.Img);
  if (f.GameState != StateActionResult) PaintDrawnButtons(f);
  ClearPen(c);
  if (f.GameState == StateSubMenu) {
    c.FontSize = W / 45;
    c.TextOut(W / 2, H / 2, f.LineSaid);
  }
  if (f.GameState == StateActionResult) {
    // The result is written on the panel, a margin inside its edges; a text too long
    // for it is written smaller, and clipped to it at the smallest size.
    c.TextStyle = TTextStyle{};
    c.FontSize = ReadingPoints(f, W / 60);
    if (f.PlainFace) c.FontName = kPlainFace;
    c.StretchDraw(ActionPanel(W, H), f.ActionImg);
    c.FontColor = f.ActionTextColour;
    const int points = c.FontSize;
    c.FontSize = ActionTextPoints(f);
    const TRect area = ActionTextArea(W, H, f.ClientHeight);
    c.TextRect(area, area.Left, area.Top, f.LineSaid);
    c.FontSize = points;
    c.FontColor = clBlack;
  }
  DrawHighlight(f);
}

// The clip of a text that starts at `top`: down to `next` (where the text below it
// starts) when that lies below it, else the bottom of the window.
static int ClipBottom(const TForm1& f, int top, int next) { return next > top ? next : f.ClientHeight; }

static void DrawDialogue(TForm1& f) {
  Canvas& c = f.Svc.canvas;
  const int W = f.W, H = f.H;
  FillBackdrop(f, f.DialogueBackImg);
  // Text wraps before the portrait, so a line never runs over the speaker's face
  // (black on a dark picture); without a portrait it wraps at the window's edge, or
  // with the story's reflow inside the frame. The spoken line and each answer are
  // clipped where the next text starts, and the block is written smaller when it
  // does not fit at the size chosen.
  if (f.SpHasImg) {
    int bandLeft = RoundEven(W - (static_cast<long double>(H) / 75) * 50);
    c.StretchDraw({bandLeft, 0, W, H}, f.SpeakerImg);
  }
  const DialogueFrame frame = DialogueFrameOf(f);
  c.FontName = StoryFace(f);
  c.FontSize = ReadingPoints(f, W / 70);
  c.TextStyle = TTextStyle{};
  c.TextOut(W / 20, H / 15, f.Speaker);
  c.FontSize = FitDialogueOnScreen(f).Points;
  const size_t answers = std::min(f.Resp.size(), f.BCoor.size());
  auto answerTop = [&](size_t i) { return i < answers ? ScaleY(f, f.BCoor[i][2]) + 3 : -1; };
  const int lineTop = DialogueLineTop(H);
  WriteWrapped(f, DialogueLeft(W), lineTop, f.LineSaid, frame.TextRight,
               ClipBottom(f, lineTop, answerTop(0) - 3));
  for (size_t i = 0; i < answers; ++i) {
    const int top = answerTop(i);
    WriteWrapped(f, ScaleX(f, f.BCoor[i][1]) + 3, top, f.Resp[i], frame.AnswerRight,
                 ClipBottom(f, top, answerTop(i + 1) - 3));
  }
  c.FontSize = ReadingPoints(f, W / 70);
  DrawHighlight(f);
}

static bool IsSkyLayer(const TownLayer& layer) { return layer.Name.rfind("Sky/", 0) == 0; }

void PaintTownScene(TForm1& f) {
  Canvas& c = f.Svc.canvas;
  const int W = f.W, H = f.H;
  // The sky covers only the top half, and a town picture may be clear in places: what
  // the last screen left there (a place's buttons, a dialogue's page) must not show.
  c.BrushColor = clWhite;
  FillWhite(f);
  long double dayPart = static_cast<long double>(f.GameTime % 1440) / 1440;
  int L = -RoundEven(dayPart * (3 * static_cast<long double>(W)));
  c.StretchDraw({L, 0, L + 4 * W, H / 2}, f.SkyImage);
  // A layer whose picture lies in "images/Sky/" covers the sky band instead, under the
  // town: a night sky that does not slide, so the dawn painted further along the band
  // never shows at the screen's edge in the small hours.
  for (const TownLayer& layer : f.TownLayers.Layers())
    if (IsSkyLayer(layer) && LayerShown(layer, f, f.Story.ClockConditions, f.Story.Alternatives))
      c.StretchDraw({0, 0, W, H / 2}, layer.Img);
  c.StretchDraw({0, H / 3, W, H}, f.TownImg);
  for (const TownLayer& layer : f.TownLayers.Layers())
    if (!IsSkyLayer(layer) && LayerShown(layer, f, f.Story.ClockConditions, f.Story.Alternatives))
      c.StretchDraw({0, H / 3, W, H}, layer.Img);
}

Picture TForm1::TownThumbnail(int width, int height) {
  if (TownImg.Empty()) return Picture();  // no game has shown the town yet
  PaintTownScene(*this);
  Picture thumbnail = Svc.canvas.Snapshot({0, 0, W, ClientHeight}, width, height);
  Redraw();  // the screen the player was looking at, before anyone sees the town
  return thumbnail;
}

static void DrawTown(TForm1& f) {
  Canvas& c = f.Svc.canvas;
  const int W = f.W, H = f.H;
  PaintTownScene(f);
  DrawCoinCount(f);
  c.StretchDraw({W - 190, H - 120, W, H}, f.CoinImg);
  c.StretchDraw({0, 0, W / 35, H / 20}, f.OptionsImg);
  PaintJournalButton(f);
  DrawHighlight(f);
}

static void DrawDiceTable(TForm1& f) {
  Canvas& c = f.Svc.canvas;
  const int W = f.W, H = f.H;
  c.StretchDraw({0, 0, W, H}, f.Img);
  PaintDrawnButtons(f);
  ClearPen(c);
  auto message = [&] {
    c.FontName = kStoryFace;
    c.FontSize = W / 90;
    if (f.Story.DiceTableTalks)  // the longer messages wrap on the slate
      c.TextRect({(W / 5) * 4, H / 3, W - W / 60, H / 3 + H / 7}, (W / 5) * 4, H / 3, f.LineSaid);
    else
      c.TextOut((W / 5) * 4, H / 3, f.LineSaid);
  };
  auto draw = [&](const DiceInf& dice) {
    for (int i = 1; i <= 2; ++i) {
      const auto& die = dice[i];
      int face = die[5];
      if (face < 1 || face > 6) continue;
      c.StretchDraw({die[1], die[2], die[1] + W / 13, die[2] + W / 13}, f.DiceImg[face]);
    }
  };
  // The talking table keeps his dice on his half while yours roll, and both where they
  // landed once the round is over, until the next throw or click.
  const bool keepsDice = f.Story.DiceTableTalks;
  if (!f.Timer3.Enabled()) {
    if (keepsDice && f.DiceResultKept) {
      draw(f.HisDice);
      draw(f.Dices);
    }
    DrawHighlight(f);
    if (f.DiceRefused || f.DiceResultKept) message();  // a refused or finished round says why
    return;
  }
  if (keepsDice && f.Timer3.Tag > 180) draw(f.HisDice);  // from your throw on
  draw(f.Dices);
  message();
}

static void DrawCredits(TForm1& f) {
  Canvas& c = f.Svc.canvas;
  const int W = f.W, H = f.H;
  c.BrushColor = clWhite;
  FillBackdrop(f, f.CreditsBackImg);
  c.FontName = kStoryFace;
  c.FontSize = W / 50;
  for (size_t i = 0; i < f.Texts.size(); ++i) {
    int y = H + 20 + static_cast<int>(i) * (H / 12) - f.Creds;
    if (y < -H || y > H) continue;  // off the surface: nothing to see
    c.TextOut(W / 4, y, f.Texts[i]);
  }
}

// The comforts painted over the classic screens. Each may set the pen, brush and font
// as it likes: the canvas is handed back to the next screen as the classic steps left
// it, so a report after a panel is written in the face it always was.
static void PaintOverlays(TForm1& f) {
  CanvasSettings kept(f.Svc.canvas);
  switch (f.GameState) {
    case StateMenu:
    case StatePlaceMenu:
    case StateSubMenu:
    case StateActionResult:
      PaintMenuPlates(f);
      PaintSavesPlace(f);
      break;
    case StateDialogue:
      PaintDialogueComforts(f);
      PaintHistoryPanel(f);
      PaintAnswerHint(f);
      break;
    case StateTown:
      PaintClockPlaque(f);
      PaintSpeedButtons(f);
      PaintDayNotice(f);
      PaintTownVoice(f);
      break;
    default:
      break;
  }
  PaintJournalPanel(f);
  PaintToast(f);
  if (f.Author.HotSpotsShown && HasHotSpots(f)) PaintHotSpots(f);
  if (f.Author.OverlayShown) PaintAuthorOverlay(f);
}

void TForm1::Redraw() {
  switch (GameState) {
    case StateMenu:
    case StatePlaceMenu:
    case StateSubMenu:
    case StateActionResult:
      DrawMenuScreen(*this);
      break;
    case StateIntro:
      FillWhite(*this);
      break;
    case StateDialogue:
      DrawDialogue(*this);
      break;
    case StateTown:
      DrawTown(*this);
      break;
    case StateDiceGame:
      DrawDiceTable(*this);
      break;
    case StateCredits:
      DrawCredits(*this);
      break;
    default:
      break;  // nothing is painted; the surface keeps its last picture
  }
  PaintOverlays(*this);
  NotePaintedScreen(*this);
}
