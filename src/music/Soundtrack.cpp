// The soundtrack player: the music timer picks a random track from the playlist,
// fades it in, fades it out 5 s before its listed end and starts the next one 8 s
// after that. The sound switch and the volume buttons steer it from the menus.
//
// The event thread must never wait on the mixer: SDL_mixer holds a fade-in (and the
// freeing of the playing music) until an earlier fade-out has ended, which would
// freeze the game for up to 5 s when the sound is switched off and on again quickly.
// A track still fading out is therefore halted before anything else is done.
#include "music/Soundtrack.h"

#include "form/TForm1.h"
#include "music/Playlist.h"
#include "music/SoundSettings.h"
#include "platform/GameError.h"
#include "platform/StoryFolder.h"
#include "platform/TextFile.h"

#include <algorithm>
#include <climits>
#include <cstdio>

int FadeOutDelayMs(int32_t lengthSeconds) {
  int64_t ms = (static_cast<int64_t>(lengthSeconds) - 5) * 1000;
  return static_cast<int>(std::clamp<int64_t>(ms, SHORTEST_PLAY_MS, INT_MAX));
}

namespace {

// The track drawn from a playlist, with where its length line was, so a bad length can
// be reported after the track has started.
struct TrackPick {
  std::string name;
  std::string lengthText;
  std::string playlist;
  int lengthLine = 0;
};

// A count line n, a draw k = Random(n); the k-th pair of lines (name, length) after
// the count is the track. Only the chosen track's length is converted, later.
TrackPick PickTrack(const std::string& playlistPath, RandomSource& random) {
  LineReader playlist(playlistPath);
  int32_t count = playlist.ReadInt("expected the number of tracks");
  TrackRecord track = TrackAt(playlist.Lines(), random.Random(count));
  return {track.name, track.length, playlistPath, track.lengthLine};
}

int32_t LengthOf(const TrackPick& pick) {
  auto length = ParseInt32(pick.lengthText);
  if (!length)
    FailAt(pick.playlist, pick.lengthLine, "expected the track's length in whole seconds",
           pick.lengthText);
  return *length;
}

}  // namespace

void TForm1::Timer2Timer() {
  // One case per tick, chosen by the switch and the track as they are now; a tick that
  // fades a track out does not also start one.
  if (PSound) {
    FadeOutTrack();  // its time is up, or the sound was switched off
  } else if (SoundMode) {
    StartTrack();
  } else {
    ReleaseFadedMusic();  // silent: nothing to play, only the last track to let go
  }
}

void TForm1::FadeOutTrack() {
  Svc.mixer.FadeOutMusic(FADE_MS);
  PSound = false;
  Timer2.SetInterval(TRACK_GAP_MS);
}

void TForm1::StartTrack() {
  if (!OpenAudioDevice()) return;
  std::string playlist = GameState == StateCredits ? "soundtrack/CreditsFile.txt"
                                                   : "soundtrack/MasterFile.txt";
  TrackPick pick;
  try {
    pick = PickTrack(DataPath(playlist), Svc.random);
    CheckDataName(pick.name, "track");
  } catch (const GameError&) {
    // A broken playlist is said once, not at every tick that tries it again; it is
    // said again only after it has been read fine in between.
    if (PlaylistReportShown) return;
    PlaylistReportShown = true;
    throw;
  }
  PlaylistReportShown = false;
  ReleaseMusic();
  Music = LoadTrack(DataPath("soundtrack/" + pick.name + ".ogg"));
  Svc.mixer.VolumeMusic(Volume);
  // A track that did not load keeps its place in the schedule as a silence.
  if (Music) Svc.mixer.FadeInMusic(Music, 0, FADE_MS);
  PSound = true;
  // A bad length stops here: the track plays on and the next tick fades it out.
  Timer2.SetInterval(FadeOutDelayMs(LengthOf(pick)));
}

bool TForm1::OpenAudioDevice() {
  Svc.mixer.Init(SDL_AUDIO_FLAG);
  if (Svc.mixer.OpenAudio(AUDIO_FREQUENCY, AUDIO_FORMAT, AUDIO_CHANNELS, AUDIO_CHUNKSIZE) == 0)
    return true;
  // No sound card is no reason to stop the game: it goes on silent and tries again
  // when the next track would start, one track gap from now.
  if (!AudioFailureReported) {
    std::fprintf(stderr, "Vellmoor: the audio device could not be opened (%s); the game goes on without music\n",
                 Svc.mixer.Error().c_str());
    AudioFailureReported = true;
  }
  Timer2.SetInterval(TRACK_GAP_MS);
  return false;
}

MusicHandle TForm1::LoadTrack(const std::string& path) {
  if (LinksOutsideStory(path)) {
    if (TracksReported.insert(path).second)
      std::fprintf(stderr, "Vellmoor: %s: links outside the story folder; it stays silent\n", path.c_str());
    return nullptr;
  }
  MusicHandle music = Svc.mixer.LoadMUS(path);
  if (!music && TracksReported.insert(path).second)
    std::fprintf(stderr, "Vellmoor: the music file \"%s\" could not be loaded (%s); it stays silent\n",
                 path.c_str(), Svc.mixer.Error().c_str());
  return music;
}

void TForm1::ReleaseMusic() {
  if (Svc.mixer.FadingOut()) Svc.mixer.HaltMusic();
  if (Music) Svc.mixer.FreeMusic(Music);
  Music = nullptr;
}

void TForm1::ReleaseFadedMusic() {
  if (Music && !Svc.mixer.FadingOut()) ReleaseMusic();
}

void TForm1::VolumeChange(int32_t N) {
  Volume = std::clamp<int64_t>(static_cast<int64_t>(Volume) + N, 0, MAX_VOLUME);
  // Heard at once while a track plays; otherwise the next track starts at it.
  if (PSound) Svc.mixer.VolumeMusic(Volume);
  RememberSoundSettings(*this);
}

void TForm1::TurnSound() {
  SoundMode = !SoundMode;
  Timer2.SetInterval(SWITCH_DELAY_MS);  // the next tick fades out or starts a track
  RememberSoundSettings(*this);
}
