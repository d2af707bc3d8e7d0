#pragma once
// The whole state of the game: one set of variables that every handler reads and
// writes. TForm1 carries them, so each operation names them as the design does
// (GameState, BCoor, Attrib ...), and there is exactly one shared instance.

#include "platform/Picture.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// One clickable area: [1] left, [2] top, [3] right, [4] bottom, fractions of the
// surface's width (left, right) and height (top, bottom). Index 0 is unused.
struct CA {
  std::array<double, 5> v{};
  double& operator[](int i) { return v.at(i); }
  double operator[](int i) const { return v.at(i); }
};
using BCA = std::vector<CA>;
using BTA = std::vector<std::string>;
using AT = std::array<int32_t, 11>;

// Six face pictures, indexed 1 to 6 (index 0 unused).
struct DiceAr {
  std::array<Picture, 7> p;
  Picture& operator[](int i) { return p.at(i); }
  const Picture& operator[](int i) const { return p.at(i); }
};

// Two dice (1, 2), each with five fields (1 to 5): x, y, target x, target y, face.
struct DiceInf {
  std::array<std::array<int32_t, 6>, 3> d{};
  std::array<int32_t, 6>& operator[](int i) { return d.at(i); }
  const std::array<int32_t, 6>& operator[](int i) const { return d.at(i); }
};

// Screen states.
enum : int32_t {
  StateMenu = 1,
  StateIntro = 2,
  StateDialogue = 3,
  StateTown = 4,
  StatePlaceMenu = 5,
  StateSubMenu = 6,
  StateActionResult = 7,
  StateDiceGame = 8,
  StateCredits = 10,
};

struct TGameState {
  int32_t GameState = 0;
  int32_t ReturnState = 0;
  std::string CurrentMenu;
  std::string PauseMenu;
  std::string LineSaid;
  std::string Speaker;
  bool SpHasImg = false;
  BCA BCoor;
  BTA BTarg;
  int32_t BAct = 0;
  int32_t LAct = 0;
  BTA Texts;
  BTA Resp;
  BTA REff;
  BTA DEff;
  BTA PEff;
  int32_t GameTime = 0;
  int32_t DaysPassed = 0;
  int32_t Volume = 0;
  bool SoundMode = false;
  bool PSound = false;
  int32_t Creds = 0;
  int32_t DiceMoney = 0;
  bool Prayed = false;
  bool AttendedMass = false;
  AT Attrib{};
  DiceAr DiceImg;
  DiceInf Dices;
  int32_t HisScore = 0;
  int32_t YourScore = 0;

  Picture Img, SkyImage, TownImg, CoinImg, OptionsImg, ActionImg, SpeakerImg;
};
