// Playlists: a count, then a name and a length in whole seconds per track. Each track
// must exist and decode, and its listed length should be the length it really has:
// the player fades a track out five seconds before its listed end.
#include "ContentChecker.h"

#include "music/Playlist.h"
#include "platform/GameError.h"
#include "platform/StoryFolder.h"
#include "platform/SystemFiles.h"
#include "platform/TextFile.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vorbis/vorbisfile.h>

namespace {

// The track's real length in seconds, or the reason it cannot be played.
struct TrackLength {
  double seconds = 0;
  std::string problem;
};

// A track read whole from a story file, for the decoder to read as from a file.
struct PackedTrack {
  std::string Bytes;
  size_t At = 0;
};

size_t ReadPacked(void* into, size_t size, size_t count, void* source) {
  auto* track = static_cast<PackedTrack*>(source);
  const size_t wanted = size * count;
  const size_t got = std::min(wanted, track->Bytes.size() - track->At);
  std::memcpy(into, track->Bytes.data() + track->At, got);
  track->At += got;
  return size ? got / size : 0;
}

int SeekPacked(void* source, ogg_int64_t offset, int whence) {
  auto* track = static_cast<PackedTrack*>(source);
  const int64_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? static_cast<int64_t>(track->At)
                                                                    : static_cast<int64_t>(track->Bytes.size());
  const int64_t to = base + offset;
  if (to < 0 || to > static_cast<int64_t>(track->Bytes.size())) return -1;
  track->At = static_cast<size_t>(to);
  return 0;
}

long TellPacked(void* source) { return static_cast<long>(static_cast<PackedTrack*>(source)->At); }

// Opens the track for the decoder: false when it is missing or no Ogg Vorbis file.
bool OpenTrack(const std::string& path, OggVorbis_File& vf, PackedTrack& packed) {
  if (std::string inside; InStoryArchive(path, inside)) {
    try {
      packed.Bytes = ReadFromStoryArchive(inside, path, kMusicLimit);
    } catch (const GameError&) {
      return false;
    }
    const ov_callbacks memory{ReadPacked, SeekPacked, nullptr, TellPacked};
    return ov_open_callbacks(&packed, &vf, nullptr, 0, memory) == 0;
  }
  std::FILE* file = OpenStream(path, "rb");
  // On success the decoder owns the file and ov_clear closes it.
  if (file && ov_open_callbacks(file, &vf, nullptr, 0, OV_CALLBACKS_DEFAULT) == 0) return true;
  if (file) std::fclose(file);
  return false;
}

TrackLength ReadTrackLength(const std::string& path) {
  if (LinksOutsideStory(path)) return {0, "links outside the story folder"};
  OggVorbis_File vf;
  PackedTrack packed;
  if (!OpenTrack(path, vf, packed)) return {0, "is missing or is not an Ogg Vorbis file"};
  TrackLength result;
  double total = ov_time_total(&vf, -1);
  // Decoding the first samples proves the stream's set-up is sound.
  char buffer[4096];
  int section = 0;
  long got = ov_read(&vf, buffer, sizeof buffer, 0, 2, 1, &section);
  if (total < 0) result.problem = "has no length (not a seekable Ogg Vorbis file)";
  else if (got < 0) result.problem = "does not decode";
  else result.seconds = total;
  ov_clear(&vf);
  return result;
}

}  // namespace

void ContentChecker::CheckPlaylist(const std::string& relative) {
  const std::vector<std::string>* lines = Lines(relative, At(relative, 1));
  if (!lines) return;
  auto line = [&](size_t n) { return n <= lines->size() ? (*lines)[n - 1] : std::string(); };
  std::optional<int32_t> count = ParseInt32(line(1));
  if (!count || *count < 1) {
    findings_.Error(At(relative, 1), "the count of tracks must be a whole number of at least 1: "
                                     "\"" + line(1) + "\"");
    return;
  }
  for (int32_t k = 0; k < *count; ++k) {
    TrackRecord track = TrackAt(*lines, k);
    if (!track.listed) {
      findings_.Error(At(relative, 1), "the count says " + std::to_string(*count) +
                                           " tracks but " +
                                           std::to_string((lines->size() - 1) / 2) + " follow");
      return;
    }
    Where nameAt = At(relative, track.nameLine);
    Where lengthAt = At(relative, track.lengthLine);
    std::optional<int32_t> listed = ParseInt32(track.length);
    if (!listed)
      findings_.Error(lengthAt, "the length must be whole seconds: \"" + track.length + "\"");
    else if (*listed <= 5)
      findings_.Error(lengthAt, "a track must be listed longer than 5 seconds (it fades out "
                                "5 seconds before its end)");
    const std::string& name = track.name;
    if (!SafeName(name, "track", nameAt)) continue;
    std::string file = PathOf("soundtrack/" + name + ".ogg");
    TrackLength real = ReadTrackLength(file);
    if (!real.problem.empty()) {
      findings_.Error(nameAt, file + " " + real.problem + OtherCase("soundtrack/" + name + ".ogg"));
    } else if (listed && std::fabs(*listed - real.seconds) > 1.0) {
      findings_.Warning(lengthAt, "listed as " + std::to_string(*listed) + " s but " + file +
                                      " lasts " + std::to_string(static_cast<int>(real.seconds)) +
                                      " s");
    }
  }
}
