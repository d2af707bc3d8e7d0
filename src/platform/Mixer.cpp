/*
 * Plays music through SDL_mixer, or records the same calls as lines of text for tests. In the real
 * mixer, two flags remember that the audio subsystem and the device are up, so repeated starts do
 * nothing and the destructor undoes just what succeeded. Loading takes one of two routes, from
 * bytes inside a story file or from a file on disk, and both report failure as a null handle with
 * the reason left for Error().
 */
#include "platform/Mixer.h"

#include "platform/GameError.h"
#include "platform/Host.h"

#include "platform/StoryFolder.h"
#include "platform/SystemFiles.h"
#include "platform/TextFile.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <algorithm>
#include <filesystem>

// The device closes in this body, before the members go, so the decoder has stopped by the time
// the bytes in packed_ are released.
SdlMixer::~SdlMixer() {
  if (open_) {
    Mix_HaltMusic();
    Mix_CloseAudio();
  }
  if (started_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

int SdlMixer::Init(uint32_t flags) {
  if (started_) return 0;  // SDL counts every start; one is enough
  int result = SDL_InitSubSystem(flags);
  // A failed start leaves the flag false, so a later call tries again.
  started_ = result == 0;
  return result;
}

int SdlMixer::OpenAudio(int frequency, uint16_t format, int channels, int chunksize) {
  if (open_) return 0;  // the device stays open once it has opened
  PrepareAudioOutput(frequency);
  int result = Mix_OpenAudio(frequency, format, channels, chunksize);
  open_ = result == 0;
  return result;
}

MusicHandle SdlMixer::LoadMUS(const std::string& path) {
  if (std::string inside; InStoryArchive(path, inside)) {
    // A page's story file may leave its music out, to be fetched when first played.
    FetchOnFirstUse(path);
    auto bytes = std::make_unique<std::string>();
    try {
      *bytes = ReadFromStoryArchive(inside, path, kMusicLimit);
    } catch (const GameError& e) {
      // Callers expect a null handle, not an exception. The "%s" keeps a percent sign in the
      // message from being read as a format.
      Mix_SetError("%s", e.what());
      return nullptr;
    }
    Mix_Music* music = Mix_LoadMUS_RW(SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size())), 1);
    // The stream only points at the bytes, so they must live as long as the track; if loading
    // failed they are dropped here.
    if (music) packed_[music] = std::move(bytes);
    return music;
  }
  FetchOnFirstUse(path);
  // The decoder opens the file itself: a pipe would keep it waiting for a writer.
  std::error_code ec;
  // A missing file passes this check, and Mix_LoadMUS then reports it.
  auto status = std::filesystem::status(PathFromUtf8(path), ec);
  if (NameReservedBySystem(path) ||
      (!ec && std::filesystem::exists(status) && !std::filesystem::is_regular_file(status))) {
    Mix_SetError("not a regular file");
    return nullptr;
  }
  return Mix_LoadMUS(path.c_str());
}

void SdlMixer::FreeMusic(MusicHandle music) {
  if (music) Mix_FreeMusic(static_cast<Mix_Music*>(music));
  // Erased only after the track is freed, since its decoder reads these bytes.
  packed_.erase(music);
}

int SdlMixer::VolumeMusic(int volume) { return Mix_VolumeMusic(volume); }

int SdlMixer::FadeInMusic(MusicHandle music, int loops, int ms) {
  return Mix_FadeInMusic(static_cast<Mix_Music*>(music), loops, ms);
}

int SdlMixer::FadeOutMusic(int ms) { return Mix_FadeOutMusic(ms); }
void SdlMixer::HaltMusic() { Mix_HaltMusic(); }
bool SdlMixer::FadingOut() { return open_ && Mix_FadingMusic() == MIX_FADING_OUT && Mix_PlayingMusic(); }
std::string SdlMixer::Error() { return Mix_GetError(); }

int RecordingMixer::Init(uint32_t flags) {
  Calls.push_back("Init " + std::to_string(flags));
  return 0;
}

int RecordingMixer::OpenAudio(int frequency, uint16_t format, int channels, int chunksize) {
  Calls.push_back("OpenAudio " + std::to_string(frequency) + " " + std::to_string(format) + " " +
                  std::to_string(channels) + " " + std::to_string(chunksize));
  return OpenAudioResult;
}

MusicHandle RecordingMixer::LoadMUS(const std::string& path) {
  Calls.push_back("LoadMUS " + path);
  if (std::find(Unloadable.begin(), Unloadable.end(), path) != Unloadable.end()) return nullptr;
  loaded_.push_back(path);
  // Counted after the push, so the first track gets handle 1 and no loaded track looks like null.
  return reinterpret_cast<MusicHandle>(static_cast<uintptr_t>(loaded_.size()));
}

std::string RecordingMixer::NameOf(MusicHandle music) const {
  auto k = reinterpret_cast<uintptr_t>(music);
  return (k >= 1 && k <= loaded_.size()) ? loaded_[k - 1] : std::string("(none)");
}

void RecordingMixer::FreeMusic(MusicHandle music) {
  Calls.push_back("FreeMusic " + NameOf(music) + (Fading ? " WAITS" : ""));
}

int RecordingMixer::VolumeMusic(int volume) {
  Calls.push_back("VolumeMusic " + std::to_string(volume));
  return 0;
}

int RecordingMixer::FadeInMusic(MusicHandle music, int loops, int ms) {
  // The mark is taken before Fading is cleared below.
  Calls.push_back("FadeInMusic " + NameOf(music) + " " + std::to_string(loops) + " " +
                  std::to_string(ms) + (Fading ? " WAITS" : ""));
  if (!music) return -1;
  Fading = false;  // the wait has let the fade-out end
  return 0;
}

int RecordingMixer::FadeOutMusic(int ms) {
  Calls.push_back("FadeOutMusic " + std::to_string(ms));
  Fading = true;
  return 1;
}

void RecordingMixer::HaltMusic() {
  Calls.push_back("HaltMusic");
  Fading = false;
}

std::vector<std::string> RecordingMixer::Find(const std::string& prefix) const {
  std::vector<std::string> hits;
  // Matches at position 0 only: "FadeOutMusic 2" also finds "FadeOutMusic 2000".
  for (const std::string& call : Calls)
    if (call.rfind(prefix, 0) == 0) hits.push_back(call);
  return hits;
}
