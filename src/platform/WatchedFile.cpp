/*
 * Lines takes a fresh stamp at each look and calls ReadLines again only when the stamp or path
 * differs or the last read was unsettled; a failure is kept like the text and thrown again.
 */
#include "platform/WatchedFile.h"

#include "platform/GameError.h"
#include "platform/SystemFiles.h"

std::optional<WatchedLines::Stamp> WatchedLines::StampOf(const std::string& path) {
  namespace fs = std::filesystem;
  std::error_code ec;
  const fs::path p = PathFromUtf8(path);
  Stamp s;
  s.Written = fs::last_write_time(p, ec);
  if (ec) return std::nullopt;
  s.Size = fs::is_regular_file(p, ec) ? fs::file_size(p, ec) : 0;
  if (ec) return std::nullopt;
  return s;
}

const std::vector<std::string>& WatchedLines::Lines(const std::string& path) {
  // Taken before the read: a write that lands between the two leaves the older stamp stored, so
  // the next look differs.
  const std::optional<Stamp> now = StampOf(path);
  if (!read_ || path != path_ || now != stamp_ || !settled_) {
    read_ = true;
    path_ = path;
    stamp_ = now;
    settled_ = now && std::filesystem::file_time_type::clock::now() - now->Written > kWriteTimeGrain;
    lines_.clear();
    failure_.clear();
    try {
      lines_ = ReadLines(path);
    } catch (const GameError& e) {
      failure_ = e.what();
    }
  }
  if (!failure_.empty()) throw GameError(failure_);
  return lines_;
}
