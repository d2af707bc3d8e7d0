#pragma once
// Town layers: pictures drawn over the town picture while their requirement holds, so
// the town shows what the story and the management did (a bridge once built, more
// houses as folk arrive, lit windows at night). The list "txts/TownLayers.txt" holds
// pairs of lines: a requirement and a picture name, the picture being
// "images/" + name + ".png". Without the list the town is the town picture alone.

#include "dialogue/Requirement.h"
#include "platform/Picture.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

struct TGameState;

struct TownLayer {
  std::string Requirement;
  std::string Name;
  int Line = 0;  // the requirement's line in the list
  Picture Img;
};

// Layer requirements always see the clock's flag "@night" (dialogue/Requirement.h)
// as a story flag from 20:00 to 6:00, so windows can light up at night.

// The layers read from the list, and what the list file looked like when it was read.
// Reading is done again only when the file's size or modification time changes.
class TownLayerSet {
public:
  // Reads the list again when it changed since the last call (or appeared, or went
  // away). Every layer that can be used is kept; the first problem is thrown as a
  // GameError naming the list's file and line, once per change of the file.
  void Refresh(const std::string& listPath, const std::string& imagesFolder);
  const std::vector<TownLayer>& Layers() const { return layers_; }

private:
  struct Stamp {
    std::filesystem::file_time_type written;
    uintmax_t size = 0;
    bool operator==(const Stamp&) const = default;
  };
  std::optional<Stamp> stamp_;  // empty: no list file (or none read yet)
  bool read_ = false;
  std::vector<TownLayer> layers_;
};

// Whether the layer's requirement holds in the game as it stands; `clockConditions`
// is the story's switch that lets requirements test the hour and the day too.
bool LayerShown(const TownLayer& layer, const TGameState& game, bool clockConditions = false, bool alternatives = false);
