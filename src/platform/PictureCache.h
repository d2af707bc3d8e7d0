#pragma once
// Decoded pictures kept by file name and contents, for programs that load the same
// pictures over and over without ever showing them (the automatic playtests spend
// nearly all their time decoding otherwise). Off unless turned on; a file whose bytes
// have changed is decoded again, and a file that fails fails every time, so the game
// behaves exactly as without the cache. Not for use from several threads.

// Turns the cache on, or off (which frees every picture it holds).
void KeepDecodedPictures(bool on);

// Turns the cache on for the lifetime of the object.
class DecodedPicturesKept {
public:
  DecodedPicturesKept() { KeepDecodedPictures(true); }
  ~DecodedPicturesKept() { KeepDecodedPictures(false); }
  DecodedPicturesKept(const DecodedPicturesKept&) = delete;
  DecodedPicturesKept& operator=(const DecodedPicturesKept&) = delete;
};
