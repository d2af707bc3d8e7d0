// The town's layers: pairs of a requirement and a picture drawn over the town.
#include "ContentChecker.h"

#include "dialogue/Requirement.h"
#include "town/ActionList.h"
#include "town/TownLayers.h"

#include "platform/SystemFiles.h"

#include <filesystem>

namespace {

// The requirement without the clock's own flag, which the town sets by itself.
std::string WithoutClockFlag(const std::string& requirement) {
  std::string kept;
  bool first = true;
  for (const std::string& entry : SplitAtStars(requirement)) {
    if (entry == kNightFlag || entry == std::string("-") + kNightFlag) continue;
    kept += (first ? "" : "*") + entry;
    first = false;
  }
  return kept;
}

}  // namespace

void ContentChecker::CheckTownLayers() {
  const std::string relative = "txts/TownLayers.txt";
  std::error_code ec;
  if (!std::filesystem::exists(PathFromUtf8(PathOf(relative)), ec)) return;  // the town alone
  const std::vector<std::string>* lines = Lines(relative, At(relative, 1));
  if (!lines) return;
  for (const ActionRecord& record : SplitActionList(*lines)) {
    Where at = At(relative, record.line);
    if (!record.name) {
      findings_.Error(at, "the requirement has no picture name after it");
      return;
    }
    if (!CheckRequirement(WithoutClockFlag(record.requirement), at))
      findings_.Warning(at, "this layer can never be shown");
    Where name = At(relative, record.line + 1);
    if (record.name->empty())
      findings_.Error(name, "expected a picture name (\"images/\" + name + \".png\")");
    else if (SafeName(*record.name, "picture", name))
      NeedPicture("images/" + *record.name + ".png", name);
  }
}
