#pragma once
// Which blocks of a story the player has seen, in this run or any before it, so that
// seen text can be skipped. Kept in the player's data folder, one file per story
// (platform/UserFolders.h), never in the save slots: one hexadecimal key a line.

#include <cstdint>
#include <string>
#include <unordered_set>

class SeenBlocks {
public:
  // Reads the file (none yet: nothing seen). A file that cannot be read is said once
  // on the standard error and the game goes on with what it could read. An empty
  // path keeps what is seen for this run only.
  void Open(const std::string& path);
  bool Seen(uint64_t key) const { return keys_.count(key) != 0; }
  void Mark(uint64_t key);
  // Writes the file when something new was seen since the last write; a failure is
  // said once on the standard error.
  void Save();
  const std::string& Path() const { return path_; }

  // A block's key: the dialogue (its path inside the data folder), the speaker and
  // what is said.
  static uint64_t KeyOf(const std::string& dialogue, const std::string& speaker, const std::string& text);

private:
  std::string path_;
  std::unordered_set<uint64_t> keys_;
  bool changed_ = false;
  bool failureSaid_ = false;
};
