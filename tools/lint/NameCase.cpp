// Names in other capitals. The game opens a file by its exact name, and letter case
// counts on Linux and in the browser: "button.png" for "Button.png" works on a disk that
// ignores case and nowhere else, and an optional picture in the wrong case is passed
// over without a word.
#include "ContentChecker.h"

#include "NearMiss.h"

#include "platform/StoryFiles.h"

#include <algorithm>
#include <cctype>

namespace {

std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// The files a story may add and the game looks for by name; nothing names them, so
// nothing else reports them in the wrong case.
const char* const kOptionalFiles[] = {
    "images/Button.png",    "images/MenuPlate.png", "images/Clock.png",     "images/History.png",
    "images/Dialogue.jpg",  "images/Credits.jpg",   "txts/Story.txt",       "txts/ActionTexts.txt",
    "txts/TownVoices.txt",  "txts/TownLayers.txt",  "txts/EventRest.txt"};

std::string FolderOf(const std::string& relative) {
  const size_t slash = relative.rfind('/');
  return slash == std::string::npos ? "" : relative.substr(0, slash);
}

std::string FileNameOf(const std::string& relative) {
  const size_t slash = relative.rfind('/');
  return slash == std::string::npos ? relative : relative.substr(slash + 1);
}

}  // namespace

const std::vector<std::string>& ContentChecker::NamesIn(const std::string& folder) {
  auto found = folderNames_.find(folder);
  if (found != folderNames_.end()) return found->second;
  const std::string path = folder.empty() ? (root_.empty() ? "." : root_) : PathOf(folder);
  return folderNames_.emplace(folder, StoryFolderNames(path)).first->second;
}

std::optional<std::string> ContentChecker::InOtherCase(const std::string& relative) {
  const std::vector<std::string>& names = NamesIn(FolderOf(relative));
  const std::string name = FileNameOf(relative);
  if (std::find(names.begin(), names.end(), name) != names.end()) return std::nullopt;
  for (const std::string& other : names)
    if (Lower(other) == Lower(name)) return other;
  return std::nullopt;
}

std::string ContentChecker::OtherCase(const std::string& relative) {
  const std::optional<std::string> other = InOtherCase(relative);
  return other ? "; did you mean " + *other + "?" : "";
}

void ContentChecker::CheckOpenedInItsCase(const std::string& relative, const Where& from) {
  if (const std::optional<std::string> other = InOtherCase(relative))
    findings_.Error(from, relative + " is named " + *other + " on this disk, which ignores letter case; on Linux "
                              "and in the browser it cannot be opened: name it " + FileNameOf(relative));
}

void ContentChecker::CheckCaseOfOptionalFiles() {
  std::vector<std::string> wanted(std::begin(kOptionalFiles), std::end(kOptionalFiles));
  for (const std::string& place : places_) wanted.push_back("images/" + place + ".Night.jpg");
  for (const std::string& relative : wanted)
    if (const std::optional<std::string> other = InOtherCase(relative)) {
      const std::string folder = FolderOf(relative);
      findings_.Error(At(folder.empty() ? *other : folder + "/" + *other, 1),
                      "the game looks for " + relative + " and passes over this file where letter case counts "
                      "(on Linux and in the browser); did you mean " + FileNameOf(relative) + "?");
    }
}

// A dialogue a list or menu names and the folder lacks: the same name in other
// capitals, else the nearest dialogue there is ("Inn/Rumor" for "Inn/Rumour").
std::string ContentChecker::NameHint(const std::string& relative) {
  const std::string other = OtherCase(relative);
  if (!other.empty() || relative.rfind("dial/", 0) != 0 || relative.rfind("dial/Actions/", 0) == 0) return other;
  std::vector<std::string> dialogues;
  for (const std::string& file : FilesUnder("dial"))
    if (file.rfind("dial/Actions/", 0) != 0) dialogues.push_back(file.substr(5, file.size() - 9));
  const std::string name = relative.substr(5, relative.size() - 9);
  const std::optional<std::string> near = NearestName(name, dialogues);
  return near ? "; did you mean " + *near + "?" : "";
}
