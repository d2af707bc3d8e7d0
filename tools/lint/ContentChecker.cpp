#include "ContentChecker.h"

#include "menus/MenuFile.h"
#include "platform/Canvas.h"
#include "platform/Fonts.h"
#include "platform/GameError.h"
#include "platform/PictureBatch.h"
#include "platform/StoryFiles.h"
#include "platform/StoryFolder.h"
#include "platform/Picture.h"
#include "platform/SystemFiles.h"
#include "platform/TextFile.h"
#include "state/GameState.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string_view>
#include <ostream>

// The checker reads every kind of file through one cache, so it takes the largest
// limit the game allows any of them.
static constexpr FileLimit kDataFileLimit{kDialogueLimit.Bytes, "a data file"};

ContentChecker::ContentChecker(std::string root) : root_(std::move(root)) {
  findings_.ShowRelativeTo(root_);
  SetStoryFolder(root_);  // a file linked out of the folder is refused, as the game refuses it
}

ContentChecker::~ContentChecker() = default;

const Findings& ContentChecker::Run() {
  DecodePicturesAhead();
  CheckStorySettings();  // first: its switches change how requirements read and which targets a menu may name
  // Where the game starts: the main menu at start-up, the pause menu of a game, the
  // town after the opening dialogues, and the files the clock and the music read.
  VisitMenu("MainMenu", StateMenu, At("txts/MainMenu.txt", 1));
  VisitMenu("GameMenu", StateMenu, At("txts/GameMenu.txt", 1));
  VisitMenu("Town", StateTown, At("txts/Town.txt", 1));
  NeedTownPictures(At("txts/Town.txt", 1));
  CheckNewGameList("dial/NewGame/SMaster.txt", 12);
  CheckNewGameList("dial/NewGame/EMaster.txt", 1);
  CheckEvents();
  CheckEventRest();
  CheckEnding();
  CheckCredits();
  CheckTownLayers();
  CheckActionTexts();
  CheckTownVoices();
  CheckPlaylist("soundtrack/MasterFile.txt");
  CheckPlaylist("soundtrack/CreditsFile.txt");
  CheckUnreachedFiles();
  CheckCaseOfOptionalFiles();
  if (StoryPathExists(PathOf("images/Button.png")) &&
      NeedPicture("images/Button.png", At("images/Button.png", 1)))
    CheckButtonFrame();
  ReportFlags();
  return findings_;
}

std::string ContentChecker::PathOf(const std::string& relative) const {
  return root_.empty() ? relative : root_ + "/" + relative;
}

std::string ContentChecker::FileOf(const Where& at) const {
  const std::string prefix = root_.empty() ? "" : root_ + "/";
  return at.file.rfind(prefix, 0) == 0 ? at.file.substr(prefix.size()) : at.file;
}

const std::vector<std::string>* ContentChecker::Lines(const std::string& relative,
                                                      const Where& from) {
  auto found = files_.find(relative);
  if (found == files_.end()) {
    std::optional<std::vector<std::string>> lines;
    try {
      lines = ReadLines(PathOf(relative), kDataFileLimit);
      CheckOpenedInItsCase(relative, from);
      if (!CheckEncoding(relative, *lines)) lines.reset();
    } catch (const GameError& e) {
      findings_.Error(from, e.what() + NameHint(relative));
    }
    found = files_.emplace(relative, std::move(lines)).first;
  }
  return found->second ? &*found->second : nullptr;
}

// The game reads 8-bit text. A UTF-16 file is unreadable to it (its lines are full of
// NUL bytes), and so is a line with a NUL byte in it, so its other findings would be noise; a UTF-8 byte-order mark ends up
// in front of the first line's text.
bool ContentChecker::CheckEncoding(const std::string& relative, const std::vector<std::string>& lines) {
  std::string head;
  try {
    head = ReadFileBytes(PathOf(relative), kDataFileLimit).substr(0, 512);
  } catch (const GameError&) {  // it was read a moment ago; the read said why if not
  }
  auto starts = [&](std::string_view mark) { return head.compare(0, mark.size(), mark) == 0; };
  const char* problem = nullptr;
  if (starts("\xFF\xFE")) problem = "the file is UTF-16 (little-endian, with a byte-order mark)";
  else if (starts("\xFE\xFF")) problem = "the file is UTF-16 (big-endian, with a byte-order mark)";
  if (problem) {
    findings_.Error(At(relative, 1), std::string(problem) + "; save it as UTF-8 or 8-bit text");
    return false;
  }
  for (size_t i = 0; i < lines.size(); ++i) {
    const size_t nuls = static_cast<size_t>(std::count(lines[i].begin(), lines[i].end(), '\0'));
    if (nuls == 0) continue;
    // Every other byte NUL: the letters of UTF-16 text.
    const bool utf16 = nuls * 3 >= lines[i].size();
    findings_.Error(At(relative, static_cast<int>(i) + 1),
                    std::string("a NUL byte at line ") + std::to_string(i + 1) +
                        (utf16 ? ": it looks like UTF-16 without a byte-order mark; save it as UTF-8 or 8-bit text"
                               : "; remove it"));
    return false;
  }
  if (starts("\xEF\xBB\xBF"))
    findings_.Error(At(relative, 1), "the file begins with a UTF-8 byte-order mark; save it "
                                     "without one (\"UTF-8\", not \"UTF-8 with BOM\")");
  return true;
}

void ContentChecker::DecodePicturesAhead() {
  std::vector<std::string> relatives, paths;
  for (const char* folder : {"images", "speakers"}) {
    for (const std::string& file : StoryFilesUnder(PathOf(folder))) {
      const std::string extension = Utf8FromPath(PathFromUtf8(file).extension());
      if (extension != ".jpg" && extension != ".png") continue;
      relatives.push_back(std::string(folder) + "/" + file);
      paths.push_back(PathOf(relatives.back()));
    }
  }
  std::vector<std::string> errors = TryDecodePictures(paths);
  for (size_t i = 0; i < relatives.size(); ++i) decodedAhead_[relatives[i]] = errors[i];
}

bool ContentChecker::NeedPicture(const std::string& relative, const Where& from) {
  auto found = pictures_.find(relative);
  if (found != pictures_.end()) return found->second;
  std::string error;
  if (auto ahead = decodedAhead_.find(relative); ahead != decodedAhead_.end()) {
    error = ahead->second;
  } else {
    try {
      Picture::FromFile(PathOf(relative), false);
    } catch (const GameError& e) {
      error = e.what();
    }
  }
  if (!error.empty() && !StoryPathExists(PathOf(relative))) error += OtherExtension(relative);
  if (!error.empty()) {
    findings_.Error(from, error);
  } else {
    CheckOpenedInItsCase(relative, from);
    CheckShape(relative);
    if (relative == "images/Town.png") CheckTownBelowSky(relative);
  }
  return pictures_[relative] = error.empty();
}

bool ContentChecker::SafeName(const std::string& name, const std::string& kind,
                              const Where& from) {
  try {
    CheckDataName(name, kind);
    // Where the system takes such a name it still cannot travel: Windows refuses it.
    if (HasWindowsReservedName(name))
      findings_.Warning(from, "the " + kind + " name \"" + name +
                                  "\" is a device name on Windows (CON, NUL, COM1..., or ending in a "
                                  "dot or a space): the story cannot be played there");
    return true;
  } catch (const GameError& e) {
    findings_.Error(from, e.what());
    return false;
  }
}

// The data files below `folder` (relative paths, sorted), for the files that nothing
// the walk followed names: a name spelled two ways or a file left behind. They get
// every check too, so a broken link hides no mistake behind it.
std::vector<std::string> ContentChecker::FilesUnder(const std::string& folder) const {
  std::vector<std::string> found;
  // As the story names the file: a link is named, not the file it leads to.
  for (const std::string& file : StoryFilesUnder(PathOf(folder)))
    if (Utf8FromPath(PathFromUtf8(file).extension()) == ".txt") found.push_back(folder + "/" + file);
  return found;
}

static std::string WithoutTxt(const std::string& path, size_t prefix) {
  return path.substr(prefix, path.size() - prefix - 4);
}

void ContentChecker::CheckUnreachedFiles() {
  const std::string actions = "dial/Actions/";
  for (const std::string& relative : FilesUnder("dial/Actions")) {
    std::string list = WithoutTxt(relative, actions.size());
    if (actionLists_.count(list)) continue;
    findings_.Note(At(relative, 1), "no place's button ever reads this list");
    map_.AddFile(relative);
    CheckActionList(list, At(relative, 1));
  }
  const std::set<std::string> lists = {"dial/EventsMaster.txt", "dial/NewGame/SMaster.txt",
                                       "dial/NewGame/EMaster.txt"};
  for (const std::string& relative : FilesUnder("dial")) {
    if (relative.rfind(actions, 0) == 0 || lists.count(relative) || dialogues_.count(relative))
      continue;
    findings_.Note(At(relative, 1), "no menu, list or event ever starts this dialogue");
    map_.AddFile(relative);
    dialogues_.insert(relative);
    if (Lines(relative, At(relative, 1))) CheckDialogue(relative);
  }
  for (const std::string& relative : FilesUnder("txts")) {
    std::string menu = WithoutTxt(relative, 5);
    if (HoldsNoButtons(relative) || menus_.count(menu) || relative.find('/', 5) != std::string::npos)
      continue;
    findings_.Note(At(relative, 1), "no button or screen ever opens this menu");
    map_.AddFile(relative);
    Menu(menu, At(relative, 1));
  }
}

static const char kLintUsage[] =
    "Usage: vellmoor-lint [--strict] [--map FILE] [FOLDER]\n"
    "Checks a story's data folder the way the game reads it: every file, reachable or\n"
    "not. Prints one finding a line (FILE:LINE: error|warning|note: message, FILE\n"
    "relative to FOLDER), then a summary. FOLDER defaults to the working folder.\n\n"
    "  --strict    exit 1 on warnings too, as CI runs it\n"
    "  --map FILE  also write the story map: screens, actions and lists, the dialogues\n"
    "              they start, the story flags set and tested, the ending; SVG drawn\n"
    "              by Graphviz's dot, or DOT text when FILE ends in .dot or dot is\n"
    "              not installed\n"
    "  --help      show this help and exit\n\n"
    "Exit status: 0 fit to ship, 1 errors found, 2 a bad command line.\n";

int RunLint(int argc, const char* const* argv, std::ostream& out) {
  std::vector<std::string> args(argv + 1, argv + argc);
  bool strict = false;
  std::optional<std::string> mapFile;
  std::vector<std::string> folders;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--help") {
      out << kLintUsage;
      return 0;
    }
    if (arg == "--strict") strict = true;
    else if (arg == "--map" && i + 1 < args.size() && !args[i + 1].empty()) mapFile = args[++i];
    else if (arg == "--map") {
      out << "vellmoor-lint: --map needs a file name (try --help)\n";
      return 2;
    } else if (arg.rfind("-", 0) == 0 || !folders.empty()) {
      out << "vellmoor-lint: unexpected argument \"" << arg << "\" (try --help)\n";
      return 2;
    } else folders.push_back(arg);
  }
  std::string root = folders.empty() ? "" : folders.front();
  while (root.size() > 1 && root.back() == '/') root.pop_back();
  if (root == ".") root.clear();
  if (std::string refusal = StoryFolderProblem(root); !refusal.empty()) {
    out << root << ": error: " << refusal << "\n1 error, 0 warnings, 0 notes\n";
    return 1;
  }
  ContentChecker checker(root);
  const Findings& findings = checker.Run();
  for (const Finding& f : findings.Sorted()) out << FormatFinding(f) << "\n";
  out << Summary(findings) << "\n";
  if (mapFile) {
    try {
      const std::string drawnAs = WriteStoryMap(checker.Map(), *mapFile);  // said only once it is written
      out << "The story map is in " << *mapFile << " (" << drawnAs << ").\n";
    } catch (const std::exception& e) {
      out << "vellmoor-lint: " << e.what() << "\n";
      return 2;
    }
  }
  int failing = findings.Count(Severity::Error) + (strict ? findings.Count(Severity::Warning) : 0);
  return failing > 0 ? 1 : 0;
}
