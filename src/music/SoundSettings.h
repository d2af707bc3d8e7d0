#pragma once
// The sound switch and the volume, remembered between runs in a small text file in the
// player's config folder (platform/UserFolders.h):
//
//   sound=on
//   volume=40
//
// A missing file means the start values (music on, volume 50); so does a broken one,
// which is named once on the standard error, never in a box at start.

#include "platform/TextFile.h"

#include <cstdint>
#include <optional>
#include <string>

class TForm1;

struct SoundSettings {
  bool SoundMode = true;
  int32_t Volume = 50;
  bool operator==(const SoundSettings&) const = default;
};

// The file's settings; nullopt when there is no file. Throws GameError naming the
// file, the line and what was wrong when it cannot be read or a line is not one of the
// two settings with a value the game takes (a volume from 0 to 100).
std::optional<SoundSettings> ReadSoundSettings(const std::string& path);

// Writes both settings atomically (a temporary file renamed over the old one), making
// the player's config folder when missing; throws GameError naming the file when it
// cannot.
void WriteSoundSettings(const std::string& path, const SoundSettings& settings,
                        Durability durability = Durability::Synced);

// At start-up: takes the remembered settings from f.SettingsFile, if any.
void RestoreSoundSettings(TForm1& f);
// After the player changed the switch or the volume: remembers them in f.SettingsFile.
// A file that cannot be written is said once on the standard error; the game goes on.
void RememberSoundSettings(TForm1& f);
