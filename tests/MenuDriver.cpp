#include "MenuDriver.h"

#include "menus/MenuFile.h"
#include "platform/TextFile.h"

#include <SDL_image.h>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

constexpr int kScreenW = kDriverScreenW, kScreenH = kDriverScreenH;
constexpr int kSurfaceH = kScreenH + 25;  // the picture surface is 25 pixels taller

// The mean colour of a square of a surface.
uint32_t Mean(SDL_Surface* s, int cx, int cy, int half) {
  long sum[3] = {0, 0, 0};
  int n = 0;
  for (int y = cy - half; y < cy + half; ++y)
    for (int x = cx - half; x < cx + half; ++x) {
      uint32_t p = Desktop::Pixel(s, std::clamp(x, 0, s->w - 1), std::clamp(y, 0, s->h - 1));
      for (int c = 0; c < 3; ++c) sum[c] += (p >> (8 * c)) & 0xFF;
      ++n;
    }
  return static_cast<uint32_t>(sum[0] / n | (sum[1] / n) << 8 | (sum[2] / n) << 16);
}

// Whether the screen shows a full-screen background picture: the means of a grid of
// squares agree with the picture stretched over a W × H surface. The surface is 25
// pixels taller than the window, or exactly as tall when it is letterboxed; either
// counts. `share` of the squares must agree (what the game paints over the picture
// covers some).
bool ShowsPicture(SDL_Surface* shot, SDL_Surface* picture, double share = 0.9) {
  for (int surfaceH : {kSurfaceH, kScreenH}) {
    int alike = 0, squares = 0;
    for (double fy : {0.2, 0.4, 0.6, 0.8})
      for (double fx : {0.15, 0.35, 0.5, 0.65, 0.85}) {
        int x = static_cast<int>(fx * kScreenW), y = static_cast<int>(fy * surfaceH);
        uint32_t seen = Mean(shot, x, y, 12);
        uint32_t drawn = Mean(picture, x * picture->w / kScreenW, y * picture->h / surfaceH,
                              std::max(1, 12 * picture->w / kScreenW));
        alike += Near(seen, drawn, 36);
        ++squares;
      }
    if (alike >= share * squares) return true;
  }
  return false;
}

}  // namespace

SDL_Surface* MenuDriver::Background(const std::string& menu) const {
  SDL_Surface* loaded = IMG_Load((data_ / "images" / (menu + ".jpg")).c_str());
  if (!loaded) return nullptr;
  SDL_Surface* picture = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(loaded);
  return picture;
}

bool MenuDriver::WaitForMenu(const std::string& menu, int seconds, double share) {
  SDL_Surface* picture = Background(menu);
  if (!picture) return false;
  bool shown = false;
  for (int i = 0; i < seconds * 4 && !shown; ++i) {
    if (SDL_Surface* shot = desk_.Screenshot()) {
      shown = ShowsPicture(shot, picture, share);
      SDL_FreeSurface(shot);
    }
    if (!shown) SDL_Delay(250);
  }
  SDL_FreeSurface(picture);
  return shown;
}

std::pair<int, int> MenuDriver::ButtonCentre(const std::string& menu, const std::string& target) {
  LineReader in((data_ / "txts" / (menu + ".txt")).string());
  MenuButtons buttons = ReadMenuButtons(in);
  for (size_t i = 0; i < buttons.BTarg.size(); ++i)
    if (buttons.BTarg[i] == target) {
      const CA& r = buttons.BCoor[i];
      return {static_cast<int>((r[1] + r[3]) / 2 * kScreenW), static_cast<int>((r[2] + r[4]) / 2 * kSurfaceH)};
    }
  ADD_FAILURE() << "no button " << target << " in " << menu;
  return {0, 0};
}

void MenuDriver::ClickAt(std::pair<int, int> at) {
  desk_.XDo("mousemove " + std::to_string(at.first + 3) + " " + std::to_string(at.second + 3));
  desk_.XDo("mousemove " + std::to_string(at.first) + " " + std::to_string(at.second) + " click 1");
}

// A spot inside the first answer of every dialogue line (answers start a twentieth
// of the width in, at four thirteenths of the height) that no town button covers,
// so clicking it on and on answers the openings and then does nothing in the town.
std::pair<int, int> MenuDriver::FirstAnswerOffTheTown() {
  LineReader in((data_ / "txts/Town.txt").string());
  MenuButtons town = ReadMenuButtons(in);
  const double y = 4.3 / 13;
  for (double x = 0.08; x < 0.55; x += 0.02) {
    bool covered = false;
    for (const CA& r : town.BCoor) covered |= r[1] <= x && x <= r[3] && r[2] <= y && y <= r[4];
    if (!covered) return {static_cast<int>(x * kScreenW), static_cast<int>(y * kSurfaceH)};
  }
  ADD_FAILURE() << "every spot of the first answer is covered by a town button";
  return {0, 0};
}

bool MenuDriver::PlayToPauseMenu(const std::string& window) {
  ClickAt(ButtonCentre("MainMenu", "NewGame"));
  // Answer the opening dialogues until the town shows; Escape there opens the pause
  // menu (in a dialogue it would ask whether to quit: that is answered No).
  const auto answer = FirstAnswerOffTheTown();
  bool paused = false;
  for (int round = 0; round < 4 && !paused; ++round) {
    for (int click = 0; click < 20; ++click) {
      ClickAt(answer);
      SDL_Delay(200);
    }
    desk_.PressKey(window, "Escape");
    paused = WaitForMenu("GameMenu", 3);
    if (!paused) desk_.PressKey(desk_.FindWindow("Exit").empty() ? window : "Exit", "Escape");
  }
  if (!paused) ADD_FAILURE() << "the openings did not lead to the town and its pause menu";
  return paused;
}

bool MenuDriver::SaveInSlot1() {
  ClickAt(ButtonCentre("GameMenu", "SaveMenu"));
  // The plates beside the three slots cover four of the twenty squares; the pause menu
  // it comes from agrees with the save menu's picture in only nine.
  if (!WaitForMenu("SaveMenu", 10, 0.75)) {
    ADD_FAILURE() << "no save menu";
    return false;
  }
  ClickAt(ButtonCentre("SaveMenu", "Save1"));
  return true;
}
