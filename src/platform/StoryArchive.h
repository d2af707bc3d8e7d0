#pragma once
// A story file: a story's folder as one zip file ("Harbour.vellmoor"), read in place
// through PhysicsFS, never unpacked. One story file is open at a time; paths inside
// it are relative ("txts/MainMenu.txt"). platform/StoryFiles.h decides which reads go
// here, so the game and the tools never call this directly.

#include "platform/TextFile.h"

#include <optional>
#include <string>
#include <vector>

// Opens the story file at `path` for the reads that follow, closing the one open
// before. A file that could harm the player is refused whole, before any of it is
// read: one that is no zip or is cut short, one holding a link, a name with "..", an
// entry larger than any file of a story, a zip inside it, or one that would unpack to
// far more than its own size (a zip bomb). Throws GameError "path: what".
void OpenStoryArchive(const std::string& path);

// Adds the story file at `path` to the one open, as more of the same story (a web
// page's story arrives in parts: what the first menu needs, then the rest). Its files
// are read after the open story file's own. The story, now with this part, is refused
// as OpenStoryArchive refuses a story file (its packed size is all the parts'
// together); a refused part is taken away again, and the story open before stays as
// it was. Throws GameError "path: what".
void AddStoryArchivePart(const std::string& path);

// A folder on disk read after every part of the open story file, for files the story
// fetches when it first asks for them (the page's music); made when missing.
void AddStoryFetchFolder(const std::string& folder);

// Closes the open story file (with its parts and its fetched files), if any.
void CloseStoryArchive();

// The story file open now (as given to OpenStoryArchive); empty when none is.
const std::string& OpenStoryArchivePath();

// One file of another story file than the one open (one dropped on the window, to ask
// whether to play it), the story file refused as OpenStoryArchive refuses it; the
// story file open stays open. Nothing when the story file lacks that file.
std::optional<std::string> PeekStoryArchive(const std::string& path, const std::string& relative,
                                            const FileLimit& limit);

enum class ArchiveEntryKind { Missing, File, Folder };

// What `relative` names in the open story file ("" is its root, a folder).
ArchiveEntryKind ArchiveEntry(const std::string& relative);

// The names in the folder `relative` of the open story file (files and folders).
std::vector<std::string> ArchiveFolderNames(const std::string& relative);

// The whole file `relative` of the open story file; failures are thrown as GameError
// naming `shownPath` ("Harbour.vellmoor/txts/Town.txt: ..."), as for a file on disk.
std::string ReadArchiveFile(const std::string& relative, const std::string& shownPath, const FileLimit& limit);

// The most one entry of a story file may unpack to, and all of them together.
inline constexpr uint64_t kArchiveEntryLimit = uint64_t{256} << 20;
inline constexpr uint64_t kArchiveTotalLimit = uint64_t{2} << 30;
// A story's pictures and music are packed already; beyond this many times its own
// size a story file is a bomb, once it unpacks to more than kArchiveBombFloor.
inline constexpr uint64_t kArchiveBombRatio = 50;
inline constexpr uint64_t kArchiveBombFloor = uint64_t{16} << 20;
