#pragma once
// Reading the game's plain text data files: lines end at CR LF, LF or CR, bytes are
// kept exactly as they are, and every number goes through a checked conversion.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Splits text into lines at CR LF, LF or CR. A final line break does not start an
// empty last line; an empty text has no lines.
std::vector<std::string> SplitLines(std::string_view text);

// The most a file of one kind may hold. A data file is read whole, so a file that is
// huge by mistake (or a link to an endless device) is refused rather than read.
struct FileLimit {
  size_t Bytes;
  const char* Kind;  // "a dialogue", "a list"…: what the refusal calls the file
  // The player's own files (saves, settings, the text seen) are read only from the
  // folder they are in: one that is a link to a file elsewhere is refused unread, so a
  // planted link never shows another file's lines in a message.
  bool OwnFolderOnly = false;
  // Each line costs a string besides its bytes, so a file of nothing but line breaks
  // would cost many times its size: at most one line for every 16 bytes allowed.
  size_t Lines() const { return Bytes / 16; }
};
inline constexpr size_t kMegabyte = size_t{1} << 20;
inline constexpr FileLimit kListLimit{16 * kMegabyte, "a list"};
inline constexpr FileLimit kDialogueLimit{64 * kMegabyte, "a dialogue"};
inline constexpr FileLimit kSlotLimit{16 * kMegabyte, "a save slot", true};
inline constexpr FileLimit kPictureLimit{64 * kMegabyte, "a picture"};
inline constexpr FileLimit kMusicLimit{256 * kMegabyte, "a piece of music"};

// The whole file's bytes. Only a regular file is read: a folder, a pipe, a device or
// a socket is refused without waiting on it, and so are a file over the limit, a
// story file that links outside the story folder (platform/StoryFolder.h) and, for
// the player's own files (FileLimit::OwnFolderOnly), one that links out of its folder. Throws
// GameError naming the file and the reason.
std::string ReadFileBytes(const std::string& path, const FileLimit& limit);

// How many files ReadFileBytes has opened in this run (for the tests that hold the
// game to reading a file only when it needs to).
uint64_t FilesOpenedToRead();

// While one lives, `note` hears of every file this thread is about to read through
// ReadFileBytes (by its path as given), before the file is opened: author mode's live
// reload learns from it which state of a file the screen was made from. Of several
// living on a thread, the newest hears.
class FileReadsNoted {
public:
  explicit FileReadsNoted(std::function<void(const std::string& path)> note);
  ~FileReadsNoted();
  FileReadsNoted(const FileReadsNoted&) = delete;
  FileReadsNoted& operator=(const FileReadsNoted&) = delete;
  void Note(const std::string& path) const { note_(path); }

private:
  std::function<void(const std::string& path)> note_;
};

// The whole file as lines, without a UTF-8 byte-order mark at its start; throws GameError naming the file when it cannot be read.
std::vector<std::string> ReadLines(const std::string& path, const FileLimit& limit = kListLimit);

// A whole 32-bit signed decimal: optional sign, digits, nothing else.
std::optional<int32_t> ParseInt32(std::string_view text);

// A decimal real written with "." (spaces around it allowed), as the menu files hold.
std::optional<double> ParseReal(std::string_view text);

// Walks the lines of one file, the way the game reads its data: one line at a time,
// and an empty line for every read past the end.
class LineReader {
public:
  // Reads the file; throws GameError when it cannot be opened.
  explicit LineReader(const std::string& path, const FileLimit& limit = kListLimit);
  LineReader(std::string path, std::vector<std::string> lines);

  bool AtEnd() const { return next_ >= lines_.size(); }
  std::string ReadLine();
  // Passes over `count` lines as reads would, at no cost for lines past the end (a
  // huge count in a data file must not keep the game busy reading empty lines).
  void SkipLines(int64_t count) { next_ += static_cast<size_t>(count > 0 ? count : 0); }
  // Reads a line that must hold a 32-bit signed integer.
  int32_t ReadInt(const char* what = "expected a whole number");
  // Reads a line that must hold a real written with ".".
  double ReadReal(const char* what = "expected a number");

  // The 1-based number of the line read last (0 before the first read).
  int LineNo() const { return static_cast<int>(next_); }
  const std::string& Path() const { return path_; }
  const std::vector<std::string>& Lines() const { return lines_; }
  [[noreturn]] void Fail(const std::string& what, const std::string& text) const;

private:
  std::string path_;
  std::vector<std::string> lines_;
  size_t next_ = 0;
};

// Whether a written file is forced to the disk before it replaces the old one: always
// for the player's saves and settings; a playtest's throw-away saves skip it, since
// the sync would cost most of the playtest's time.
enum class Durability { Synced, Unsynced };

// Writes the lines with CR LF breaks to a temporary file of its own beside `path`
// (a new name, created exclusively, so two games writing at once never share one),
// flushes it to disk and renames it over `path` only when it is complete, so a failed
// write never destroys the earlier content. The folder must exist: it is never made
// here. Where the system keeps written files apart (the browser's IndexedDB), the file
// is carried there before this returns (KeepWrittenFile). A failure throws GameError
// "path: cause", the cause in words (WriteFailureCause); the temporary file is removed.
void WriteLinesAtomically(const std::string& path, const std::vector<std::string>& lines,
                          Durability durability = Durability::Synced);

// The same for a file of any bytes (a picture), written as they are.
void WriteBytesAtomically(const std::string& path, const std::string& bytes,
                          Durability durability = Durability::Synced);

// Moves the finished file `temp` over `path` (MoveFileOver): 0, or the error number,
// with `temp` left for the caller. Where the system keeps written files apart (the
// browser's IndexedDB), the file is carried there too; when it cannot be, `path` is
// put back as it was (its earlier bytes, or no file), so the game goes on with what a
// later run will find, and GameError "path: why" is thrown.
int MoveIntoPlace(const std::string& temp, const std::string& path);

// Why a write failed, for the player: "the disk is full", "the folder is read-only",
// or the system's own words for other errors.
std::string WriteFailureCause(int error);

// Refuses a name from a data file that would leave the game folder once it becomes a
// path: an absolute name or one with a ".." component.
void CheckDataName(const std::string& name, const std::string& kind);
// The same, reported as a failure of the file the name would open ("dial/CON.txt: the
// dialogue name ..."), so that whoever named it adds where it is written.
void CheckDataName(const std::string& name, const std::string& kind, const std::string& asFile);

// Whether the bytes are well-formed UTF-8 (overlong forms, surrogates and code points
// past U+10FFFF are not).
bool IsValidUtf8(std::string_view bytes);

// Turns 8-bit text into UTF-8 for display: valid UTF-8 is kept, anything else is
// taken as Latin-1.
std::string ToDisplayUtf8(std::string_view bytes);

// The characters of 8-bit text as the screen shows them: UTF-8 when the text is
// well-formed UTF-8, Latin-1 otherwise.
std::u32string DisplayCharacters(std::string_view bytes);

// The characters of well-formed UTF-8 (as ToDisplayUtf8 gives), each with the byte
// where it starts.
struct Utf8Character {
  char32_t Code;
  size_t Start;
};
std::vector<Utf8Character> DecodeUtf8(std::string_view utf8);
