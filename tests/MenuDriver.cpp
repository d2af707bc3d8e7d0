#include "MenuDriver.h"

#include "menus/MenuFile.h"
#include "menus/StoriesScreen.h"
#include "render/StoriesPainter.h"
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

// Whether every pixel of a square of an ARGB surface is opaque.
bool Opaque(SDL_Surface* s, int cx, int cy, int half) {
  for (int y = std::max(0, cy - half); y < std::min(s->h, cy + half); ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch);
    for (int x = std::max(0, cx - half); x < std::min(s->w, cx + half); ++x)
      if (row[x] >> 24 < 250) return false;
  }
  return true;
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

SDL_Surface* MenuDriver::Background(const std::string& menu) const { return Picture(menu + ".jpg"); }

SDL_Surface* MenuDriver::Picture(const std::string& file) const {
  SDL_Surface* loaded = IMG_Load((data_ / "images" / file).c_str());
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

bool MenuDriver::ChooseStory(int row) {
  const uint32_t page = (uint32_t{kStoriesPage.R} << 16) | (uint32_t{kStoriesPage.G} << 8) | kStoriesPage.B;
  if (!WaitUntil([&] { return PixelNear(desk_, 4, 4, page, 8); })) return false;
  const TRect r = LayOutStories(kScreenW, kScreenH).Rows[static_cast<size_t>(row)];
  ClickAt({(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2});
  return true;
}

void MenuDriver::ClickAt(std::pair<int, int> at) {
  desk_.XDo("mousemove " + std::to_string(at.first + 3) + " " + std::to_string(at.second + 3));
  desk_.XDo("mousemove " + std::to_string(at.first) + " " + std::to_string(at.second) + " click 1");
}

// Whether the screen shows the town: its picture, drawn across the lower two thirds
// of the surface over the sky (which changes with the hour), agrees with the screen
// in most of the squares where it is opaque. No dialogue, menu or pause menu shows it.
bool MenuDriver::ShowsTown(SDL_Surface* shot) const {
  for (int surfaceH : {kSurfaceH, kScreenH}) {
    int alike = 0, opaque = 0;
    for (double fy : {0.15, 0.3, 0.45, 0.6, 0.75, 0.9})
      for (double fx : {0.1, 0.25, 0.4, 0.55, 0.7, 0.85}) {
        const int x = static_cast<int>(fx * kScreenW);
        const int y = static_cast<int>(surfaceH / 3.0 + fy * surfaceH * 2 / 3.0);
        const int px = static_cast<int>(fx * town_->w), py = static_cast<int>(fy * town_->h);
        const int half = std::max(1, 6 * town_->w / kScreenW);
        if (y + 6 >= shot->h || !Opaque(town_, px, py, half)) continue;
        ++opaque;
        alike += Near(Mean(shot, x, y, 6), Mean(town_, px, py, half), 36);
      }
    if (opaque >= 12 && alike >= 0.8 * opaque) return true;
  }
  return false;
}

// A spot of the screen that no town button covers, so that Space, which clicks what
// the resting pointer is over, clicks nothing once the town shows.
std::pair<int, int> MenuDriver::SpotOffTheTownButtons() {
  LineReader in((data_ / "txts/Town.txt").string());
  MenuButtons town = ReadMenuButtons(in);
  for (double y = 0.05; y < 0.96; y += 0.03)
    for (double x = 0.05; x < 0.96; x += 0.03) {
      bool covered = false;
      for (const CA& r : town.BCoor) covered |= r[1] <= x && x <= r[3] && r[2] <= y && y <= r[4];
      if (!covered) return {static_cast<int>(x * kScreenW), static_cast<int>(y * kSurfaceH)};
    }
  ADD_FAILURE() << "town buttons cover the whole screen";
  return {0, 0};
}

bool MenuDriver::PlayToPauseMenu(const std::string& window) {
  town_ = Picture("Town.png");
  if (!town_) {
    ADD_FAILURE() << "no town picture in " << data_;
    return false;
  }
  ClickAt(ButtonCentre("MainMenu", "NewGame"));
  const auto rest = SpotOffTheTownButtons();
  desk_.XDo("mousemove " + std::to_string(rest.first) + " " + std::to_string(rest.second));
  // Answer the openings until the town shows: Space goes on from a line nobody answers
  // (over answers it only shows how to choose) and "1" chooses the first answer,
  // wherever the layout put it. Each key waits out the next line's first moments (a
  // key that closed a line does nothing on the next one at once). No Escape on the
  // way: in a dialogue it pauses, and the pause menu over a dialogue is not the town.
  bool town = false;
  const Uint32 start = SDL_GetTicks();
  while (!town && SDL_GetTicks() - start < 180000) {
    if (SDL_Surface* shot = desk_.Screenshot()) {
      town = ShowsTown(shot);
      SDL_FreeSurface(shot);
    }
    if (town) break;
    desk_.PressKey(window, "space");
    SDL_Delay(400);
    desk_.PressKey(window, "1");
    SDL_Delay(400);
  }
  SDL_FreeSurface(town_);
  town_ = nullptr;
  if (!town) {
    ADD_FAILURE() << "the openings did not lead to the town";
    return false;
  }
  // Escape in the town opens the pause menu; a key pressed as the town was drawn may
  // be spent, so it is pressed again while the menu has not come.
  for (int press = 0; press < 5; ++press) {
    desk_.PressKey(window, "Escape");
    if (WaitForMenu("GameMenu", 8)) return true;
    if (SDL_Surface* shot = desk_.Screenshot()) {
      bool stillTown = ShowsTown(shot);
      SDL_FreeSurface(shot);
      if (!stillTown) break;
    }
  }
  ADD_FAILURE() << "Escape in the town did not open its pause menu";
  return false;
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
