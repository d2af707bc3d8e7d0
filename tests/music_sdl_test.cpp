// The soundtrack player on the real SDL2_mixer, over SDL's dummy audio driver (no
// sound card needed), with a track of the game's own soundtrack.
#include "Fixture.h"
#include "music/Soundtrack.h"
#include "platform/TextFile.h"

#include "platform/SystemFiles.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <cstdlib>

// Runs one track of the real soundtrack through SdlMixer twice: first call by call, then through
// TForm1, whose Timer2Timer starts and fades the music as TurnSound switches it. SDL_mixer keeps
// its device, volume and fade as global state, so the tests read the results back through its own
// Mix_ functions. The fixture picks the dummy driver before either test can open a device.
static_assert(AUDIO_FORMAT == AUDIO_S16LSB);
static_assert(SDL_AUDIO_FLAG == SDL_INIT_AUDIO);

namespace {

const std::string kData = std::string(VELLMOOR_SOURCE_DIR) + "/data";

// The first track of the main playlist.
std::string FirstTrack() {
  // The playlist's first line is skipped; the second holds the track's file name without its
  // extension.
  LineReader playlist(kData + "/soundtrack/MasterFile.txt");
  playlist.ReadLine();
  return kData + "/soundtrack/" + playlist.ReadLine() + ".ogg";
}

class SdlMusic : public testing::Test {
protected:
  void SetUp() override {
    SetEnvironment("SDL_AUDIODRIVER", "dummy");  // never the machine's speakers
  }
};

}  // namespace

TEST_F(SdlMusic, OpensTheDeviceOnceAndFadesARealTrackInAndOut) {
  SdlMixer mixer;
  ASSERT_EQ(mixer.Init(SDL_AUDIO_FLAG), 0) << SDL_GetError();
  ASSERT_EQ(mixer.OpenAudio(AUDIO_FREQUENCY, AUDIO_FORMAT, AUDIO_CHANNELS, AUDIO_CHUNKSIZE), 0)
      << mixer.Error();
  // Every track start asks again; the open device is kept, not reopened.
  ASSERT_EQ(mixer.Init(SDL_AUDIO_FLAG), 0);
  ASSERT_EQ(mixer.OpenAudio(AUDIO_FREQUENCY, AUDIO_FORMAT, AUDIO_CHANNELS, AUDIO_CHUNKSIZE), 0);
  int frequency = 0, channels = 0;
  Uint16 format = 0;
  // Mix_QuerySpec returns how many times the device has been opened, so 1 proves that the second
  // OpenAudio did not add another.
  EXPECT_EQ(Mix_QuerySpec(&frequency, &format, &channels), 1) << "opened more than once";

  MusicHandle music = mixer.LoadMUS(FirstTrack());
  ASSERT_NE(music, nullptr) << FirstTrack() << ": " << mixer.Error();
  mixer.VolumeMusic(50);
  EXPECT_EQ(Mix_VolumeMusic(-1), 50);
  ASSERT_EQ(mixer.FadeInMusic(music, 0, FADE_MS), 0) << mixer.Error();
  EXPECT_TRUE(Mix_PlayingMusic());
  EXPECT_EQ(Mix_FadingMusic(), MIX_FADING_IN);
  EXPECT_FALSE(mixer.FadingOut());

  EXPECT_EQ(mixer.FadeOutMusic(FADE_MS), 1);
  EXPECT_TRUE(mixer.FadingOut());
  mixer.HaltMusic();
  EXPECT_FALSE(mixer.FadingOut());
  EXPECT_FALSE(Mix_PlayingMusic());
  mixer.FreeMusic(music);
}

TEST_F(SdlMusic, SoundSwitchedOffAndOnStartsTheNextTrackOverARunningFadeOut) {
  SdlMixer mixer;
  RecordingCanvas canvas;
  ScriptedRandom random{0, 0};
  ScriptedDialogs dialogs;
  TForm1 f({canvas, random, dialogs, mixer}, 1920, 1055, kData);
  f.Volume = 50;
  f.SoundMode = true;

  f.Timer2Timer();
  ASSERT_TRUE(f.PSound);
  ASSERT_NE(f.Music, nullptr) << mixer.Error();
  EXPECT_TRUE(Mix_PlayingMusic());

  f.TurnSound();
  f.Timer2Timer();
  EXPECT_TRUE(mixer.FadingOut());

  f.TurnSound();
  // The fade-out started above lasts FADE_MS and is still running here, so this tick has to
  // replace it with a fade-in, not wait for its end.
  f.Timer2Timer();
  EXPECT_FALSE(mixer.FadingOut());
  EXPECT_TRUE(Mix_PlayingMusic());
  EXPECT_EQ(Mix_FadingMusic(), MIX_FADING_IN);

  f.ReleaseMusic();
  EXPECT_FALSE(Mix_PlayingMusic());
}
