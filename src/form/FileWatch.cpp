#include "form/FileWatch.h"

#include "platform/SystemFiles.h"

#include <filesystem>
#include <system_error>

std::string StampOnDisk(const std::string& path) {
  namespace fs = std::filesystem;
  std::error_code ec;
  const auto size = fs::file_size(PathFromUtf8(path), ec);
  if (ec) return "";
  const auto time = fs::last_write_time(PathFromUtf8(path), ec);
  if (ec) return "";
  // The tick count as a long long: some standard libraries count file times in 128 bits.
  return std::to_string(size) + "@" + std::to_string(static_cast<long long>(time.time_since_epoch().count()));
}

void FileWatch::NoteRead(const std::string& path, const std::string& stamp) {
  if (readSinceLook_.insert(path).second) known_[path] = stamp;
}

bool FileWatch::Look(const std::vector<std::string>& paths, const StampOf& stampOf) {
  bool changed = false;
  for (const std::string& path : paths) {
    std::string now = stampOf(path);
    auto before = known_.find(path);
    if (before == known_.end()) {
      known_.emplace(path, std::move(now));
      continue;
    }
    changed = changed || before->second != now;
    before->second = std::move(now);
  }
  readSinceLook_.clear();  // what a reload after this look reads is its own first read
  return changed;
}
