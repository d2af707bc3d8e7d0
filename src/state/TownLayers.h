#pragma once
// The pictures over the town as the game keeps them: each layer with its requirement,
// read from "txts/TownLayers.txt" again whenever that list changes (town/TownLayers.h
// reads the list and tells which layers show).

#include "platform/Picture.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

struct TownLayer {
  std::string Requirement;
  std::string Name;
  int Line = 0;  // the requirement's line in the list
  Picture Img;
};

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
