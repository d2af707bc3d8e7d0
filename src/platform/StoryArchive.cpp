#include "platform/StoryArchive.h"

#include "platform/DataFolder.h"
#include "platform/GameError.h"
#include "platform/SystemFiles.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <mutex>
#include <optional>
#include <system_error>

#include <physfs.h>

namespace {

std::string& OpenPath() {
  static std::string path;
  return path;
}

// The parts mounted after the story file's first (AddStoryArchivePart), in order, with
// the bytes each takes on disk.
struct Part {
  std::string Path;
  uint64_t Packed;
};
std::vector<Part>& Parts() {
  static std::vector<Part> parts;
  return parts;
}

// The folder of files fetched as the story first asks for them, read after every part.
std::string& FetchFolder() {
  static std::string folder;
  return folder;
}

}  // namespace

const std::string& OpenStoryArchivePath() { return OpenPath(); }


namespace {

std::mutex& ArchiveLock() {
  static std::mutex lock;
  return lock;
}

std::string LastError() { return PHYSFS_getErrorByCode(PHYSFS_getLastErrorCode()); }

void EnsureStarted() {
  if (PHYSFS_isInit()) return;
  // PhysicsFS asks the system where the program is, and falls back on the name it is
  // given: the page's file system has no /proc to ask.
  const std::string program = ProgramFolder() + "/vellmoor";
  if (!PHYSFS_init(program.c_str())) throw GameError("PhysicsFS cannot start: " + LastError());
  PHYSFS_permitSymbolicLinks(0);  // a story's links are refused when it is opened anyway
}

std::string Join(const std::string& folder, const std::string& name) {
  return folder.empty() ? name : folder + "/" + name;
}

PHYSFS_EnumerateCallbackResult Collect(void* names, const char*, const char* name) {
  static_cast<std::vector<std::string>*>(names)->push_back(name);
  return PHYSFS_ENUM_OK;
}

std::vector<std::string> NamesIn(const std::string& folder) {
  std::vector<std::string> names;
  PHYSFS_enumerate(folder.empty() ? "/" : folder.c_str(), Collect, &names);
  std::sort(names.begin(), names.end());
  return names;
}

// An archive inside the story: the game would never open it, and a story that hides
// one is built to be unpacked by something else.
bool LooksLikeArchive(const std::string& name, const std::string& head) {
  std::string extension = Utf8FromPath(PathFromUtf8(name).extension());
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  for (const char* packed : {".zip", ".vellmoor", ".7z", ".rar", ".tar", ".gz", ".xz", ".bz2"})
    if (extension == packed) return true;
  return head.rfind("PK\x03\x04", 0) == 0 || head.rfind("7z\xBC\xAF", 0) == 0;
}

std::string Head(const std::string& entry) {
  PHYSFS_File* file = PHYSFS_openRead(entry.c_str());
  if (!file) return "";
  char bytes[4] = {};
  const PHYSFS_sint64 got = PHYSFS_readBytes(file, bytes, sizeof bytes);
  PHYSFS_close(file);
  return std::string(bytes, got > 0 ? static_cast<size_t>(got) : 0);
}

struct Survey {
  uint64_t Unpacked = 0;
};

// Walks every entry of the mounted story file; throws at the first that is refused.
// An entry's name as the story names it, without the folder it was mounted at.
std::string Shown(const std::string& entry, const std::string& root) {
  return root.empty() ? entry : entry.substr(std::min(entry.size(), root.size() + 1));
}

void Inspect(const std::string& path, const std::string& folder, Survey& survey, const std::string& root) {
  for (const std::string& name : NamesIn(folder)) {
    const std::string entry = Join(folder, name);
    if (name == ".." || name == ".")
      FailFile(path, "holds a name with \"..\" (" + Shown(entry, root) + "), which could point outside the story; refused");
    PHYSFS_Stat st{};
    if (!PHYSFS_stat(entry.c_str(), &st))
      FailFile(path, "holds an entry that cannot be read (" + Shown(entry, root) + ": " + LastError() + "); refused");
    if (st.filetype == PHYSFS_FILETYPE_SYMLINK)
      FailFile(path, "holds a link (" + Shown(entry, root) + "); a story file may not; refused");
    if (st.filetype == PHYSFS_FILETYPE_DIRECTORY) {
      Inspect(path, entry, survey, root);
      continue;
    }
    if (st.filetype != PHYSFS_FILETYPE_REGULAR)
      FailFile(path, "holds an entry that is not a file (" + Shown(entry, root) + "); refused");
    const uint64_t size = st.filesize < 0 ? 0 : static_cast<uint64_t>(st.filesize);
    if (size > kArchiveEntryLimit)
      FailFile(path, "holds an entry of " + std::to_string(size >> 20) + " MB (" + Shown(entry, root) +
                         "), more than any file of a story (at most " + std::to_string(kArchiveEntryLimit >> 20) +
                         " MB); refused");
    survey.Unpacked += size;
    if (survey.Unpacked > kArchiveTotalLimit)
      FailFile(path, "would unpack to more than " + std::to_string(kArchiveTotalLimit >> 30) + " GB; refused");
    if (LooksLikeArchive(name, Head(entry)))
      FailFile(path, "holds another archive (" + Shown(entry, root) + "); a story file holds the story's own files; refused");
  }
}

// Whether the mounted story file also lists its links: PhysicsFS leaves them out of a
// listing while links are not permitted, so the walk is done with them permitted and
// each entry is asked for with them forbidden.
void InspectMounted(const std::string& path, uint64_t packedSize, const std::string& root) {
  Survey survey;
  PHYSFS_permitSymbolicLinks(1);
  std::vector<std::string> everything;
  try {
    std::vector<std::string> pending{root};
    while (!pending.empty()) {
      const std::string folder = pending.back();
      pending.pop_back();
      for (const std::string& name : NamesIn(folder)) {
        const std::string entry = Join(folder, name);
        everything.push_back(entry);
        PHYSFS_Stat st{};
        if (name != ".." && name != "." && PHYSFS_stat(entry.c_str(), &st) && st.filetype == PHYSFS_FILETYPE_DIRECTORY)
          pending.push_back(entry);
      }
    }
  } catch (...) {
    PHYSFS_permitSymbolicLinks(0);
    throw;
  }
  PHYSFS_permitSymbolicLinks(0);
  // Listed with links permitted, an entry that cannot be asked for with them forbidden
  // is a link, or one whose sizes or target do not add up (a link to nowhere among them).
  for (const std::string& entry : everything) {
    PHYSFS_Stat st{};
    if (PathFromUtf8(entry).filename() == ".." || PHYSFS_stat(entry.c_str(), &st)) continue;
    const PHYSFS_ErrorCode code = PHYSFS_getLastErrorCode();
    if (code == PHYSFS_ERR_SYMLINK_FORBIDDEN || code == PHYSFS_ERR_OK)  // forbidden links are left unsaid
      FailFile(path, "holds a link (" + Shown(entry, root) + "); a story file may not; refused");
    FailFile(path, "holds a link or a damaged entry (" + Shown(entry, root) + ": " + PHYSFS_getErrorByCode(code) + "); refused");
  }
  Inspect(path, root, survey, root);
  if (survey.Unpacked > kArchiveBombFloor && survey.Unpacked > kArchiveBombRatio * std::max<uint64_t>(packedSize, 1))
    FailFile(path, "would unpack to " + std::to_string(survey.Unpacked >> 20) + " MB from " +
                       std::to_string((packedSize + 1023) >> 10) + " KB (a zip bomb); refused");
}

// The whole file at `entry` of what is mounted, or nothing when it is not there.
std::optional<std::string> ReadMounted(const std::string& entry, const std::string& shownPath, const FileLimit& limit) {
  PHYSFS_Stat st{};
  if (!PHYSFS_stat(entry.c_str(), &st) || st.filetype != PHYSFS_FILETYPE_REGULAR) return std::nullopt;
  if (st.filesize < 0 || static_cast<uint64_t>(st.filesize) > limit.Bytes)
    FailFile(shownPath, "is too large for " + std::string(limit.Kind));
  PHYSFS_File* file = PHYSFS_openRead(entry.c_str());
  if (!file) FailFile(shownPath, "cannot open the file (" + LastError() + ")");
  std::string bytes(static_cast<size_t>(st.filesize), '\0');
  const PHYSFS_sint64 got = PHYSFS_readBytes(file, bytes.data(), bytes.size());
  PHYSFS_close(file);
  if (got != st.filesize) FailFile(shownPath, "cannot read the file (the story file is damaged)");
  return bytes;
}

void Unmount() {
  if (!FetchFolder().empty()) PHYSFS_unmount(FetchFolder().c_str());
  FetchFolder().clear();
  for (const Part& part : Parts()) PHYSFS_unmount(part.Path.c_str());
  Parts().clear();
  if (!OpenPath().empty()) PHYSFS_unmount(OpenPath().c_str());
  OpenPath().clear();
}

// The size of the story file at `path` on disk; refused when it is none.
uint64_t PackedSize(const std::string& path) {
  std::error_code ec;
  const auto status = std::filesystem::status(PathFromUtf8(path), ec);
  if (ec || !std::filesystem::is_regular_file(status)) FailFile(path, "is not a story file (no such file)");
  const uint64_t size = std::filesystem::file_size(PathFromUtf8(path), ec);
  return ec ? 0 : size;
}

}  // namespace

void OpenStoryArchive(const std::string& path) {
  std::lock_guard<std::mutex> hold(ArchiveLock());
  EnsureStarted();
  Unmount();
  const uint64_t packedSize = PackedSize(path);
  if (!PHYSFS_mount(path.c_str(), "/", 0))
    FailFile(path, "is not a story file, or it is cut short (" + LastError() + ")");
  OpenPath() = path;
  try {
    InspectMounted(path, packedSize, "");
  } catch (...) {
    Unmount();
    throw;
  }
}

void AddStoryArchivePart(const std::string& path) {
  std::lock_guard<std::mutex> hold(ArchiveLock());
  if (OpenPath().empty()) FailFile(path, "is part of a story file, but no story file is open");
  if (path == OpenPath() || std::any_of(Parts().begin(), Parts().end(), [&](const Part& p) { return p.Path == path; }))
    return;
  const uint64_t packedSize = PackedSize(path);
  // The fetched files stay last: what the parts hold is read before them.
  const std::string fetched = FetchFolder();
  if (!fetched.empty()) PHYSFS_unmount(fetched.c_str());
  auto remountFetched = [&] {
    if (!fetched.empty() && !PHYSFS_mount(fetched.c_str(), "/", 1)) FetchFolder().clear();
  };
  if (!PHYSFS_mount(path.c_str(), "/", 1)) {
    remountFetched();
    FailFile(path, "is not a story file, or it is cut short (" + LastError() + ")");
  }
  // The story is inspected again as a whole: a part may only add what a story file
  // may hold, and the bomb's measure is taken over every part's packed bytes.
  uint64_t packedTotal = packedSize;
  for (const Part& p : Parts()) packedTotal += p.Packed;
  try {
    InspectMounted(path, packedTotal + PackedSize(OpenPath()), "");
  } catch (...) {
    PHYSFS_unmount(path.c_str());
    remountFetched();
    throw;
  }
  Parts().push_back({path, packedSize});
  remountFetched();
}

void AddStoryFetchFolder(const std::string& folder) {
  std::lock_guard<std::mutex> hold(ArchiveLock());
  if (OpenPath().empty() || folder == FetchFolder()) return;
  if (!FetchFolder().empty()) PHYSFS_unmount(FetchFolder().c_str());
  FetchFolder().clear();
  std::error_code ec;
  std::filesystem::create_directories(PathFromUtf8(folder), ec);
  if (!PHYSFS_mount(folder.c_str(), "/", 1)) FailFile(folder, "cannot be read with the story (" + LastError() + ")");
  FetchFolder() = folder;
}

void CloseStoryArchive() {
  std::lock_guard<std::mutex> hold(ArchiveLock());
  if (PHYSFS_isInit()) Unmount();
}

std::optional<std::string> PeekStoryArchive(const std::string& path, const std::string& relative,
                                            const FileLimit& limit) {
  std::lock_guard<std::mutex> hold(ArchiveLock());
  EnsureStarted();
  if (path == OpenPath()) return ReadMounted(relative, path + "/" + relative, limit);
  // Mounted beside the story open now under a folder of its own, and gone again before
  // any other read can look.
  const uint64_t packedSize = PackedSize(path);
  const std::string root = ".dropped";
  if (!PHYSFS_mount(path.c_str(), ("/" + root).c_str(), 1))
    FailFile(path, "is not a story file, or it is cut short (" + LastError() + ")");
  struct Unmounting {
    const std::string& path;
    ~Unmounting() { PHYSFS_unmount(path.c_str()); }
  } unmounting{path};
  InspectMounted(path, packedSize, root);
  return ReadMounted(Join(root, relative), path + "/" + relative, limit);
}

ArchiveEntryKind ArchiveEntry(const std::string& relative) {
  std::lock_guard<std::mutex> hold(ArchiveLock());
  if (OpenPath().empty()) return ArchiveEntryKind::Missing;
  if (relative.empty()) return ArchiveEntryKind::Folder;
  PHYSFS_Stat st{};
  if (!PHYSFS_stat(relative.c_str(), &st)) return ArchiveEntryKind::Missing;
  if (st.filetype == PHYSFS_FILETYPE_DIRECTORY) return ArchiveEntryKind::Folder;
  return st.filetype == PHYSFS_FILETYPE_REGULAR ? ArchiveEntryKind::File : ArchiveEntryKind::Missing;
}

std::vector<std::string> ArchiveFolderNames(const std::string& relative) {
  std::lock_guard<std::mutex> hold(ArchiveLock());
  if (OpenPath().empty()) return {};
  return NamesIn(relative);
}

std::string ReadArchiveFile(const std::string& relative, const std::string& shownPath, const FileLimit& limit) {
  // Pictures are read on several threads at once: PhysicsFS keeps its own lock, and
  // each read has a file of its own.
  PHYSFS_File* file = nullptr;
  {
    std::lock_guard<std::mutex> hold(ArchiveLock());
    if (OpenPath().empty()) FailFile(shownPath, "cannot open the file (no story file is open)");
    file = PHYSFS_openRead(relative.c_str());
  }
  if (!file) {
    const PHYSFS_ErrorCode code = PHYSFS_getLastErrorCode();
    if (code == PHYSFS_ERR_NOT_FOUND) FailFile(shownPath, "cannot open the file (No such file or directory)");
    FailFile(shownPath, "cannot open the file (" + std::string(PHYSFS_getErrorByCode(code)) + ")");
  }
  struct Closer {
    PHYSFS_File* f;
    ~Closer() { PHYSFS_close(f); }
  } closer{file};
  const PHYSFS_sint64 length = PHYSFS_fileLength(file);
  if (length < 0) FailFile(shownPath, "cannot read the file (" + LastError() + ")");
  if (static_cast<uint64_t>(length) > limit.Bytes)
    FailFile(shownPath, "is too large for " + std::string(limit.Kind) + " (" +
                            std::to_string((static_cast<uint64_t>(length) + kMegabyte - 1) / kMegabyte) +
                            " MB; at most " + std::to_string(limit.Bytes / kMegabyte) + " MB)");
  std::string bytes(static_cast<size_t>(length), '\0');
  const PHYSFS_sint64 got = PHYSFS_readBytes(file, bytes.data(), static_cast<PHYSFS_uint64>(length));
  if (got != length) FailFile(shownPath, "cannot read the file (the story file is damaged: " + LastError() + ")");
  return bytes;
}
