// The soundtrack player on a recording mixer: which calls each music tick makes, the
// intervals it leaves on the music timer, the volume and the sound switch.
#include "Fixture.h"
#include "music/Soundtrack.h"
#include "platform/GameError.h"

#include <climits>
#include <filesystem>
#include <utility>

namespace {

using Calls = std::vector<std::string>;
using Playlist = std::vector<std::pair<std::string, std::string>>;  // name, length line

// A started game over a fixture folder whose main playlist holds "town" (20 s) and
// "moor" (30 s); nothing has ticked yet.
struct MusicRig {
  // The folder is declared first because the game is built from its path, and it is destroyed
  // last. The two references below are shortcuts into the game.
  TempDir dir;
  HeadlessGame game{dir.Path()};
  TForm1& f = game.form;
  RecordingMixer& mixer = game.mixer;

  // The playlist may be written after FormCreate because it is read when a tick starts a track.
  // For the same reason a test can replace it at any time before a tick.
  MusicRig() {
    WriteMinimalMenus(dir);
    f.FormCreate();
    WritePlaylist("soundtrack/MasterFile.txt", {{"town", "20"}, {"moor", "30"}});
  }

  // The first line is the number of tracks, then a name line and a length line follow for each.
  // The default list makes five lines: 2, town, 20, moor, 30.
  void WritePlaylist(const std::string& file, const Playlist& tracks) const {
    Calls lines{std::to_string(tracks.size())};
    for (const auto& [name, length] : tracks) lines.insert(lines.end(), {name, length});
    dir.Write(file, lines);
  }

  std::string Track(const std::string& name) const { return dir.Path() + "/soundtrack/" + name + ".ogg"; }

  // The mixer calls one tick of the music timer makes.
  Calls Tick() {
    // The recorder keeps all calls since the start, so the calls of one tick are those added after
    // this count.
    size_t before = mixer.Calls.size();
    f.Timer2Timer();
    return Calls(mixer.Calls.begin() + static_cast<std::ptrdiff_t>(before), mixer.Calls.end());
  }

  // What starting a track makes the mixer do, after `release` (freeing the last track).
  Calls Start(const std::string& name, int volume = 50, const Calls& release = {}) const {
    // The order is part of the check: the audio is opened at each start, the old track is freed
    // before the new one is loaded, and the volume is set before the fade-in begins.
    Calls calls{"Init 16", "OpenAudio 22050 32784 2 4096"};
    calls.insert(calls.end(), release.begin(), release.end());
    calls.insert(calls.end(), {"LoadMUS " + Track(name), "VolumeMusic " + std::to_string(volume),
                               "FadeInMusic " + Track(name) + " 0 5000"});
    return calls;
  }
  Calls Freeing(const std::string& name) const { return {"FreeMusic " + Track(name)}; }

  // The 5 s of a fade-out have gone by.
  void FadeEnds() { mixer.Fading = false; }
};

int Count(const std::string& text, const std::string& part) {
  int n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

}  // namespace

TEST(SoundtrackPlayer, TrackFadesOutFiveSecondsBeforeItsEndAndTheNextStartsEightSecondsLater) {
  MusicRig r;
  // The drawn numbers are places in the playlist counted from 0, so 1 gives moor and 0 gives town.
  r.game.random = ScriptedRandom{1, 0};
  EXPECT_EQ(r.f.Timer2.Interval(), 1000);  // the first track comes one second after start-up

  EXPECT_EQ(r.Tick(), r.Start("moor"));
  EXPECT_TRUE(r.f.PSound);
  // The 30 s of moor less the 5 s of its fade-out. The 8000 further down is that fade-out plus 3 s
  // of silence.
  EXPECT_EQ(r.f.Timer2.Interval(), 25000);

  EXPECT_EQ(r.Tick(), Calls{"FadeOutMusic 5000"});
  EXPECT_FALSE(r.f.PSound);
  EXPECT_EQ(r.f.Timer2.Interval(), 8000);

  r.FadeEnds();
  EXPECT_EQ(r.Tick(), r.Start("town", 50, r.Freeing("moor")));
  EXPECT_EQ(r.f.Timer2.Interval(), 15000);
  // One draw for each track started, none for the tick that fades out.
  EXPECT_EQ(r.game.random.Drawn(), 2);
}

TEST(SoundtrackPlayer, EachTickRunsTheOneCaseChosenBySwitchAndTrack) {
  struct Case {
    bool soundOn;
    bool trackPlaying;
    bool startsTrack;
    Calls calls;  // when it starts no track
    int interval;
  } cases[] = {
      {true, true, false, {"FadeOutMusic 5000"}, 8000},
      {true, false, true, {}, 15000},
      {false, true, false, {"FadeOutMusic 5000"}, 8000},
      {false, false, false, {}, 1000},
  };
  for (const Case& c : cases) {
    MusicRig r;
    // With a single track the result does not depend on the random number.
    r.WritePlaylist("soundtrack/MasterFile.txt", {{"town", "20"}});
    // The playing state comes from a real tick and not from setting PSound, so there is a track to
    // fade out.
    if (c.trackPlaying) r.Tick();
    r.f.SoundMode = c.soundOn;
    r.f.Timer2.SetInterval(1000);

    Calls calls = r.Tick();

    SCOPED_TRACE(testing::Message() << "sound " << c.soundOn << ", playing " << c.trackPlaying);
    EXPECT_EQ(calls, c.startsTrack ? r.Start("town") : c.calls);
    // PSound ends true only where a track starts. A tick with a track playing ends it even when
    // the sound is on.
    EXPECT_EQ(r.f.PSound, c.startsTrack);
    EXPECT_EQ(r.f.Timer2.Interval(), c.interval);
  }
}

TEST(SoundtrackPlayer, SwitchingOffFadesOutAndSwitchingOnStartsAtOnceWithoutWaitingForTheFade) {
  MusicRig r;
  r.game.random = ScriptedRandom{0, 1};
  r.Tick();

  r.f.TurnSound();
  EXPECT_FALSE(r.f.SoundMode);
  // A short wait instead of the rest of the track, so the switch is heard almost at once.
  EXPECT_EQ(r.f.Timer2.Interval(), 10);
  EXPECT_EQ(r.Tick(), Calls{"FadeOutMusic 5000"});
  EXPECT_EQ(r.f.Timer2.Interval(), 8000);

  // Back on while the old track is still fading out: no 8 s gap, and the fade-out is
  // cut short so neither the free nor the fade-in holds the game up.
  r.f.TurnSound();
  EXPECT_TRUE(r.f.SoundMode);
  EXPECT_EQ(r.f.Timer2.Interval(), 10);
  // FadeEnds is not called here, so the mixer still reports a fade. That is why the halt comes
  // before the free.
  Calls halt{"HaltMusic"};
  halt.push_back(r.Freeing("town")[0]);
  EXPECT_EQ(r.Tick(), r.Start("moor", 50, halt));
  EXPECT_TRUE(r.f.PSound);
  EXPECT_EQ(r.f.Timer2.Interval(), 25000);
}

TEST(SoundtrackPlayer, SilentTicksFreeTheLastTrackOnceItsFadeOutHasEnded) {
  MusicRig r;
  r.WritePlaylist("soundtrack/MasterFile.txt", {{"town", "20"}});
  r.Tick();
  r.f.TurnSound();
  r.Tick();  // fades out

  // Freeing a track in the middle of its fade-out would make the game wait, so the silent tick
  // leaves it alone and a later one does it.
  EXPECT_EQ(r.Tick(), Calls{}) << "the fade-out is still running";
  r.FadeEnds();
  EXPECT_EQ(r.Tick(), r.Freeing("town"));
  // The null pointer marks that nothing is left to free. It keeps the next ticks from freeing the
  // track twice.
  EXPECT_EQ(r.f.Music, nullptr);
  EXPECT_EQ(r.Tick(), Calls{}) << "freed once only";

  r.f.TurnSound();
  EXPECT_EQ(r.Tick(), r.Start("town"));  // nothing left to free
}

TEST(SoundtrackPlayer, VolumeIsClampedAndHeardAtOnceOnlyWhileATrackPlays) {
  MusicRig r;
  r.WritePlaylist("soundtrack/MasterFile.txt", {{"town", "20"}});
  r.Tick();

  // The volume stays within 0 and 100: 100 and 10 more is 100, 0 and 10 less is 0. The steps end
  // at 10, from where the change of 30 below gives 40.
  struct Step {
    int change;
    int volume;
  } steps[] = {{10, 60}, {10, 70},  {10, 80},   {10, 90},  {10, 100}, {10, 100},
               {-10, 90}, {-50, 40}, {-40, 0}, {-10, 0},  {10, 10}};
  for (const Step& s : steps) {
    r.mixer.Calls.clear();
    r.f.VolumeChange(s.change);
    EXPECT_EQ(r.f.Volume, s.volume);
    // The mixer is told even when the limit leaves the volume as it was.
    EXPECT_EQ(r.mixer.Calls, Calls{"VolumeMusic " + std::to_string(s.volume)});
  }

  r.Tick();  // fades out; during the gap the change waits for the next track
  r.mixer.Calls.clear();
  r.f.VolumeChange(30);
  EXPECT_EQ(r.f.Volume, 40);
  EXPECT_EQ(r.mixer.Calls, Calls{});
  r.FadeEnds();
  EXPECT_EQ(r.Tick(), r.Start("town", 40, r.Freeing("town")));
}

TEST(SoundtrackPlayer, OptionButtonsReachTheVolumeAndTheSwitch) {
  MusicRig r;
  r.dir.Write("txts/Options.txt", Join({Button(0.1, 0.1, 0.3, 0.2, "Volume+"),
                                        Button(0.1, 0.3, 0.3, 0.4, "Volume-"),
                                        Button(0.1, 0.5, 0.3, 0.6, "TurnSound")}));
  r.f.LoadMenu("Options");
  // W / 5 is 0.2 of the width, the middle of all three buttons, so y alone picks one. The clicks
  // take the volume from 50 to 60 and then twice down to 40.
  auto click = [&](double y) {
    r.f.Image1MouseMove(r.f.W / 5, static_cast<int>(y * r.f.H));
    r.f.Image1MouseDown(r.f.W / 5, static_cast<int>(y * r.f.H));
  };

  click(0.15);
  EXPECT_EQ(r.f.Volume, 60);
  click(0.35);
  click(0.35);
  EXPECT_EQ(r.f.Volume, 40);
  click(0.55);
  EXPECT_FALSE(r.f.SoundMode);
  EXPECT_EQ(r.f.Timer2.Interval(), 10);
}

TEST(SoundtrackPlayer, CreditsTakeTheirTracksFromTheCreditsPlaylist) {
  MusicRig r;
  r.WritePlaylist("soundtrack/MasterFile.txt", {{"town", "20"}});
  r.WritePlaylist("soundtrack/CreditsFile.txt", {{"finale", "40"}});
  r.Tick();

  // The roll begins while a track plays and hurries the music timer.
  r.f.GameState = StateCredits;
  r.f.Timer2.SetInterval(1);
  // The playlist is chosen when a track starts, so the town track has to fade out before a credits
  // track can follow.
  EXPECT_EQ(r.Tick(), Calls{"FadeOutMusic 5000"});
  r.FadeEnds();
  EXPECT_EQ(r.Tick(), r.Start("finale", 50, r.Freeing("town")));
  EXPECT_EQ(r.f.Timer2.Interval(), 35000);

  // Back in the town the credits track plays out and the main playlist returns.
  r.f.GameState = StateTown;
  EXPECT_EQ(r.Tick(), Calls{"FadeOutMusic 5000"});
  r.FadeEnds();
  EXPECT_EQ(r.Tick(), r.Start("town", 50, r.Freeing("finale")));
}

// The roll cues the music timer at 1 ms; with the music off nothing takes the cue up,
// and the timer must not go on firing every millisecond once the town is back.
TEST(SoundtrackPlayer, TheMusicTimersIntervalComesBackWhenTheCreditsEnd) {
  for (bool music : {false, true}) {
    SCOPED_TRACE(music ? "music on" : "music off");
    MusicRig r;
    r.WritePlaylist("soundtrack/CreditsFile.txt", {{"finale", "40"}});
    r.dir.Write("txts/Credits.txt", {"Made by us"});
    r.dir.Picture("images/Town.jpg", 1, 2, 3);
    r.dir.Write("txts/Town.txt", Button(0.1, 0.1, 0.2, 0.2, "GameMenu"));
    r.f.SoundMode = music;
    // No track in these lists gives 10000, so finding it again at the end shows that the interval
    // from before the credits was put back.
    r.f.Timer2.SetInterval(10000);
    r.f.Credits();
    r.Tick();
    // The limit only keeps the test from hanging if the roll does not end.
    for (int tick = 0; tick < 100000 && r.f.GameState == StateCredits; ++tick) r.f.CreditsTick();
    ASSERT_EQ(r.f.GameState, StateTown);
    // With music on, the tick has started the 40 s track and its 35000 must stand, since putting
    // the old interval back would end the track at the wrong time.
    EXPECT_EQ(r.f.Timer2.Interval(), music ? 35000 : 10000);
  }
}

TEST(SoundtrackPlayer, CreditsStartingInSilenceStartACreditsTrackAtOnce) {
  MusicRig r;
  r.WritePlaylist("soundtrack/CreditsFile.txt", {{"finale", "40"}});
  r.f.GameState = StateCredits;
  r.f.Timer2.SetInterval(1);
  EXPECT_EQ(r.Tick(), r.Start("finale"));
}

TEST(SoundtrackPlayer, OneTrackPlaylistRepeatsEveryLengthPlusThreeSeconds) {
  MusicRig r;
  r.WritePlaylist("soundtrack/MasterFile.txt", {{"town", "12"}});
  int sinceStart = 0;
  for (int start = 0; start < 3; ++start) {
    // For 12 s the first interval is 7000 and the second 8000, together 15000, which is the length
    // and 3 s more.
    Calls calls = r.Tick();
    EXPECT_EQ(calls, r.Start("town", 50, start == 0 ? Calls{} : r.Freeing("town")));
    sinceStart = r.f.Timer2.Interval();
    r.Tick();
    sinceStart += r.f.Timer2.Interval();
    EXPECT_EQ(sinceStart, 15000);
    r.FadeEnds();
  }
}

TEST(SoundtrackPlayer, PlaylistFailuresAreReportedAndTheNextTickTriesAgain) {
  struct Case {
    const char* what;
    std::string content;  // empty: no playlist at all
    std::string message;  // part of the report
  } cases[] = {
      {"missing playlist", "", "soundtrack/MasterFile.txt"},
      {"count not a number", "four\r\ntown\r\n20\r\n", "MasterFile.txt:1"},
      {"empty playlist", "\r\n", "MasterFile.txt:1"},
      {"name leaving the folder", "1\r\n../../home/town\r\n20\r\n", "../../home/town"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MusicRig r;
    std::filesystem::remove(r.dir.Path() + "/soundtrack/MasterFile.txt");
    // An empty content leaves the file missing. The empty playlist case therefore needs a line
    // break to be a file at all.
    if (!c.content.empty()) r.dir.WriteRaw("soundtrack/MasterFile.txt", c.content);

    try {
      r.f.Timer2Timer();
      ADD_FAILURE() << "the tick went through";
    } catch (const GameError& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
    EXPECT_FALSE(r.f.PSound);
    // The interval stays at one second, so a mended playlist is taken up soon. The fault itself is
    // not thrown again while it lasts.
    EXPECT_EQ(r.f.Timer2.Interval(), 1000);
    EXPECT_TRUE(r.mixer.Find("LoadMUS").empty());
    EXPECT_NO_THROW(r.f.Timer2Timer()) << "the same fault is reported once, not every second";
    EXPECT_FALSE(r.f.PSound);

    r.WritePlaylist("soundtrack/MasterFile.txt", {{"town", "20"}});
    EXPECT_EQ(r.Tick(), r.Start("town"));
  }
}

TEST(SoundtrackPlayer, BadLengthLetsTheTrackPlayUntilTheNextTick) {
  MusicRig r;
  r.WritePlaylist("soundtrack/MasterFile.txt", {{"town", "20"}, {"moor", "half a minute"}});
  r.game.random = ScriptedRandom{1};
  try {
    r.f.Timer2Timer();
    ADD_FAILURE() << "the tick went through";
  } catch (const GameError& e) {
    EXPECT_NE(std::string(e.what()).find("MasterFile.txt:5"), std::string::npos) << e.what();
  }
  // The length is only found to be bad once the track is fading in, so it counts as playing and
  // the unchanged interval of 1000 brings its fade-out.
  EXPECT_EQ(r.mixer.Find("FadeInMusic"), Calls{"FadeInMusic " + r.Track("moor") + " 0 5000"});
  EXPECT_TRUE(r.f.PSound);
  EXPECT_EQ(r.f.Timer2.Interval(), 1000);
  EXPECT_EQ(r.Tick(), Calls{"FadeOutMusic 5000"});
}

TEST(SoundtrackPlayer, ListedLengthsGiveAnIntervalTheTimerCanRun) {
  struct Case {
    int32_t seconds;
    int ms;
  } cases[] = {{85, 80000}, {7, 2000}, {6, 1000},          {5, 1000},
               {1, 1000},   {0, 1000}, {INT32_MIN, 1000}, {INT32_MAX, INT_MAX}};
  for (const Case& c : cases) EXPECT_EQ(FadeOutDelayMs(c.seconds), c.ms) << c.seconds;

  MusicRig r;
  r.WritePlaylist("soundtrack/MasterFile.txt", {{"town", "3"}});
  r.Tick();
  EXPECT_EQ(r.f.Timer2.Interval(), 1000);
  EXPECT_EQ(r.Tick(), Calls{"FadeOutMusic 5000"});
}

TEST(SoundtrackPlayer, WithoutAnAudioDeviceTheGameGoesOnSilentAndTriesAgain) {
  MusicRig r;
  r.WritePlaylist("soundtrack/MasterFile.txt", {{"town", "20"}});
  r.mixer.OpenAudioResult = -1;

  testing::internal::CaptureStderr();
  EXPECT_EQ(r.Tick(), (Calls{"Init 16", "OpenAudio 22050 32784 2 4096"}));
  // The second tick tries the device again, but the message is written only once.
  r.Tick();
  std::string said = testing::internal::GetCapturedStderr();
  EXPECT_EQ(Count(said, "audio device could not be opened"), 1) << said;
  EXPECT_FALSE(r.f.PSound);
  EXPECT_EQ(r.f.Timer2.Interval(), 8000);
  // No number is drawn because the device is opened before a track is chosen, so a failed try does
  // not use up the random sequence.
  EXPECT_EQ(r.game.random.Drawn(), 0);

  r.mixer.OpenAudioResult = 0;
  EXPECT_EQ(r.Tick(), r.Start("town"));
}

TEST(SoundtrackPlayer, UnloadableTrackIsReportedOnceAndKeepsItsPlaceAsSilence) {
  MusicRig r;
  r.WritePlaylist("soundtrack/MasterFile.txt", {{"town", "20"}});
  r.mixer.Unloadable = {r.Track("town")};

  testing::internal::CaptureStderr();
  for (int round = 0; round < 2; ++round) {
    // The volume is set but no fade-in follows, and the second round has nothing to free because
    // no track was loaded.
    EXPECT_EQ(r.Tick(), (Calls{"Init 16", "OpenAudio 22050 32784 2 4096",
                               "LoadMUS " + r.Track("town"), "VolumeMusic 50"}));
    // The track counts as playing although it is silent, so its 15 s pass before the next try
    // instead of a new attempt at every tick.
    EXPECT_TRUE(r.f.PSound);
    EXPECT_EQ(r.f.Timer2.Interval(), 15000);
    EXPECT_EQ(r.Tick(), Calls{"FadeOutMusic 5000"});
    r.FadeEnds();
  }
  std::string said = testing::internal::GetCapturedStderr();
  EXPECT_EQ(Count(said, "\"" + r.Track("town") + "\" could not be loaded"), 1) << said;

  r.mixer.Unloadable.clear();
  r.FadeEnds();
  EXPECT_EQ(r.Tick(), r.Start("town"));
}
