#include "music/SoundSettings.h"

#include "form/TForm1.h"
#include "platform/GameError.h"
#include "platform/SystemFiles.h"
#include "platform/TextFile.h"
#include "platform/UserFolders.h"

#include <cstdio>
#include <filesystem>

namespace {

constexpr FileLimit kSettingsLimit{64 * 1024, "a settings file", true};

// "sound=on" -> the switch; "volume=40" -> the volume. A blank line is allowed.
void ReadSetting(LineReader& in, const std::string& line, SoundSettings& settings) {
  if (line.empty()) return;
  const size_t eq = line.find('=');
  // Splits at the first '=', so "volume=40" gives "volume" and "40". Without one, substr takes the
  // whole line as the key and the value is empty: a bare "sound" still reaches its own error
  // message below.
  const std::string key = line.substr(0, eq), value = eq == std::string::npos ? "" : line.substr(eq + 1);
  if (key == "sound" && (value == "on" || value == "off")) {
    settings.SoundMode = value == "on";
  } else if (key == "volume") {
    std::optional<int32_t> volume = ParseInt32(value);
    if (!volume || *volume < 0 || *volume > 100) in.Fail("expected a volume from 0 to 100", line);
    settings.Volume = *volume;
  } else if (key == "sound") {
    in.Fail("expected sound=on or sound=off", line);
  } else if (key == "text") {
    // The steps 0, 1 and 2 are also the indexes into kSteps in WriteSoundSettings, so the two
    // lists must change together; -1 stands for any other word.
    const int step = value == "small" ? 0 : value == "normal" ? 1 : value == "large" ? 2 : -1;
    if (step < 0) in.Fail("expected text=small, text=normal or text=large", line);
    settings.TextStep = step;
  } else if (key == "face") {
    if (value != "story" && value != "plain") in.Fail("expected face=story or face=plain", line);
    settings.PlainFace = value == "plain";
  } else {
    in.Fail("expected sound=on|off, volume=0..100, text=small|normal|large or face=story|plain", line);
  }
}

}  // namespace

std::optional<SettingsFile> ReadSettingsFile(const std::string& path) {
  std::error_code ec;
  if (!std::filesystem::exists(PathFromUtf8(path), ec)) return std::nullopt;
  LineReader in(path, kSettingsLimit);
  SettingsFile file;
  while (!in.AtEnd()) {
    std::string line = in.ReadLine();
    if (line.rfind('#', 0) == 0) {  // a note of the player's: kept, never read
      file.Unused.push_back(line);
      continue;
    }
    try {
      ReadSetting(in, line, file.Settings);
    } catch (const GameError& e) {
      // One line the game cannot take costs that line only: the others stand, and it
      // stays in the file for whoever wrote it (a newer game, or the player).
      file.Problems.push_back(e.what());
      file.Unused.push_back(line);
    }
  }
  return file;
}

std::optional<SoundSettings> ReadSoundSettings(const std::string& path) {
  std::optional<SettingsFile> file = ReadSettingsFile(path);
  if (!file) return std::nullopt;
  return file->Settings;
}

namespace {

// The lines of the file now at `path` that the game does not use, to be written again
// after its own; none when there is no file or it cannot be read.
std::vector<std::string> UnusedLines(const std::string& path, const std::vector<std::string>& written) {
  std::optional<SettingsFile> file;
  try {
    file = ReadSettingsFile(path);
  } catch (const GameError&) {
    return {};  // a file that cannot be read at all is replaced whole
  }
  std::vector<std::string> kept;
  if (!file) return kept;
  auto key = [](const std::string& line) { return line.substr(0, line.find('=')); };
  for (const std::string& line : file->Unused) {
    bool replaced = false;  // "volume=loud" gives way to the volume written now
    for (const std::string& mine : written) replaced = replaced || key(mine) == key(line);
    if (!replaced) kept.push_back(line);
  }
  return kept;
}

}  // namespace

void WriteSoundSettings(const std::string& path, const SoundSettings& settings, Durability durability) {
  MakeFolders(Utf8FromPath(PathFromUtf8(path).parent_path()));  // a failure is the write's to say
  std::vector<std::string> lines{std::string("sound=") + (settings.SoundMode ? "on" : "off"),
                                 "volume=" + std::to_string(settings.Volume)};
  static const char* const kSteps[] = {"small", "normal", "large"};
  if (settings.TextStep != SoundSettings{}.TextStep && settings.TextStep >= 0 && settings.TextStep <= 2)
    lines.push_back(std::string("text=") + kSteps[settings.TextStep]);
  if (settings.PlainFace) lines.push_back("face=plain");
  for (std::string& line : UnusedLines(path, lines)) lines.push_back(std::move(line));
  WriteLinesAtomically(path, lines, durability);
}

void RestoreSoundSettings(TForm1& f) {
  if (f.SettingsFile.empty()) return;
  try {
    if (std::optional<SettingsFile> file = ReadSettingsFile(f.SettingsFile)) {
      const SoundSettings& s = file->Settings;
      f.SoundMode = s.SoundMode;
      f.Volume = s.Volume;
      f.TextStep = s.TextStep;
      f.PlainFace = s.PlainFace;
      for (const std::string& problem : file->Problems)
        std::fprintf(stderr, "Vellmoor: %s (the line is passed over and kept)\n", problem.c_str());
    }
  } catch (const GameError& e) {
    // The start values stand; a box before the first screen would only be in the way.
    std::fprintf(stderr, "Vellmoor: %s (the sound starts as usual)\n", e.what());
  }
}

void RememberSoundSettings(TForm1& f) {
  if (f.SettingsFile.empty()) return;
  try {
    WriteSoundSettings(f.SettingsFile, {f.SoundMode, f.Volume, f.TextStep, f.PlainFace}, f.SaveDurability);
  } catch (const GameError& e) {
    if (f.SettingsFailureReported) return;
    f.SettingsFailureReported = true;
    std::fprintf(stderr, "Vellmoor: the sound settings are not remembered: %s\n", e.what());
  }
}
