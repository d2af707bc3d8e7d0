#pragma once
// The soundtrack player's settings and its one piece of arithmetic, shared by the
// player, its tests and its benchmark.

#include <cstdint>

// The audio device the music is played on.
constexpr int AUDIO_FREQUENCY = 22050;    // output sample rate, Hz
constexpr uint16_t AUDIO_FORMAT = 32784;  // AUDIO_S16LSB: signed 16-bit little-endian
constexpr int AUDIO_CHANNELS = 2;         // stereo
constexpr int AUDIO_CHUNKSIZE = 4096;     // mixer chunk size, samples

constexpr uint32_t SDL_AUDIO_FLAG = 16;  // SDL_INIT_AUDIO
constexpr int FADE_MS = 5000;            // every fade, in and out
constexpr int TRACK_GAP_MS = 8000;       // from a fade-out's start to the next track
constexpr int SWITCH_DELAY_MS = 10;      // from the sound switch to the tick that obeys it
constexpr int SHORTEST_PLAY_MS = 1000;   // the least a track plays before it fades out
constexpr int32_t MAX_VOLUME = 100;      // the player's scale is 0..100 of SDL_mixer's 128

// How long after its start a track of the listed length begins to fade out: 5 s before
// its end, so the fade-out ends with the track. A listed length of 5 s or less would
// leave no time at all, so such a track still gets SHORTEST_PLAY_MS; absurdly long
// lengths stop at the longest interval the timer holds.
int FadeOutDelayMs(int32_t lengthSeconds);
