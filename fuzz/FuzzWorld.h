#pragma once
// What the game-level fuzz targets run in: one small data folder per process with
// the files a target does not fuzz (menus, pictures, a portrait, an empty dialogue),
// and a fresh headless game for every input.

#include "form/TForm1.h"
#include "platform/GameError.h"

#include <cstdint>
#include <string>
#include <string_view>

class FuzzWorld {
public:
  static const FuzzWorld& Get();
  const std::string& Root() const { return root_; }
  // Writes the bytes exactly as given into a file of the data folder.
  void Write(const std::string& relative, std::string_view bytes) const;

private:
  FuzzWorld();
  std::string root_;
};

// A game over the fuzz world, with recording seams; its screen state is the town.
struct FuzzGame {
  FuzzGame();
  RecordingCanvas canvas;
  ScriptedRandom random;
  ScriptedDialogs dialogs;
  RecordingMixer mixer;
  TForm1 form;
};

// Runs one handler as the event loop does: a GameError is reported to the player and
// the game goes on from the state reached. Returns whether the handler finished.
template <class Handler>
bool Survive(Handler handler) {
  try {
    handler();
    return true;
  } catch (const GameError&) {
    return false;
  }
}

// The input cut at its first NUL byte: the text before and the bytes after it.
std::pair<std::string_view, std::string_view> CutAtNul(const uint8_t* data, size_t size);
