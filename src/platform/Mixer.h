#pragma once
// The music calls the soundtrack player makes, behind a seam: the real one is
// SDL2_mixer, tests record the calls. The arguments are those of the Mix_* calls.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

using MusicHandle = void*;

class Mixer {
public:
  virtual ~Mixer() = default;
  virtual int Init(uint32_t flags) = 0;  // SDL_Init
  virtual int OpenAudio(int frequency, uint16_t format, int channels, int chunksize) = 0;
  virtual MusicHandle LoadMUS(const std::string& path) = 0;  // null when it fails
  virtual void FreeMusic(MusicHandle music) = 0;
  virtual int VolumeMusic(int volume) = 0;
  virtual int FadeInMusic(MusicHandle music, int loops, int ms) = 0;
  virtual int FadeOutMusic(int ms) = 0;
  virtual void HaltMusic() = 0;
  virtual bool FadingOut() = 0;  // a track is still fading out
  virtual std::string Error() = 0;
};

// The real mixer, on SDL2_mixer. The audio subsystem is started and the device opened
// once; later calls only report that they are ready. The device closes with the mixer.
class SdlMixer : public Mixer {
public:
  SdlMixer() = default;
  SdlMixer(const SdlMixer&) = delete;
  SdlMixer& operator=(const SdlMixer&) = delete;
  ~SdlMixer() override;
  int Init(uint32_t flags) override;
  int OpenAudio(int frequency, uint16_t format, int channels, int chunksize) override;
  MusicHandle LoadMUS(const std::string& path) override;
  void FreeMusic(MusicHandle music) override;
  int VolumeMusic(int volume) override;
  int FadeInMusic(MusicHandle music, int loops, int ms) override;
  int FadeOutMusic(int ms) override;
  void HaltMusic() override;
  bool FadingOut() override;
  std::string Error() override;

private:
  bool started_ = false;
  bool open_ = false;
  // The bytes of each track read from a story file: the decoder reads them as it plays.
  std::map<MusicHandle, std::unique_ptr<std::string>> packed_;
};

// Keeps every call as a line of text ("FadeInMusic soundtrack/a.ogg 0 5000") and
// answers as a working mixer would; OpenAudioResult and failing loads can be set.
// Like SDL_mixer, a fade-out lasts until HaltMusic (or a test clears Fading, as time
// would); a fade-in or a free made while a track fades out is marked " WAITS", because
// the real library would hold the caller until the fade-out ends.
class RecordingMixer : public Mixer {
public:
  std::vector<std::string> Calls;
  int OpenAudioResult = 0;
  std::vector<std::string> Unloadable;  // paths whose load fails
  bool Fading = false;

  int Init(uint32_t flags) override;
  int OpenAudio(int frequency, uint16_t format, int channels, int chunksize) override;
  MusicHandle LoadMUS(const std::string& path) override;
  void FreeMusic(MusicHandle music) override;
  int VolumeMusic(int volume) override;
  int FadeInMusic(MusicHandle music, int loops, int ms) override;
  int FadeOutMusic(int ms) override;
  void HaltMusic() override;
  bool FadingOut() override { return Fading; }
  std::string Error() override { return "recorded failure"; }
  // The calls whose text starts with `prefix`.
  std::vector<std::string> Find(const std::string& prefix) const;

private:
  std::vector<std::string> loaded_;  // handle k is loaded_[k - 1]
  std::string NameOf(MusicHandle music) const;
};
