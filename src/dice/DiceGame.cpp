// The dice table: one click starts a round, and the 25 ms animation timer plays it
// out tick by tick. The timer's Tag counts the round's ticks.
#include "form/TForm1.h"
#include "platform/GameError.h"
#include "state/Bounded.h"
#include "town/Settlement.h"

#include <algorithm>
#include <array>

namespace {

constexpr int32_t kHisThrowEnd = 90;
constexpr int32_t kYourThrowStart = 180;
constexpr int32_t kResult = 270;
constexpr int32_t kRoundEnd = 360;

// One die's start corner and target corner, each coordinate a random offset added
// to a base: {range of x, base x, range of y, base y, range of target x, base target
// x, range of target y, base target y}.
struct Placement {
  int32_t xRange, xBase, yRange, yBase, txRange, txBase, tyRange, tyBase;
};

void Place(TForm1& f, int die, const Placement& p) {
  RandomSource& R = f.Svc.random;
  auto& d = f.Dices[die];
  d[1] = R.Random(p.xRange) + p.xBase;
  d[2] = R.Random(p.yRange) + p.yBase;
  d[3] = R.Random(p.txRange) + p.txBase;
  d[4] = R.Random(p.tyRange) + p.tyBase;
  d[5] = R.Random(6) + 1;
}

// With the story's "dice-table" switch each player's dice land on that player's half
// of the felt (the other player's above its middle line, yours below), side by side
// and wholly on it: the felt as the table's picture lays it out, in fractions.
constexpr double kFeltLeft = 0.06, kFeltRight = 0.75, kFeltTop = 0.08, kFeltMiddle = 0.463,
                 kFeltBottom = 0.84;

// Die d's throw on the half from `top` to `bottom` of the surface: die 1 in the left
// half of the felt's width, die 2 in the right, each starting in its first third
// (from the left for his, from the right for yours) and aimed at its last, so that it
// comes to rest, wherever its slowing leaves it, wholly on the felt and on its
// player's half. The dice are drawn for from the random source as on the classic table.
void ThrowOnHalf(const TForm1& f, int die, double top, double bottom, bool fromLeft, Placement& p) {
  const int32_t W = f.W, H = f.H, size = W / 13, gap = W / 60;
  const int32_t left = static_cast<int32_t>(kFeltLeft * W), right = static_cast<int32_t>(kFeltRight * W);
  const int32_t middle = (left + right) / 2;
  const int32_t x0 = die == 1 ? left + gap : middle + gap / 2, x1 = die == 1 ? middle - size - gap / 2 : right - size - gap;
  const int32_t y0 = static_cast<int32_t>(top * H) + gap / 2, y1 = static_cast<int32_t>(bottom * H) - size - gap / 2;
  const int32_t third = std::max(1, (x1 - x0) / 3);
  p.xBase = fromLeft ? x0 : x1 - third;
  p.txBase = fromLeft ? x1 - third : x0;
  p.xRange = p.txRange = third;
  p.yBase = p.tyBase = y0;
  p.yRange = p.tyRange = std::max(1, y1 - y0);
}

// The other player's dice come from the left edge toward the middle.
void PlaceHisDice(TForm1& f) {
  const int32_t W = f.W, H = f.H;
  Placement one{W / 6, W / 12, H / 7, H / 14, W / 6, W / 2, H / 4, H / 7};
  Placement two{W / 6, W / 12, H / 7, H / 5, W / 6, W / 2, H / 4, H / 2};
  if (f.Story.DiceTableTalks) {
    ThrowOnHalf(f, 1, kFeltTop, kFeltMiddle, true, one);
    ThrowOnHalf(f, 2, kFeltTop, kFeltMiddle, true, two);
  }
  Place(f, 1, one);
  Place(f, 2, two);
}

// The player's dice come from the right toward the left edge.
void PlaceYourDice(TForm1& f) {
  const int32_t W = f.W, H = f.H;
  Placement one{W / 6, 2 * (W / 3), H / 7, 3 * (H / 5), W / 6, W / 12, H / 4, 3 * (H / 5)};
  Placement two{W / 6, 2 * (W / 3), H / 7, H / 2, W / 6, W / 12, H / 4, H / 4};
  if (f.Story.DiceTableTalks) {
    ThrowOnHalf(f, 1, kFeltMiddle, kFeltBottom, false, one);
    ThrowOnHalf(f, 2, kFeltMiddle, kFeltBottom, false, two);
  }
  Place(f, 1, one);
  Place(f, 2, two);
}

// Each step covers 3/180, then 2/180, then 1/180 of the remaining distance, so the
// dice slow down twice on their way.
int32_t Step(int32_t from, int32_t to, int32_t pace) {
  long double move = static_cast<long double>(static_cast<int64_t>(to) - from) / 180 * pace;
  return static_cast<int32_t>(from + RoundHalfEven(move));
}

void Roll(TForm1& f, int32_t k, int32_t t) {
  const int32_t pace = 3 - k / 30;
  for (int die = 1; die <= 2; ++die) {
    auto& d = f.Dices[die];
    d[1] = Step(d[1], d[3], pace);
    d[2] = Step(d[2], d[4], pace);
  }
  if (t % 30 == 0) {
    f.Dices[1][5] = f.Svc.random.Random(6) + 1;
    f.Dices[2][5] = f.Svc.random.Random(6) + 1;
  }
  f.Redraw();
}

int32_t Sum(const TForm1& f) { return f.Dices[1][5] + f.Dices[2][5]; }

// With the story's "dice-table" switch the result names both totals and stays on the
// table after the round, until the next click.
std::string BothTotals(const TForm1& f) {
  return "He has got " + std::to_string(f.HisScore) + ", you have got " + std::to_string(f.YourScore) + ". ";
}

void SettleRound(TForm1& f) {
  f.YourScore = Sum(f);
  if (f.YourScore > f.HisScore) {
    f.LineSaid = "You won 1 coin.";
    f.Attrib[0] = SaturatedAdd(f.Attrib[0], 1);
    f.DiceMoney = SaturatedAdd(f.DiceMoney, -1);
  } else if (f.HisScore > f.YourScore) {
    f.LineSaid = "You lost 1 coin.";
    f.Attrib[0] = SaturatedAdd(f.Attrib[0], -1);
    f.DiceMoney = SaturatedAdd(f.DiceMoney, 1);
  } else {
    f.LineSaid = "It is a tie. No one won.";
  }
  if (f.Story.DiceTableTalks) {
    f.LineSaid = BothTotals(f) + f.LineSaid;
    f.DiceResultKept = true;
  }
  f.Redraw();
}

// Reads all six faces before any replaces the last round's, so a missing face
// refuses the round instead of leaving the table half loaded.
void LoadFaces(TForm1& f) {
  std::array<Picture, 7> faces;
  try {
    for (int n = 1; n <= 6; ++n)
      faces[n] = Picture::FromFile(f.DataPath("images/DiceGame/Dice" + std::to_string(n) + ".png"), true);
  } catch (const GameError& e) {
    f.Timer3.SetEnabled(false);  // no retry every 25 ms
    f.Redraw();
    throw GameError(std::string("The dice cannot be thrown: ") + e.what());
  }
  for (int n = 1; n <= 6; ++n) f.DiceImg[n] = std::move(faces[n]);
}

void StartRound(TForm1& f) {
  if (f.DiceMoney <= 0) {
    f.LineSaid = "The other player has no money left.";
    f.Timer3.SetEnabled(false);
    f.DiceRefused = true;
    f.Redraw();
    return;
  }
  f.DiceRefused = false;
  LoadFaces(f);
  f.LineSaid = "The other player throws dices.";
  f.Timer3.Tag = 1;
  PlaceHisDice(f);
  f.Redraw();
}

void EndRound(TForm1& f) {
  f.GameTime += 10;
  f.Timer3.SetEnabled(false);
  // With the talking table the dice stay where they landed until the next throw or
  // click (or leaving), so their faces are kept until then.
  if (!f.Story.DiceTableTalks)
    for (int n = 1; n <= 6; ++n) f.DiceImg[n].Release();
  f.Redraw();
}

}  // namespace

void TForm1::LeaveDiceRound() {
  const int32_t t = Timer3.Tag;
  if (!Story.DiceTableTalks || !Timer3.Enabled()) return;  // the classic table: the round waits
  if (t > kHisThrowEnd && t <= kResult) {
    // His total is known and yours is not: walking away loses the stake, as a lost
    // round would, so a high throw of his cannot be dodged for free.
    Attrib[0] = SaturatedAdd(Attrib[0], -1);
    DiceMoney = SaturatedAdd(DiceMoney, 1);
    LineSaid = "He has got " + std::to_string(HisScore) + ". You leave the table: you lost 1 coin.";
    DiceResultKept = true;
  }
  // Before his total is known, or once the round is settled, leaving only ends it.
  Timer3.SetEnabled(false);
  HisDice = {};
  if (t <= kRoundEnd && t > 0) GameTime += 10;
  for (int n = 1; n <= 6; ++n) DiceImg[n].Release();
}

void TForm1::DiceTick() {
  const int32_t t = Timer3.Tag;
  if (t == 0) {
    StartRound(*this);
  } else if (t < kHisThrowEnd) {
    Roll(*this, t, t);
  } else if (t == kHisThrowEnd) {
    HisDice = Dices;  // his dice stay on his half while yours roll
    HisScore = Sum(*this);
    LineSaid = "He has got " + std::to_string(HisScore);
    Redraw();
  } else if (t == kYourThrowStart) {
    LineSaid = "It is your turn.";
    PlaceYourDice(*this);
    Redraw();
  } else if (t > kYourThrowStart && t < kResult) {
    Roll(*this, t - kYourThrowStart, t);
  } else if (t == kResult) {
    SettleRound(*this);
  } else if (t == kRoundEnd) {
    EndRound(*this);
  }
  Timer3.Tag += 1;
}

void TForm1::Timer3Timer() {
  if (GameState == StateDiceGame)
    DiceTick();
  else if (GameState == StateCredits)
    CreditsTick();
}
