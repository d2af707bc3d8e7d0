#include "town/TownVoices.h"

#include "form/TForm1.h"
#include "dialogue/Requirement.h"
#include "platform/GameError.h"
#include "platform/StoryFiles.h"
#include "platform/TextFile.h"
#include "platform/SystemFiles.h"
#include "town/ActionList.h"

#include <filesystem>

TownVoiceList ReadTownVoices(const std::vector<std::string>& lines, std::vector<TownVoiceProblem>& problems) {
  TownVoiceList list;
  std::optional<int32_t> minutes = lines.empty() ? std::nullopt : ParseInt32(lines[0]);
  if (!minutes || *minutes < 1 || *minutes > 1440) {
    problems.push_back({1, "expected the minutes between two voices, 1 to 1440", lines.empty() ? "" : lines[0]});
    return list;
  }
  list.Minutes = *minutes;
  // The interval line is cut off before the records are split, so one is added to each record's
  // line to match the file.
  const std::vector<std::string> records(lines.begin() + 1, lines.end());
  for (const ActionRecord& record : SplitActionList(records)) {
    const int32_t line = record.line + 1;
    if (!record.name) {
      problems.push_back({line, "the requirement has no line to say after it", record.requirement});
      continue;
    }
    bool usable = true;
    for (const std::string& entry : SplitAtStars(record.requirement)) {
      Condition c = ReadCondition(entry, true);
      if ((c.IsComparison() || c.ComparesClock()) && !c.Number) usable = false;
    }
    if (!usable) {
      problems.push_back({line, "a comparison must end in a whole number", record.requirement});
      continue;
    }
    list.Voices.push_back({record.requirement, *record.name, line});
  }
  return list;
}

// Called in every minute in the town after the event roll: says the next voice when
// one is due. A list that cannot be read is reported once, until it can be again.
void TForm1::SpeakTownVoice() {
  const std::string path = DataPath(kTownVoicesFile);
  if (GameTime < Voice.SaidAt) Voice.Reset(GameTime);  // a game loaded from before
  // No list, no voices; a list that is there but is no file (a link to a device) is
  // reported as any list that cannot be read.
  if (!StoryPathExists(path)) return;
  TownVoiceList list;
  try {
    std::vector<TownVoiceProblem> problems;
    list = ReadTownVoices(VoicesFile.Lines(path), problems);
    if (!problems.empty()) FailAt(path, problems[0].Line, problems[0].What, problems[0].Text);
  } catch (const GameError&) {
    if (Voice.ReportShown) return;
    Voice.ReportShown = true;
    throw;
  }
  Voice.ReportShown = false;
  if (GameTime - Voice.SaidAt < list.Minutes || list.Voices.empty()) return;
  for (size_t k = 0; k < list.Voices.size(); ++k) {
    const size_t i = (Voice.Next + k) % list.Voices.size();
    const TownVoice& v = list.Voices[i];
    RequirementWorld world{Attrib, GameTime, DEff, PEff, Story.ClockConditions, Story.Alternatives};
    if (!RequirementMet(v.Requirement, world, {path, v.Line})) continue;
    Voice.Text = v.Text;
    Voice.SaidAt = GameTime;
    Voice.Next = i + 1;
    return;
  }
}
