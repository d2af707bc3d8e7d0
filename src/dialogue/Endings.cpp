/*
 * Turns the story's ending list into records, picks the one the town has reached and keeps the
 * tally of endings the player has met. ReadStoryEndings parses the list through ReadEndingList and
 * hands over at least one record, which ChooseEnding depends on when it falls back to the last.
 * Marking and counting share one key built from the ending's name, so that name ties the list to
 * the saved seen marks.
 */
#include "dialogue/Endings.h"

#include "form/TForm1.h"
#include "dialogue/Requirement.h"
#include "state/SeenBlocks.h"
#include "platform/GameError.h"
#include "platform/StoryFiles.h"
#include "platform/StoryFiles.h"
#include "platform/TextFile.h"

#include <algorithm>

EndingRecord SoleEnding() { return {"", "Ending", "Ending", 0}; }

std::vector<EndingRecord> ReadEndingList(const std::vector<std::string>& lines, std::vector<EndingProblem>& problems) {
  std::vector<EndingRecord> endings;
  for (size_t at = 0; at < lines.size(); at += 3) {
    const int line = static_cast<int>(at) + 1;
    const size_t left = lines.size() - at;
    if (left < 3) {
      // One or two blank lines after the last record are tolerated; a tail with text in it is a
      // record cut short.
      const bool blankTail = std::all_of(lines.begin() + static_cast<std::ptrdiff_t>(at), lines.end(),
                                         [](const std::string& l) { return l.empty(); });
      if (!blankTail) problems.push_back({line, "an ending needs three lines: requirement, dialogue, name", lines[at]});
      break;
    }
    EndingRecord e{lines[at], lines[at + 1], lines[at + 2], line};
    if (e.Dialogue.empty()) {
      problems.push_back({line + 1, "the ending names no dialogue", e.Dialogue});
    } else if (e.Name.empty()) {
      problems.push_back({line + 2, "the ending has no name", e.Name});
    } else if (std::any_of(endings.begin(), endings.end(), [&](const EndingRecord& o) { return o.Name == e.Name; })) {
      problems.push_back({line + 2, "another ending has this name", e.Name});
    } else {
      endings.push_back(std::move(e));
    }
  }
  return endings;
}

StoryEndings ReadStoryEndings(const std::string& path) {
  if (!StoryPathExists(path)) return {{SoleEnding()}, false};
  const std::vector<std::string> lines = ReadLines(path);
  std::vector<EndingProblem> problems;
  StoryEndings story{ReadEndingList(lines, problems), true};
  if (!problems.empty()) FailAt(path, problems.front().Line, problems.front().What, problems.front().Text);
  if (story.Endings.empty()) FailAt(path, 1, "the list names no ending", lines.empty() ? "" : lines.front());
  return story;
}

// The result refers into `endings`, which must outlive it. A blank requirement is met at once, so
// records after it are not reached.
const EndingRecord& ChooseEnding(const TForm1& f, const StoryEndings& endings) {
  const RequirementWorld world{f.Attrib, f.GameTime, f.DEff, f.PEff, f.Story.ClockConditions, f.Story.Alternatives};
  const std::string path = f.DataPath(kEndingsFile);
  for (const EndingRecord& e : endings.Endings)
    if (RequirementMet(e.Requirement, world, {path, e.Line})) return e;
  return endings.Endings.back();
}

namespace {
// Renaming an ending changes its key, so an earlier mark no longer counts for it.
uint64_t EndingKey(const std::string& name) { return SeenBlocks::KeyOf(kEndingsFile, "", name); }
}  // namespace

void MarkEndingSeen(SeenBlocks& seen, const std::string& name) {
  seen.Mark(EndingKey(name));
  seen.Save();
}

EndingsSeenCount CountEndingsSeen(const SeenBlocks& seen, const std::vector<EndingRecord>& endings) {
  EndingsSeenCount count;
  count.Of = static_cast<int>(endings.size());
  for (const EndingRecord& e : endings) count.Seen += seen.Seen(EndingKey(e.Name));
  return count;
}

EndingsSeenCount EndingsSeenIn(const TForm1& f) {
  try {
    const StoryEndings story = ReadStoryEndings(f.DataPath(kEndingsFile));
    if (!story.Listed) return {};
    return CountEndingsSeen(f.Seen, story.Endings);
  } catch (const GameError&) {
    return {};  // the game reports the list when the ending comes
  }
}

std::string EndingsSeenText(EndingsSeenCount count) {
  return "Endings seen: " + std::to_string(count.Seen) + " of " + std::to_string(count.Of);
}
