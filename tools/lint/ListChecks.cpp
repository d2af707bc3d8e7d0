// The lists the game walks: random events and their rest after a scene, the actions'
// dialogue lists, the two new-game lists, the ending's requirement and the credits.
#include "ContentChecker.h"
#include "NearMiss.h"

#include "dialogue/Endings.h"
#include "dialogue/EventList.h"
#include "dialogue/Requirement.h"
#include "dialogue/Script.h"
#include "game/NameList.h"
#include "state/StorySettings.h"
#include "platform/GameError.h"
#include "platform/StoryFiles.h"
#include "platform/SystemFiles.h"
#include "platform/TextFile.h"
#include "town/ActionList.h"
#include "state/EventRest.h"

#include <filesystem>

void ContentChecker::CheckEvents() {
  const std::string relative = "dial/EventsMaster.txt";
  const std::vector<std::string>* lines = Lines(relative, At(relative, 1));
  if (!lines) return;
  EventList events = SplitEvents(*lines);
  for (const EventRecord& event : events.records) {
    bool canHold = CheckRequirement(event.requirement, At(relative, event.line));
    std::optional<int32_t> chance = ParseInt32(event.chance);
    // Text that is no number is an error, while a number of zero or less is only a warning. A
    // chance of 250 ten-thousandths is 2.5 percent.
    if (!chance)
      findings_.Error(At(relative, event.line + 1),
                      "the chance must be a whole number (ten-thousandths): \"" + event.chance + "\"");
    else if (*chance <= 0)
      findings_.Warning(At(relative, event.line + 1),
                        "a chance of " + std::to_string(*chance) + " never fires");
    if (!canHold) findings_.Warning(At(relative, event.line), "this event can never happen");
    map_.Add(relative, "dial/" + event.name + ".txt", StoryMap::Link::Leads);
    NeedDialogue(event.name, At(relative, event.line + 2));
  }
  // Zero stands for a list that ends on a complete event; any other value is the line where the
  // unfinished one is reported.
  if (events.cutShortLine)
    findings_.Error(At(relative, events.cutShortLine),
                    "the last event is cut short: an event is a requirement, a chance and a "
                    "dialogue name");
}

void ContentChecker::CheckActionList(const std::string& list, const Where& from) {
  // The list is marked as seen before its file is read, so a second call with the same name
  // returns at once, even one made while this list is still being checked. An unsafe name is
  // refused first and never marked.
  if (!SafeName(list, "action list", from) || !actionLists_.insert(list).second) return;
  const std::string relative = "dial/Actions/" + list + ".txt";
  const std::vector<std::string>* lines = Lines(relative, from);
  if (!lines) return;
  std::vector<ActionRecord> records = SplitActionList(*lines);
  // Carries the news of an empty requirement over to the next record, which is where the warning
  // belongs.
  bool alwaysHeld = false;
  for (size_t k = 0; k < records.size(); ++k) {
    const ActionRecord& record = records[k];
    Where at = At(relative, record.line);
    if (alwaysHeld) {
      findings_.Warning(at, "never reached: an earlier requirement always holds");
      alwaysHeld = false;  // said once
    }
    if (!record.name) {
      findings_.Error(at, "the requirement has no dialogue name after it");
      return;
    }
    if (!CheckRequirement(record.requirement, at))
      findings_.Warning(at, "this dialogue can never be chosen");
    // With the requirements "A", "" and "B", the second record (k = 1, 2 < 3) sets this and the
    // third is reported as never reached. An empty requirement on the last record is the usual
    // fallback and hides nothing, so it sets nothing.
    if (record.requirement.empty()) alwaysHeld = k + 1 < records.size();
    map_.Add(relative, "dial/" + *record.name + ".txt", StoryMap::Link::Leads);
    NeedDialogue(*record.name, At(relative, record.line + 1));
  }
}

// Here from is a 0-based index, not a line number. When it lies at or past the end there is
// nothing to look at and the answer is true.
static bool AllEmpty(const std::vector<std::string>& lines, int from) {
  for (size_t k = static_cast<size_t>(from); k < lines.size(); ++k)
    if (!lines[k].empty()) return false;
  return true;
}

// A new-game list: (for the opening list) eleven attributes, then a count and as many
// names, each a dialogue below "dial/NewGame/".
void ContentChecker::CheckNewGameList(const std::string& relative, int countLine) {
  const std::vector<std::string>* lines = Lines(relative, At(relative, 1));
  if (!lines) return;
  // Takes 1-based line numbers as the findings do. A line past the end reads as empty text, so a
  // file that is too short gets ordinary findings instead of an access outside the vector.
  auto line = [&](int n) { return n <= static_cast<int>(lines->size()) ? (*lines)[n - 1] : ""; };
  for (int n = 1; n < countLine; ++n)
    if (!ParseInt32(line(n)))
      findings_.Error(At(relative, n), "attribute " + std::to_string(n - 1) +
                                           " must be a whole number: \"" + line(n) + "\"");
  std::optional<int32_t> count = ParseInt32(line(countLine));
  if (!count || *count < 1) {
    findings_.Error(At(relative, countLine), "the count of names must be a whole number of at "
                                             "least 1: \"" + line(countLine) + "\"");
    return;
  }
  int listed = static_cast<int>(lines->size()) - countLine;
  // Neither a count that is too high nor one that is too low ends the check; the names are still
  // followed below. The sum countLine + *count is formed only once *count is known to be below
  // listed, so a huge count cannot overflow it.
  if (*count > listed) {
    findings_.Error(At(relative, countLine), "the count says " + std::to_string(*count) +
                                                 " names but " + std::to_string(listed) +
                                                 " follow");
  } else if (*count < listed && !AllEmpty(*lines, countLine + *count)) {
    findings_.Warning(At(relative, countLine + *count + 1),
                      "the count says " + std::to_string(*count) + " names, so the " +
                          std::to_string(listed - *count) + " lines from here are never read");
  }
  for (const ListedName& name : ReachableNames(*lines, countLine, *count)) {
    map_.Add(relative, "dial/NewGame/" + name.name + ".txt", StoryMap::Link::Leads);
    NeedDialogue("NewGame/" + name.name, At(relative, name.line));
  }
}

// The quiet spell after a scene is optional; when the file is there, its first line
// must be a rest the game takes.
void ContentChecker::CheckEventRest() {
  const std::string relative = kEventRestFile;
  if (!StoryPathExists(PathOf(relative))) return;
  const std::vector<std::string>* lines = Lines(relative, At(relative, 1));
  if (!lines) return;
  // An empty file has no front(), so it is judged as if its first line were empty.
  const std::string first = lines->empty() ? std::string() : lines->front();
  if (std::optional<std::string> problem = EventRestProblem(first))
    findings_.Error(At(relative, 1), *problem + ": \"" + QuoteForMessage(first) + "\"");
}

// The story's settings are optional; an unknown key is passed over by the game, so it is
// a warning (most often a misspelt key), and a value the game cannot use is an error.
void ContentChecker::CheckStorySettings() {
  const std::string relative = kStorySettingsFile;
  if (!StoryPathExists(PathOf(relative))) return;
  try {
    // Called only for the exception it may throw; the lines themselves are dropped and fetched
    // again through Lines below. When it throws, story_ is left as it was.
    ReadLines(PathOf(relative));  // as the game reads it, with a list's limits
  } catch (const GameError& e) {
    findings_.Error(At(relative, 1), std::string(e.what()) +
                                         "; the game reads none of its settings and plays with every switch off");
    return;
  }
  const std::vector<std::string>* lines = Lines(relative, At(relative, 1));
  if (!lines) return;
  std::vector<std::string> known;
  for (const StorySettingKey& key : StorySettingKeys()) known.push_back(key.Name);
  std::vector<StorySettingProblem> problems;
  // CheckBlockFits lays dialogues out by story_.Reflow and story_.Rewind, so a dialogue checked
  // before this assignment is measured with whatever story_ held until then.
  story_ = ParseStorySettings(*lines, &problems);
  for (const StorySettingProblem& p : problems) {
    std::string message = p.What;
    if (p.Warning) {
      // The key is the text before the first "=". Without one, find returns npos and substr takes
      // the whole line, so a bare word can still get a suggestion.
      const std::string name = p.Text.substr(0, p.Text.find('='));
      if (std::optional<std::string> near = NearestName(name, known)) message += "; did you mean " + *near + "?";
      findings_.Warning(At(relative, p.Line), message);
    } else {
      findings_.Error(At(relative, p.Line), message + ": \"" + QuoteForMessage(p.Text) + "\"");
    }
  }
}

// The ending's dialogue comes from one of two places: the list in kEndingsFile when it exists,
// else dial/Ending.txt. The requirement in EndingReqr.txt is checked in both cases, but its guard
// flag is looked for here only without a list; with one, CheckEndingList looks for it in each
// ending's own dialogue.
void ContentChecker::CheckEnding() {
  const std::string relative = "txts/EndingReqr.txt";
  const std::vector<std::string>* lines = Lines(relative, At(relative, 1));
  // Stays empty when the file cannot be read, which makes CheckEndingList skip the guard check.
  std::string requirement;
  const bool listed = StoryPathExists(PathOf(kEndingsFile));
  if (lines) {
    requirement = lines->empty() ? "" : lines->front();
    if (requirement.empty())
      findings_.Warning(At(relative, 1), "an empty requirement starts the ending in the first "
                                         "minute in the town");
    else if (!CheckRequirement(requirement, At(relative, 1)))
      findings_.Warning(At(relative, 1), "the ending can never start");
    else if (!listed)
      CheckEndingGuard(requirement, "Ending", At(relative, 1));
  }
  if (listed) {
    CheckEndingList(requirement);
    return;
  }
  map_.Add(relative, "dial/Ending.txt", StoryMap::Link::Leads);
  NeedDialogue("Ending", At(relative, 1));
}

// txts/Endings.txt: each ending's requirement, its dialogue, which must end the ending
// as dial/Ending.txt would, and a name of its own.
void ContentChecker::CheckEndingList(const std::string& due) {
  const std::vector<std::string>* lines = Lines(kEndingsFile, At(kEndingsFile, 1));
  if (!lines) return;
  std::vector<EndingProblem> problems;
  const std::vector<EndingRecord> endings = ReadEndingList(*lines, problems);
  for (const EndingProblem& p : problems)
    findings_.Error(At(kEndingsFile, p.Line), p.What + ": \"" + QuoteForMessage(p.Text) + "\"");
  // Said only when nothing else was: a list whose entries were all refused already has its
  // problems reported above.
  if (endings.empty() && problems.empty()) findings_.Error(At(kEndingsFile, 1), "the list names no ending");
  for (size_t i = 0; i < endings.size(); ++i) {
    const EndingRecord& e = endings[i];
    const Where at = At(kEndingsFile, e.Line);
    // A requirement that cannot hold is worded differently for the last ending, since that one is
    // also the fallback. Of three endings, that is i = 2, where i + 1 equals the size.
    if (!CheckRequirement(e.Requirement, at))
      findings_.Warning(at, "this ending is never chosen" +
                                std::string(i + 1 == endings.size() ? " by its requirement (it still comes when no other does)" : ""));
    const Where dialogueAt = At(kEndingsFile, e.Line + 1);
    // The link starts at EndingReqr.txt and not at the list, so on the map every ending hangs from
    // the same file as the single dial/Ending.txt would.
    map_.Add("txts/EndingReqr.txt", "dial/" + e.Dialogue + ".txt", StoryMap::Link::Leads);
    NeedDialogue(e.Dialogue, dialogueAt);
    if (!due.empty()) CheckEndingGuard(due, e.Dialogue, dialogueAt);
  }
}

// Nothing records that the ending was played: only a flag that the requirement refuses
// and the "Ending" dialogue sets keeps the ending and the credits from coming back in
// the next minute in town.
void ContentChecker::CheckEndingGuard(const std::string& requirement, const std::string& dialogue, const Where& at) {
  // Collects the flags refused by the requirement, without their "-". For "-EndingSeen*Met" the
  // set holds just "EndingSeen".
  std::set<std::string> refused;
  for (const std::string& entry : SplitAtStars(requirement)) {
    Condition c = ReadCondition(entry);
    if (c.Kind == ConditionKind::Flag && c.Negated) refused.insert(c.Text);
    // A refused flag therefore counts only when it stands before the first comparison that is not
    // negated.
    if (c.IsComparison() && !c.Negated) break;  // decides the line; nothing after it is read
  }
  const std::string file = "dial/" + dialogue + ".txt";
  if (!StoryPathExists(PathOf(file))) return;  // said where it is named
  const std::vector<std::string>* lines = Lines(file, at);
  if (!lines) return;
  DialogueOutline outline = OutlineDialogue(*lines);
  // Only the effects of the closing part count. Each one holds an index into the file's lines,
  // tested against both ends before use, and that line is split at its stars: "Paid*EndingSeen"
  // sets two flags, and one match with the refused set is enough to return without a finding. A
  // dialogue with no closing part goes straight to the warning.
  if (outline.Closing)
    for (const EffectOutline& e : outline.Closing->Effects)
      if (e.Effect >= 0 && e.Effect < static_cast<int>(lines->size()))
        for (const std::string& entry : SplitAtStars((*lines)[static_cast<size_t>(e.Effect)]))
          if (refused.count(entry)) return;
  // The finding may stand in EndingReqr.txt itself or, for a listed ending, in the list. The
  // message then says "here" or names the other file, so the author is sent to the requirement
  // that has to change.
  const bool here = at.file == At("txts/EndingReqr.txt", 1).file;
  findings_.Warning(at, "the \"" + dialogue + "\" dialogue sets none of the flags " +
                            (here ? "this requirement" : "txts/EndingReqr.txt") +
                            " refuses, so the ending and the credits repeat for as long as it holds "
                            "(refuse a flag " + (here ? "here" : "there") + ", such as \"-EndingSeen\", and set it in " +
                            file + ")");
}

void ContentChecker::CheckCredits() {
  const std::string relative = "txts/Credits.txt";
  const std::vector<std::string>* lines = Lines(relative, At(relative, 1));
  if (!lines) return;
  if (lines->empty()) findings_.Warning(At(relative, 1), "the credits are empty");
  // CheckDrawn stops at the first character it reports, so each line of the credits gives at most
  // one such finding.
  for (size_t k = 0; k < lines->size(); ++k) CheckDrawn((*lines)[k], At(relative, static_cast<int>(k) + 1));
}
