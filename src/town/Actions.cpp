// The actions of a place in town: results shown on the action panel, and the
// dialogues of sitting, chatting and checking the patrols.
#include "form/NamedFile.h"
#include "form/TForm1.h"
#include "dialogue/Requirement.h"
#include "platform/GameError.h"
#include "platform/StoryFiles.h"
#include "platform/TextFile.h"
#include "platform/SystemFiles.h"
#include "state/Bounded.h"
#include "town/ActionList.h"
#include "town/Ledger.h"
#include "town/ActionTexts.h"
#include "town/Settlement.h"

#include <filesystem>
#include <optional>
#include <string>

namespace {

// What an action says: the story's own words for it (txts/ActionTexts.txt) at this
// place, or the classic game's.
struct Speech {
  TForm1& f;
  const ActionTexts& texts;
  std::string Say(const std::string& key) const { return texts.Say(f.CurrentMenu, key, f.Attrib); }
  void Line(const std::string& key) const { f.LineSaid = Say(key); }
};

void Pray(const Speech& s) {
  TForm1& f = s.f;
  if (!f.Prayed) {
    f.Prayed = true;
    f.Attrib[7] = SaturatedAdd(f.Attrib[7], 1);
    s.Line("Pray");
  } else {
    s.Line("Pray.Again");
  }
}

void AttendMass(const Speech& s) {
  TForm1& f = s.f;
  if (!f.AttendedMass) {
    f.AttendedMass = true;
    f.Attrib[7] = SaturatedAdd(f.Attrib[7], 2);
    f.Attrib[8] = SaturatedAdd(f.Attrib[8], -1);
    s.Line("AttendMass");
  } else {
    s.Line("AttendMass.Again");
  }
}

// With "alms-per-day" in the story's settings, only so many coins a day buy respect.
void Donate(const Speech& s) {
  TForm1& f = s.f;
  const int32_t limit = f.Story.AlmsPerDay;
  if (f.Attrib[0] <= 0) {
    s.Line("Donate.NoCoin");
  } else if (limit > 0 && f.AlmsToday >= limit) {
    s.Line("Donate.Limit");
  } else {
    f.AlmsToday += 1;
    f.Attrib[7] = SaturatedAdd(f.Attrib[7], 1);
    f.Attrib[0] = SaturatedAdd(f.Attrib[0], -1);
    s.Line("Donate");
  }
}

// With the story's ledger, hiring and dismissing end with what the guards cost a day.
void TellGuardPay(TForm1& f) {
  if (f.Story.Ledger) f.LineSaid += "\r\n" + GuardPaySentence(f.Attrib[1]);
}

void HireGuard(const Speech& s) {
  TForm1& f = s.f;
  if (f.Attrib[1] < SupportedGuards(f.Attrib)) {
    f.Attrib[1] = SaturatedAdd(f.Attrib[1], 1);
    f.Attrib[4] = SaturatedAdd(f.Attrib[4], -1);  // a farmer takes up the spear
    s.Line("HireGuard");
  } else {
    s.Line("HireGuard.Full");
  }
  TellGuardPay(f);
}

void FireGuard(const Speech& s) {
  TForm1& f = s.f;
  if (f.Attrib[1] > 6) {
    f.Attrib[1] = SaturatedAdd(f.Attrib[1], -1);
    f.Attrib[4] = SaturatedAdd(f.Attrib[4], 1);
    s.Line("FireGuard");
  } else {
    s.Line("FireGuard.Minimum");
  }
  TellGuardPay(f);
}

void ManageGuards(const Speech& s) { s.Line("ManageGuards"); }

// Below 33, 33 to 65, 66 and above.
const char* Band(int32_t value) { return value < 33 ? "Low" : value <= 65 ? "Fair" : "High"; }

void CheckReputation(const Speech& s) {
  s.f.LineSaid = s.Say(std::string("CheckReputation.Respect.") + Band(s.f.Attrib[7])) + "\r\n" +
                 s.Say(std::string("CheckReputation.Fear.") + Band(s.f.Attrib[8]));
}

void CheckProsperity(const Speech& s) { s.Line("CheckProsperity"); }
void CheckPopulation(const Speech& s) { s.Line("CheckPopulation"); }
void CheckCriminality(const Speech& s) { s.Line("CheckCriminality"); }

struct ResultAction {
  const char* target;
  void (*step)(const Speech&);
  int32_t minutes;
};

// In the order the targets are compared.
const ResultAction kResultActions[] = {
    {"Pray", Pray, 15},
    {"ManageGuards", ManageGuards, 0},
    {"HireGuard", HireGuard, 0},
    {"FireGuard", FireGuard, 0},
    {"Donate", Donate, 0},
    {"CheckReputation", CheckReputation, 0},
    {"CheckProsperity", CheckProsperity, 0},
    {"CheckPopulation", CheckPopulation, 0},
    {"CheckCriminality", CheckCriminality, 0},
    {"AttendMass", AttendMass, 60},
};

const ResultAction* FindResultAction(const std::string& target) {
  for (const ResultAction& a : kResultActions)
    if (target == a.target) return &a;
  return nullptr;
}

// The result screen: no buttons, so any click goes back to the place.
void ShowPanel(TForm1& f) {
  f.ReturnState = StatePlaceMenu;
  f.BCoor.clear();
  f.BAct = 0;
  f.GameState = StateActionResult;
}

void ShowResult(TForm1& f, const ResultAction& a, const ActionTexts& texts) {
  ShowPanel(f);
  a.step({f, texts});
  f.GameTime += a.minutes;
  f.Redraw();
}

// A story may close an action at night with its own words ("AttendMass.Night"): the
// action then changes nothing and costs no time. False when it is open.
bool ClosedForTheNight(TForm1& f, const std::string& target, const ActionTexts& texts) {
  if (!IsNight(f.GameTime)) return false;
  const std::string* closed = texts.Written(f.CurrentMenu, target + ".Night");
  if (!closed) return false;
  ShowPanel(f);
  f.LineSaid = texts.Say(f.CurrentMenu, target + ".Night", f.Attrib);
  f.Redraw();
  return true;
}

// Walks a list of requirement and dialogue-name pairs and starts the dialogue of
// the first requirement that holds. Nothing happens when none holds.
// For the author's inspector: "entry 3 'Chat/Bell' skipped: BellAsked is set".
std::string SkippedEntry(const TForm1& f, size_t k, const ActionRecord& record) {
  RequirementWorld world{f.Attrib, f.GameTime, f.DEff, f.PEff, f.Story.ClockConditions, f.Story.Alternatives};
  return "entry " + std::to_string(k + 1) + " '" + record.name.value_or("") +
         "' skipped: " + WhyNotMet(record.requirement, world);
}

void StartFirstQualifyingDialogue(TForm1& f, const std::string& kind, const std::string& path,
                                  bool chargePatrol) {
  f.SetTexts(ReadLines(path), path);  // requirement errors name this file's lines
  std::vector<ActionRecord> records = SplitActionList(f.Texts);
  if (chargePatrol) f.GameTime += 70;
  std::string why = f.Root.empty() ? path : path.substr(f.Root.size() + 1);
  for (size_t k = 0; k < records.size(); ++k) {
    const ActionRecord& record = records[k];
    f.LAct = record.line - 1;
    if (!f.prequisites()) {
      if (f.Author.Enabled) why += "; " + SkippedEntry(f, k, record);
      continue;
    }
    if (!record.name)
      FailAt(path, record.line, "no dialogue name follows this requirement", record.requirement);
    f.NotePick(kind, why + "; entry " + std::to_string(k + 1) + " '" + *record.name + "' picked");
    f.ReturnState = StatePlaceMenu;
    f.LAct = record.line;  // the name's line
    OpenNamedFile({f.DataPath("dial/" + *record.name + ".txt")}, NamedAt(path, record.line + 1),
                  "the dialogue " + *record.name, [&] { f.LoadDialogue(*record.name); });
    return;
  }
  f.NotePick(kind, why + "; nothing picked");
}

// A place may keep its own chat list, named after its menu like the patrol lists;
// every other place chats from the town's common list.
std::string ChatListPath(const TForm1& f) {
  std::string own = f.DataPath("dial/Actions/Chat" + f.CurrentMenu + ".txt");
  if (!f.CurrentMenu.empty() && StoryFileExists(own)) return own;
  return f.DataPath("dial/Actions/Chat.txt");
}

}  // namespace

void TForm1::LoadAction(const std::string& Target) {
  ActionImg.LoadFromFile(DataPath("images/Action.png"), true);
  // A broken line of the story's texts costs only that line: the action is taken
  // with the rest, then the fault is reported.
  ActionTexts texts;
  std::optional<GameError> textsProblem;
  try {
    LoadActionTexts(DataPath(kActionTextsFile), texts);
  } catch (const GameError& e) {
    textsProblem = e;
  }
  // A story with its own words opts in to text that reads on its panel: light on a
  // dark picture, dark on a light one. The classic panel keeps black.
  const bool ownWords = !texts.Empty() || textsProblem;
  ActionTextColour = ownWords && ActionImg.MeanBrightness() < 0.5 ? clWhite : clBlack;
  TakeAction(Target, texts);
  if (textsProblem) throw *textsProblem;
}

void TForm1::TakeAction(const std::string& Target, const ActionTexts& texts) {
  if (ClosedForTheNight(*this, Target, texts)) return;
  if (Target == "Sit") {
    // The dialogue is read before the time is charged, so a missing one costs nothing;
    // it still sees the clock after the twenty minutes.
    const std::string path = DataPath("dial/Sit.txt");
    BTA lines = ReadLines(path, kDialogueLimit);
    GameTime += 20;
    ReturnState = StatePlaceMenu;
    PlayDialogue(std::move(lines), path);
  } else if (const ResultAction* action = FindResultAction(Target)) {
    ShowResult(*this, *action, texts);
  } else if (Target == "CheckPatrols") {
    StartFirstQualifyingDialogue(*this, "Patrols", DataPath("dial/Actions/CheckPatrols" + CurrentMenu + ".txt"), true);
  } else if (Target == "Chat") {
    StartFirstQualifyingDialogue(*this, "Chat", ChatListPath(*this), false);
  }
}
