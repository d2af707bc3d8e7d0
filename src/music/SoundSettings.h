#pragma once
// The sound switch and the volume, remembered between runs in a small text file in the
// player's config folder (platform/UserFolders.h), with the reading settings once the
// player changed them from the start (the text size and the plain face):
//
//   sound=on
//   volume=40
//   text=large
//   face=plain
//
// A missing file means the start values (music on, volume 50); so does one that cannot
// be read, which is named once on the standard error, never in a box at start. A line
// the game cannot take is named so and passed over: the other lines stand, and it is
// written back after the game's own lines (as is a note starting with "#").

#include "platform/TextFile.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class TForm1;

struct SoundSettings {
  bool SoundMode = true;
  int32_t Volume = 50;
  int32_t TextStep = 1;  // 0 small, 1 as designed, 2 large
  bool PlainFace = false;
  bool operator==(const SoundSettings&) const = default;
};

// What a settings file holds: the settings its good lines give, each line it could not
// take ("file:line: what: \"text\""), and the lines kept for the next write.
struct SettingsFile {
  SoundSettings Settings;
  std::vector<std::string> Problems;
  std::vector<std::string> Unused;
};

// The file's settings; nullopt when there is no file. Throws GameError naming the
// file when it cannot be read at all (too large, not a file).
std::optional<SettingsFile> ReadSettingsFile(const std::string& path);
// Only the settings.
std::optional<SoundSettings> ReadSoundSettings(const std::string& path);

// Writes the settings atomically (the reading ones only when not at their start; a
// temporary file renamed over the old one), making
// the player's config folder when missing; throws GameError naming the file when it
// cannot.
void WriteSoundSettings(const std::string& path, const SoundSettings& settings,
                        Durability durability = Durability::Synced);

// At start-up: takes the remembered settings from f.SettingsFile, if any.
void RestoreSoundSettings(TForm1& f);
// After the player changed the switch or the volume: remembers them in f.SettingsFile.
// A file that cannot be written is said once on the standard error; the game goes on.
void RememberSoundSettings(TForm1& f);
