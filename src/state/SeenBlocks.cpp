#include "state/SeenBlocks.h"

#include "platform/GameError.h"
#include "platform/SystemFiles.h"
#include "platform/TextFile.h"
#include "platform/UserFolders.h"

#include <cstdio>
#include <filesystem>
#include <vector>

namespace {

constexpr FileLimit kSeenLimit{16 * 1024 * 1024, "a file of seen text", true};

// FNV-1a, 64 bits: stable across runs and platforms.
void Mix(uint64_t& hash, const std::string& text) {
  for (unsigned char c : text) {
    hash ^= c;
    hash *= 1099511628211ull;
  }
  hash ^= 0xFF;  // a separator no 8-bit text can imitate by running on
  hash *= 1099511628211ull;
}

std::string Hex(uint64_t key) {
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(key));
  return text;
}

bool ParseHex(const std::string& line, uint64_t& key) {
  if (line.size() != 16) return false;
  key = 0;
  for (char c : line) {
    int digit = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
    if (digit < 0) return false;
    key = key * 16 + static_cast<uint64_t>(digit);
  }
  return true;
}

}  // namespace

uint64_t SeenBlocks::KeyOf(const std::string& dialogue, const std::string& speaker, const std::string& text) {
  uint64_t hash = 14695981039346656037ull;
  Mix(hash, dialogue);
  Mix(hash, speaker);
  Mix(hash, text);
  return hash;
}

void SeenBlocks::Open(const std::string& path) {
  path_ = path;
  keys_.clear();
  changed_ = false;
  std::error_code ec;
  if (path.empty() || !std::filesystem::exists(PathFromUtf8(path), ec)) return;
  try {
    LineReader in(path, kSeenLimit);
    while (!in.AtEnd()) {
      std::string line = in.ReadLine();
      uint64_t key;
      if (line.empty()) continue;
      if (!ParseHex(line, key)) in.Fail("expected a seen block's key (16 hexadecimal digits)", line);
      keys_.insert(key);
    }
  } catch (const GameError& e) {
    // What was read stands; the next write puts a sound file in its place.
    std::fprintf(stderr, "Vellmoor: %s (text seen before may not skip)\n", e.what());
    changed_ = true;
  }
}

void SeenBlocks::Mark(uint64_t key) {
  if (keys_.insert(key).second) changed_ = true;
}

void SeenBlocks::Save() {
  if (!changed_ || path_.empty()) return;
  std::vector<std::string> lines;
  lines.reserve(keys_.size());
  for (uint64_t key : keys_) lines.push_back(Hex(key));
  try {
    // Writing a file makes no folder; the player's own data folder is made here.
    MakeFolders(Utf8FromPath(PathFromUtf8(path_).parent_path()));  // a failure is the write's to say
    WriteLinesAtomically(path_, lines);
    changed_ = false;
  } catch (const GameError& e) {
    if (failureSaid_) return;
    failureSaid_ = true;
    std::fprintf(stderr, "Vellmoor: the text seen is not remembered: %s\n", e.what());
  }
}
