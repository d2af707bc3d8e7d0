#pragma once
// Writes a zip file: what a story file, a web zip and a Windows zip need. Each entry
// is deflated (zlib's raw deflate), unless deflating hardly shrinks it: a story's
// pictures and music are packed already, and those are stored as they are, so they
// cost no inflating when the game reads them. The same files in the same order make
// the same bytes (with the same zlib). Reading zips is PhysicsFS's work (platform/StoryArchive.h); this
// writes only.

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

class ZipWriter {
public:
  // Starts the zip at `path`; throws GameError "path: why" when it cannot be made.
  explicit ZipWriter(const std::string& path);
  ~ZipWriter();
  ZipWriter(const ZipWriter&) = delete;
  ZipWriter& operator=(const ZipWriter&) = delete;

  // Adds one file under `name` ("txts/Town.txt", "/" between the parts).
  void Add(const std::string& name, const std::string& bytes);
  // Writes the zip's directory and closes it; throws GameError when the disk fails.
  void Finish();

private:
  struct Entry {
    std::string Name;
    uint32_t Method, Crc, PackedSize, Size, Offset;
  };
  void Write(const std::string& bytes);
  std::string path_;
  std::FILE* file_ = nullptr;
  uint64_t written_ = 0;
  std::vector<Entry> entries_;
};

// How the zip's entries are kept: as they are, or deflated.
inline constexpr uint32_t kZipStored = 0, kZipDeflated = 8;

