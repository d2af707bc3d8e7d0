#pragma once
// Writes a zip file of stored (not deflated) entries: what a story file, a web zip and
// a Windows zip need. A story's pictures and music are packed already, and a stored
// zip is read back with no inflating at all. Reading zips is PhysicsFS's work
// (platform/StoryArchive.h); this writes only.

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
    uint32_t Crc, Size, Offset;
  };
  void Write(const std::string& bytes);
  std::string path_;
  std::FILE* file_ = nullptr;
  uint64_t written_ = 0;
  std::vector<Entry> entries_;
};

// The CRC-32 a zip entry carries.
uint32_t ZipCrc32(const std::string& bytes);
