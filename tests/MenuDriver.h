#pragma once
// Playing the real game through its menus on a Desktop: waiting for a menu's picture,
// clicking a menu file's buttons, and answering the openings until the town, saving
// in slot 1. The pictures and button files are read from the story's folder `data`.
#include "Desktop.h"

#include <SDL.h>
#include <filesystem>
#include <string>
#include <utility>

constexpr int kDriverScreenW = 1280, kDriverScreenH = 720;

class MenuDriver {
public:
  MenuDriver(Desktop& desk, std::filesystem::path data) : desk_(desk), data_(std::move(data)) {}
  // Waits (up to `seconds`) until the screen shows the menu's background.
  bool WaitForMenu(const std::string& menu, int seconds = 10, double share = 0.9);
  // A menu button's centre from the story's button file, in screen pixels.
  std::pair<int, int> ButtonCentre(const std::string& menu, const std::string& target);
  // Waits for the Stories screen (a game with more than its own story) and clicks the
  // story in `row` (from 0); false when the screen never came.
  bool ChooseStory(int row);
  // Moves the pointer off and onto the spot, then clicks.
  void ClickAt(std::pair<int, int> at);
  // From the main menu: New Game, the openings answered until the town shows, then
  // the town's pause menu; false (with a failure added) when either never came.
  bool PlayToPauseMenu(const std::string& window);
  // From the pause menu: the save menu and Save1.
  bool SaveInSlot1();

private:
  SDL_Surface* Background(const std::string& menu) const;
  SDL_Surface* Picture(const std::string& file) const;
  bool ShowsTown(SDL_Surface* shot) const;
  std::pair<int, int> SpotOffTheTownButtons();
  Desktop& desk_;
  std::filesystem::path data_;
  SDL_Surface* town_ = nullptr;  // the town's picture while the openings are played
};
