/*
 * Turns a file of key=value lines into a SoundSettings and back, and carries the values to and
 * from the form. Reading goes line by line into a local object and stops with a GameError at the
 * first bad line. RestoreSoundSettings copies to the form only once the whole file has been read,
 * so a bad last line leaves none of the earlier ones applied. Both functions that take the form do
 * nothing when SettingsFile is empty, and turn a GameError into a message on the standard error.
 */
#include "music/SoundSettings.h"

#include "app/TForm1.h"
#include "platform/GameError.h"
#include "platform/SystemFiles.h"
#include "platform/TextFile.h"
#include "platform/UserFolders.h"

#include <cstdio>
#include <filesystem>

namespace {

constexpr FileLimit kSettingsLimit{64 * 1024, "a settings file"};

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

std::optional<SoundSettings> ReadSoundSettings(const std::string& path) {
  std::error_code ec;
  // With an error_code, exists does not throw: a path that cannot be examined counts as having no
  // file.
  if (!std::filesystem::exists(PathFromUtf8(path), ec)) return std::nullopt;
  LineReader in(path, kSettingsLimit);
  SoundSettings settings;
  while (!in.AtEnd()) {
    std::string line = in.ReadLine();
    ReadSetting(in, line, settings);
  }
  return settings;
}

void WriteSoundSettings(const std::string& path, const SoundSettings& settings, Durability durability) {
  MakeFolders(Utf8FromPath(PathFromUtf8(path).parent_path()));  // a failure is the write's to say
  std::vector<std::string> lines{std::string("sound=") + (settings.SoundMode ? "on" : "off"),
                                 "volume=" + std::to_string(settings.Volume)};
  static const char* const kSteps[] = {"small", "normal", "large"};
  // The default step is left out, since a file without a text line leaves a fresh SoundSettings at
  // it. The range test keeps the index inside kSteps.
  if (settings.TextStep != SoundSettings{}.TextStep && settings.TextStep >= 0 && settings.TextStep <= 2)
    lines.push_back(std::string("text=") + kSteps[settings.TextStep]);
  if (settings.PlainFace) lines.push_back("face=plain");
  WriteLinesAtomically(path, lines, durability);
}

void RestoreSoundSettings(TForm1& f) {
  if (f.SettingsFile.empty()) return;
  try {
    if (std::optional<SoundSettings> s = ReadSoundSettings(f.SettingsFile)) {
      f.SoundMode = s->SoundMode;
      f.Volume = s->Volume;
      f.TextStep = s->TextStep;
      f.PlainFace = s->PlainFace;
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
