// The town's layers: pairs of a requirement and a picture drawn over the town.
#include "ContentChecker.h"

#include "dialogue/Requirement.h"
#include "town/ActionList.h"
#include "town/TownLayers.h"
#include "town/TownVoices.h"
#include "platform/GameError.h"
#include "platform/StoryFiles.h"
#include "platform/TextFile.h"

#include "platform/SystemFiles.h"

#include <filesystem>

namespace {

// The requirement without the clock's own flag, which the town sets by itself.
std::string WithoutClockFlag(const std::string& requirement) {
  // Clock entries are dropped in either form, plain or refused with "-". The star is written
  // before every kept entry but the first kept one, so losing an entry at the front leaves no
  // stray separator: the plain clock flag followed by "*Met*Paid" comes back as "Met*Paid". A
  // requirement made only of the clock flag comes back empty.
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
  if (!StoryPathExists(PathOf(relative))) return;  // the town alone
  const std::vector<std::string>* lines = Lines(relative, At(relative, 1));
  if (!lines) return;
  for (const ActionRecord& record : SplitActionList(*lines)) {
    Where at = At(relative, record.line);
    // A requirement without a name ends the whole check. Past this point record.name can be
    // dereferenced.
    if (!record.name) {
      findings_.Error(at, "the requirement has no picture name after it");
      return;
    }
    if (!CheckRequirement(WithoutClockFlag(record.requirement), at))
      findings_.Warning(at, "this layer can never be shown");
    Where name = At(relative, record.line + 1);
    // An empty name gets its own message and never reaches SafeName. A name that passes is noted
    // in townLayers_ whether or not its picture turns out to exist.
    if (record.name->empty())
      findings_.Error(name, "expected a picture name (\"images/\" + name + \".png\")");
    else if (SafeName(*record.name, "picture", name)) {
      townLayers_.insert("images/" + *record.name + ".png");
      NeedPicture("images/" + *record.name + ".png", name);
    }
  }
}

// The town's voices: the minutes between them, then requirement and line pairs.
void ContentChecker::CheckTownVoices() {
  const std::string relative = kTownVoicesFile;
  if (!StoryPathExists(PathOf(relative))) return;  // a silent town
  const std::vector<std::string>* lines = Lines(relative, At(relative, 1));
  if (!lines) return;
  std::vector<TownVoiceProblem> problems;
  ReadTownVoices(*lines, problems);
  for (const TownVoiceProblem& p : problems)
    findings_.Error(At(relative, p.Line), p.What + ": \"" + QuoteForMessage(p.Text) + "\"");
  // A problem on the first line, where the minutes stand, stops the check here. Problems further
  // down do not, so the records below are still looked at one by one.
  if (!problems.empty() && problems[0].Line == 1) return;
  const std::vector<std::string> records(lines->begin() + 1, lines->end());
  for (const ActionRecord& record : SplitActionList(records)) {
    const Where at = At(relative, record.line + 1);
    if (!CheckRequirement(record.requirement, at)) findings_.Warning(at, "this voice is never heard");
    const Where said = At(relative, record.line + 2);
    if (record.name && record.name->empty()) findings_.Warning(said, "the voice says nothing");
    if (record.name) CheckDrawn(*record.name, said);
  }
}
