// Menu files: a button file of six-line records and, on the menu screens, a JPEG
// background of the same name.
#include "menus/MenuFile.h"

#include "form/TForm1.h"
#include "dialogue/Requirement.h"
#include "platform/GameError.h"
#include "platform/StoryFiles.h"
#include "platform/TextFile.h"
#include "platform/SystemFiles.h"

#include <filesystem>

MenuButtons ReadMenuButtons(LineReader& in) {
  MenuButtons menu;
  // The end of the file is tested only before each record; a record cut short reads
  // empty lines, which is harmless for the target and the free line.
  while (!in.AtEnd()) {
    CA r;
    for (int i = 1; i <= 4; ++i) r[i] = in.ReadReal("expected a button edge (a number such as 0.25)");
    menu.BCoor.push_back(r);
    menu.BTarg.push_back(in.ReadLine());
    menu.Labels.push_back(in.ReadLine());  // the free line: a label for the author
  }
  return menu;
}

bool LoadsMenuPicture(int32_t gameState) {
  return gameState == StateMenu || gameState == StatePlaceMenu || gameState == StateSubMenu ||
         gameState == StateDiceGame;
}

// A place's background at night: a story may paint "images/NAME.Night.jpg" beside
// "images/NAME.jpg", shown from 20:00 to 6:00 while the place (or its dice table) is
// on screen. Without it the place looks the same at every hour.
static std::string MenuPicturePath(const TForm1& f, const std::string& Target) {
  const std::string day = f.DataPath("images/" + Target + ".jpg");
  if ((f.GameState != StatePlaceMenu && f.GameState != StateDiceGame) || !IsNight(f.GameTime)) return day;
  const std::string night = f.DataPath("images/" + Target + ".Night.jpg");
  return StoryFileExists(night) ? night : day;
}

void TForm1::LoadMenu(const std::string& Target) {
  // All or nothing: the picture and the whole button file are read first, and the
  // screen and its buttons change only when both succeeded.
  CheckDataName(Target, "menu", DataPath("txts/" + Target + ".txt"));
  Picture picture;
  bool withPicture = LoadsMenuPicture(GameState);
  if (withPicture) picture = Picture::FromFile(MenuPicturePath(*this, Target), false);
  LineReader in(DataPath("txts/" + Target + ".txt"));
  MenuButtons menu = ReadMenuButtons(in);
  if (Author.Enabled) {
    Author.MenuReadPath = in.Path();
    Author.MenuReadLines = in.Lines();
  }

  if (withPicture) Img = std::move(picture);
  CurrentMenu = Target;
  BCoor = std::move(menu.BCoor);
  BTarg = std::move(menu.BTarg);
  BLabel = std::move(menu.Labels);
  BAct = 0;
  HoverAtRestingPointer();
  Redraw();
}
