#include "platform/TextFile.h"

#include "platform/GameError.h"
#include "platform/SystemFiles.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>

std::string WriteFailureCause(int error) {
  switch (error) {
    case ENOSPC:
#ifdef EDQUOT  // not every system has disk quotas
    case EDQUOT:
#endif
    case EFBIG:
      return "the disk is full";
    case EROFS:
    case EACCES:
    case EPERM:
      return "the folder is read-only";
    case EISDIR:
      return "it is a folder, not a file";
    case ENOENT:
      return "its folder is gone";
    default:
      return std::strerror(error);
  }
}

namespace {

// Writes the bytes and, when asked, forces them to the disk; the error number of the
// first step that failed, or 0.
int WriteAndSync(FILE* f, const std::string& bytes, Durability durability) {
  auto failed = [] { return errno != 0 ? errno : EIO; };
  errno = 0;
  if (std::fwrite(bytes.data(), 1, bytes.size(), f) != bytes.size()) return failed();
  if (std::fflush(f) != 0) return failed();
  return durability == Durability::Synced ? FlushToDisk(f) : 0;
}

// A new file beside `path` that no one else writes: "path.PID-N.tmp", created only
// when no file has that name yet. Sets errno and gives nullptr when it cannot.
FILE* CreateTemporaryBeside(const std::string& path, std::string& temp) {
  static std::atomic<unsigned> made{0};
  for (int attempt = 0; attempt < 100; ++attempt) {
    temp = path + "." + std::to_string(ProcessNumber()) + "-" + std::to_string(++made) + ".tmp";
    FILE* f = CreateNewFile(temp);
    if (!f && errno == EEXIST) continue;  // left by an earlier game that had this number
    return f;
  }
  return nullptr;  // errno is EEXIST
}

}  // namespace

void WriteBytesAtomically(const std::string& path, const std::string& bytes, Durability durability) {
  // The temporary file is named here only for the operating system; errors name the
  // file the player knows.
  std::string temp;
  FILE* f = CreateTemporaryBeside(path, temp);
  if (!f) FailFile(path, WriteFailureCause(errno));
  int error = WriteAndSync(f, bytes, durability);
  if (std::fclose(f) != 0 && error == 0) error = errno != 0 ? errno : EIO;
  if (error != 0) {
    RemoveFile(temp);
    FailFile(path, WriteFailureCause(error));
  }
  if ((error = MoveIntoPlace(temp, path)) != 0) {
    RemoveFile(temp);
    FailFile(path, WriteFailureCause(error));
  }
}

void WriteLinesAtomically(const std::string& path, const std::vector<std::string>& lines,
                          Durability durability) {
  size_t size = 0;
  for (const std::string& line : lines) size += line.size() + 2;
  std::string bytes;
  bytes.reserve(size);
  for (const std::string& line : lines) bytes.append(line).append("\r\n");
  WriteBytesAtomically(path, bytes, durability);
}

namespace {

// The file's bytes, where a write might yet have to be taken back; nothing where
// every write is kept, or where there is no file.
std::optional<std::string> EarlierContent(const std::string& path) {
  if (!WrittenFilesKeptApart()) return std::nullopt;
  std::ifstream in(PathFromUtf8(path), std::ios::binary);
  if (!in) return std::nullopt;
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void PutBack(const std::string& path, const std::optional<std::string>& earlier) {
  if (!earlier) {
    RemoveFile(path);
    return;
  }
  std::ofstream out(PathFromUtf8(path), std::ios::binary | std::ios::trunc);
  out.write(earlier->data(), static_cast<std::streamsize>(earlier->size()));
}

}  // namespace

int MoveIntoPlace(const std::string& temp, const std::string& path) {
  const std::optional<std::string> earlier = EarlierContent(path);
  if (int error = MoveFileOver(temp, path); error != 0) return error;
  const std::string why = KeepWrittenFile(path);
  if (why.empty()) return 0;
  PutBack(path, earlier);
  FailFile(path, why);
}
