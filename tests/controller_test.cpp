// A game controller plays through the keys the game already knows.
#include "Fixture.h"
#include "TownFixture.h"
#include "platform/Keys.h"
#include "platform/SdlApp.h"

#include <SDL.h>

namespace {

// The mapping functions are asked which key a button or a stick position stands for. A headless
// game in the town then gets such keys straight through FormKeyDown, with no controller event, so
// the two tests meet only in the key codes.
TEST(Controller, ButtonsAndTheStickAreTheGamesKeys) {
  const std::pair<int, int> buttons[] = {
      {SDL_CONTROLLER_BUTTON_DPAD_UP, KeyUp},          {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, KeyRight},
      {SDL_CONTROLLER_BUTTON_A, KeyReturn},            {SDL_CONTROLLER_BUTTON_B, KeyEscape},
      {SDL_CONTROLLER_BUTTON_START, KeyPause},         {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, KeySpeedDown},
      {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, KeySpeedUp}, {SDL_CONTROLLER_BUTTON_X, KeyNone},
  };
  for (const auto& [button, key] : buttons) EXPECT_EQ(GameKeyOfControllerButton(button), key) << button;
  // SDL axes run from -32768 to 32767 with up and left negative, so 30000 is nearly full tilt and
  // 3000 is drift that must not press a key.
  EXPECT_EQ(GameKeyOfStick(SDL_CONTROLLER_AXIS_LEFTY, -30000), KeyUp);
  EXPECT_EQ(GameKeyOfStick(SDL_CONTROLLER_AXIS_LEFTX, 30000), KeyRight);
  EXPECT_EQ(GameKeyOfStick(SDL_CONTROLLER_AXIS_LEFTX, 3000), KeyNone) << "a stick at rest";
  EXPECT_EQ(GameKeyOfStick(SDL_CONTROLLER_AXIS_RIGHTX, 30000), KeyNone);
}

TEST(Controller, StartPausesTheTownAndTheShouldersChangeTheSpeed) {
  TempDir dir;
  WriteTownData(dir);
  dir.Write("txts/Story.txt", {"speed=on"});
  HeadlessGame game(dir.Path());
  TForm1& f = game.form;
  f.FormCreate();
  ShowTownOnDayOne(f);
  f.FormKeyDown(KeySpeedUp, ModNone);
  f.FormKeyDown(KeySpeedUp, ModNone);
  f.FormKeyDown(KeySpeedUp, ModNone);
  EXPECT_EQ(f.Speed.Factor, 10) << "held at the fastest";
  // One step down from 10 must give 3: a press past the top step may not be stored up and paid
  // back here.
  f.FormKeyDown(KeySpeedDown, ModNone);
  EXPECT_EQ(f.Speed.Factor, 3);
  f.FormKeyDown(KeyPause, ModNone);
  EXPECT_EQ(f.GameState, StateMenu) << "Start opens the pause menu";
  f.FormKeyDown(KeyPause, ModNone);
  EXPECT_TRUE(game.dialogs.Questions.empty()) << "Start is no Escape outside the town";
}

}  // namespace
