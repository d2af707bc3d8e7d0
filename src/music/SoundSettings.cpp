#include "music/SoundSettings.h"

#include "app/TForm1.h"
#include "platform/GameError.h"
#include "platform/SystemFiles.h"
#include "platform/TextFile.h"

#include <cstdio>
#include <filesystem>

namespace {

constexpr FileLimit kSettingsLimit{64 * 1024, "a settings file"};

// "sound=on" -> the switch; "volume=40" -> the volume. A blank line is allowed.
void ReadSetting(LineReader& in, const std::string& line, SoundSettings& settings) {
  if (line.empty()) return;
  const size_t eq = line.find('=');
  const std::string key = line.substr(0, eq), value = eq == std::string::npos ? "" : line.substr(eq + 1);
  if (key == "sound" && (value == "on" || value == "off")) {
    settings.SoundMode = value == "on";
  } else if (key == "volume") {
    std::optional<int32_t> volume = ParseInt32(value);
    if (!volume || *volume < 0 || *volume > 100) in.Fail("expected a volume from 0 to 100", line);
    settings.Volume = *volume;
  } else if (key == "sound") {
    in.Fail("expected sound=on or sound=off", line);
  } else {
    in.Fail("expected sound=on|off or volume=0..100", line);
  }
}

}  // namespace

std::optional<SoundSettings> ReadSoundSettings(const std::string& path) {
  std::error_code ec;
  if (!std::filesystem::exists(PathFromUtf8(path), ec)) return std::nullopt;
  LineReader in(path, kSettingsLimit);
  SoundSettings settings;
  while (!in.AtEnd()) {
    std::string line = in.ReadLine();
    ReadSetting(in, line, settings);
  }
  return settings;
}

void WriteSoundSettings(const std::string& path, const SoundSettings& settings) {
  WriteLinesAtomically(path, {std::string("sound=") + (settings.SoundMode ? "on" : "off"),
                              "volume=" + std::to_string(settings.Volume)});
}

void RestoreSoundSettings(TForm1& f) {
  if (f.SettingsFile.empty()) return;
  try {
    if (std::optional<SoundSettings> s = ReadSoundSettings(f.SettingsFile)) {
      f.SoundMode = s->SoundMode;
      f.Volume = s->Volume;
    }
  } catch (const GameError& e) {
    // The start values stand; a box before the first screen would only be in the way.
    std::fprintf(stderr, "Vellmoor: %s (the sound starts as usual)\n", e.what());
  }
}

void RememberSoundSettings(TForm1& f) {
  if (f.SettingsFile.empty()) return;
  try {
    WriteSoundSettings(f.SettingsFile, {f.SoundMode, f.Volume});
  } catch (const GameError& e) {
    if (f.SettingsFailureReported) return;
    f.SettingsFailureReported = true;
    std::fprintf(stderr, "Vellmoor: the sound settings are not remembered: %s\n", e.what());
  }
}
