#pragma once
// Where the player's own files live: settings under the XDG config home, saves and
// other written data under the XDG data home, each in a "vellmoor" folder. The one
// place that decides it, so the game never writes beside data that is not its own.

#include "platform/DataFolder.h"

#include "platform/SystemFiles.h"

#include <optional>
#include <string>
#include <vector>

// $XDG_CONFIG_HOME/vellmoor, or ~/.config/vellmoor; empty when neither variable says
// where (no home at all).
std::string UserConfigFolder();

// $XDG_DATA_HOME/vellmoor, or ~/.local/share/vellmoor; empty when neither is set.
std::string UserDataFolder();

// The file the player's settings are remembered in: "settings" in UserConfigFolder();
// empty when there is no such folder.
std::string UserSettingsFile();

// Makes the folder and its parents when missing; false when it cannot.
bool MakeFolders(const std::string& folder);

// The file that remembers which text of the story in `data` the player has seen:
// "seen/NAME-HASH.txt" under UserDataFolder(), NAME being the data folder's own name
// and HASH its full path's, so two stories never share one; for a story file
// "seen/stories/ID.txt", by its id (StoryFileId), wherever the file lies. Empty
// without a home.
std::string SeenTextFile(const DataFolder& data);

// Makes the saves folder and the folders it lies in when missing, but never the story
// folder or its parents: a story folder moved or deleted while the game plays is not
// made again at its old place. Throws GameError "folder: cannot be made: why".
void MakeSavesFolder(const std::string& folder);

// When HOME or an XDG_*_HOME variable holds a relative path (ignored as if unset),
// one line that says which and where settings and saves go instead; empty otherwise.
std::string IgnoredHomeNotice(const DataFolder& data);

// The folder of the save slots: "saves" in the data folder when it is the player's own
// and writable (a source tree or a story folder), else "saves" under UserDataFolder();
// an installed data folder is never written. A story file's slots go to
// "stories/ID" under UserDataFolder(), one folder per story id (StoryFileId). The
// first save creates it. Empty only for a story file with no home to keep saves in.
// A saves folder that is there but cannot be written (a folder guard on Windows, a
// read-only copy) counts as no place of the player's: saves go to the user's folder.
std::string SavesFolder(const DataFolder& data);

struct SavesPlace {
  std::string Folder;  // as SavesFolder gives it
  std::string Barred;  // the data folder's own "saves" when it was passed over for not
                       // being writable; empty otherwise
};
// The same, with why; `canWriteIn` decides whether a folder can be written (tests
// give their own: a root user can write anywhere).
SavesPlace ChooseSavesFolder(const DataFolder& data, bool (*canWriteIn)(const std::string&) = CanWriteIn);

// "the folder DATA/saves cannot be written: saves go to FOLDER", or empty when the
// saves are where they always are.
std::string SavesPlaceNotice(const SavesPlace& place);

// The id that names a story file's folder under UserDataFolder(): its id= when it
// has one, else its file name made into one ("Fen Road.vellmoor" -> "Fen-Road").
std::string StoryFileId(const DataFolder& data);

// Whether `text` is a story's name as id= and version= take it: letters, digits, dots
// and dashes, not empty, and not "." or ".." alone.
bool IsStoryName(const std::string& text);

// The extension of a story file.
constexpr const char* kStoryFileExtension = ".vellmoor";

// "stories" under UserDataFolder(): the story files the player added, as ID.vellmoor
// (the folders in there are each story's saves); empty without a home.
std::string PlayersLibraryFolder();

// The arguments a game that starts itself again may be given back by a host that
// carries them across the start (a web page reloads itself): only those the game
// makes, nothing that outside words could point elsewhere. None; "--data" with a story
// file right in the player's library `library`, named ID.vellmoor after an id the game
// takes; and "--window WxH" after either. Anything else is refused (nullopt), and the
// game then starts as it would without them.
std::optional<std::vector<std::string>> ArgumentsToStartAgain(const std::vector<std::string>& args,
                                                              const std::string& library);
