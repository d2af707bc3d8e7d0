#include "ContentChecker.h"

#include "platform/GameError.h"
#include "platform/Picture.h"
#include "platform/TextFile.h"
#include "state/GameState.h"

#include <filesystem>
#include <ostream>

ContentChecker::ContentChecker(std::string root) : root_(std::move(root)) {}

const Findings& ContentChecker::Run() {
  // Where the game starts: the main menu at start-up, the pause menu of a game, the
  // town after the opening dialogues, and the files the clock and the music read.
  VisitMenu("MainMenu", StateMenu, At("txts/MainMenu.txt", 1));
  VisitMenu("GameMenu", StateMenu, At("txts/GameMenu.txt", 1));
  VisitMenu("Town", StateTown, At("txts/Town.txt", 1));
  NeedTownPictures(At("txts/Town.txt", 1));
  CheckNewGameList("dial/NewGame/SMaster.txt", 12);
  CheckNewGameList("dial/NewGame/EMaster.txt", 1);
  CheckEvents();
  CheckEnding();
  CheckCredits();
  CheckPlaylist("soundtrack/MasterFile.txt");
  CheckPlaylist("soundtrack/CreditsFile.txt");
  ReportFlags();
  CheckUnreferencedDialogues();
  return findings_;
}

std::string ContentChecker::PathOf(const std::string& relative) const {
  return root_.empty() ? relative : root_ + "/" + relative;
}

const std::vector<std::string>* ContentChecker::Lines(const std::string& relative,
                                                      const Where& from) {
  auto found = files_.find(relative);
  if (found == files_.end()) {
    std::optional<std::vector<std::string>> lines;
    try {
      lines = ReadLines(PathOf(relative));
    } catch (const GameError& e) {
      findings_.Error(from, e.what());
    }
    found = files_.emplace(relative, std::move(lines)).first;
  }
  return found->second ? &*found->second : nullptr;
}

bool ContentChecker::NeedPicture(const std::string& relative, const Where& from) {
  auto found = pictures_.find(relative);
  if (found != pictures_.end()) return found->second;
  bool ok = true;
  try {
    Picture::FromFile(PathOf(relative), false);
  } catch (const GameError& e) {
    findings_.Error(from, e.what());
    ok = false;
  }
  pictures_[relative] = ok;
  return ok;
}

bool ContentChecker::SafeName(const std::string& name, const std::string& kind,
                              const Where& from) {
  try {
    CheckDataName(name, kind);
    return true;
  } catch (const GameError& e) {
    findings_.Error(from, e.what());
    return false;
  }
}

// A dialogue file that nothing starts is most likely a name spelled two ways.
void ContentChecker::CheckUnreferencedDialogues() {
  namespace fs = std::filesystem;
  std::error_code ec;
  fs::path dial = fs::path(PathOf("dial"));
  if (!fs::is_directory(dial, ec)) return;
  std::set<std::string> lists = {"dial/EventsMaster.txt", "dial/NewGame/SMaster.txt",
                                 "dial/NewGame/EMaster.txt"};
  for (auto it = fs::recursive_directory_iterator(dial, ec); !ec && it != fs::end(it);
       it.increment(ec)) {
    if (!it->is_regular_file(ec) || it->path().extension() != ".txt") continue;
    std::string relative = "dial/" + fs::relative(it->path(), dial, ec).generic_string();
    if (relative.rfind("dial/Actions/", 0) == 0 || lists.count(relative)) continue;
    if (!dialogues_.count(relative))
      findings_.Note(At(relative, 1), "no menu, list or event ever starts this dialogue");
  }
}

int RunLint(int argc, const char* const* argv, std::ostream& out) {
  std::vector<std::string> args(argv + 1, argv + argc);
  bool strict = !args.empty() && args.front() == "--strict";
  if (strict) args.erase(args.begin());
  if (args.size() > 1 || (!args.empty() && args.front().rfind("-", 0) == 0)) {
    out << "usage: vellmoor-lint [--strict] [FOLDER]\n";
    return 2;
  }
  std::string root = args.empty() ? "" : args.front();
  while (root.size() > 1 && root.back() == '/') root.pop_back();
  if (root == ".") root.clear();
  ContentChecker checker(root);
  const Findings& findings = checker.Run();
  for (const Finding& f : findings.Sorted()) out << FormatFinding(f) << "\n";
  out << Summary(findings) << "\n";
  int failing = findings.Count(Severity::Error) + (strict ? findings.Count(Severity::Warning) : 0);
  return failing > 0 ? 1 : 0;
}
