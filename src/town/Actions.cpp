// The actions of a place in town: results shown on the action panel, and the
// dialogues of sitting, chatting and checking the patrols.
#include "app/NamedFile.h"
#include "app/TForm1.h"
#include "dialogue/Requirement.h"
#include "platform/GameError.h"
#include "platform/TextFile.h"
#include "state/Bounded.h"
#include "town/ActionList.h"
#include "town/Settlement.h"

#include <filesystem>
#include <string>

namespace {

const std::string kCrLf = "\r\n";

int64_t Population(const AT& A) { return static_cast<int64_t>(A[2]) + A[3] + A[4]; }

// The guards the town can support: one for every twenty heads, rounded.
int64_t SupportedGuards(const AT& A) { return RoundHalfEven(static_cast<long double>(Population(A)) / 20); }

std::string Num(int64_t n) { return std::to_string(n); }

void Pray(TForm1& f) {
  if (!f.Prayed) {
    f.Prayed = true;
    f.Attrib[7] = SaturatedAdd(f.Attrib[7], 1);
    f.LineSaid = "You pray in the church and some of the people notice that";
  } else {
    f.LineSaid = "And so you pray again";
  }
}

void AttendMass(TForm1& f) {
  if (!f.AttendedMass) {
    f.AttendedMass = true;
    f.Attrib[7] = SaturatedAdd(f.Attrib[7], 2);
    f.Attrib[8] = SaturatedAdd(f.Attrib[8], -1);
    f.LineSaid = "You attend the mass of the day.";
  } else {
    f.LineSaid = "There is no other mass today.";
  }
}

void Donate(TForm1& f) {
  if (f.Attrib[0] > 0) {
    f.Attrib[7] = SaturatedAdd(f.Attrib[7], 1);
    f.Attrib[0] = SaturatedAdd(f.Attrib[0], -1);
    f.LineSaid = "You throw a coin in the urn.";
  } else {
    f.LineSaid = "You do not have even a single coin.";
  }
}

void HireGuard(TForm1& f) {
  if (f.Attrib[1] < SupportedGuards(f.Attrib)) {
    f.Attrib[1] = SaturatedAdd(f.Attrib[1], 1);
    f.Attrib[4] = SaturatedAdd(f.Attrib[4], -1);  // a farmer takes up the spear
    f.LineSaid = "You employ one more guard.";
  } else {
    f.LineSaid = "You have already reached the supported number of guards.";
  }
}

void FireGuard(TForm1& f) {
  if (f.Attrib[1] > 6) {
    f.Attrib[1] = SaturatedAdd(f.Attrib[1], -1);
    f.Attrib[4] = SaturatedAdd(f.Attrib[4], 1);
    f.LineSaid = "You fired the worst performing guard.";
  } else {
    f.LineSaid = "You cannot fire another guard.";
  }
}

void ManageGuards(TForm1& f) {
  f.LineSaid = "The maximum supported number of guards is " + Num(SupportedGuards(f.Attrib)) + "." +
               kCrLf + "You currently employ " + Num(f.Attrib[1]) + " guards." + kCrLf +
               "You need at least 6 guards.";
}

std::string RespectSentence(int32_t respect) {
  if (respect < 33) return "People do not respect you much.";
  if (respect <= 65) return "You managed to earn yourself a fair emount of respect from the people.";
  return "People look up to you and recognize you as a just leader.";
}

std::string FearSentence(int32_t fear) {
  if (fear < 33) return "People are not afraid of you.";
  if (fear <= 65)
    return "You managed to establish a good control over situation thanks to the fear of your person.";
  return "Criminal elements tremble in fear of your swift and strict actions.";
}

void CheckReputation(TForm1& f) {
  f.LineSaid = RespectSentence(f.Attrib[7]) + kCrLf + FearSentence(f.Attrib[8]);
}

void CheckProsperity(TForm1& f) {
  f.LineSaid = "An average farmer can earn " + Num(f.Attrib[5]) + " golden coins a month.";
}

void CheckPopulation(TForm1& f) {
  f.LineSaid = "The number of farmers in town is " + Num(f.Attrib[4]) + "." + kCrLf +
               "The number of craftsmen in town is " + Num(f.Attrib[3]) + "." + kCrLf +
               "The number of merchants in town is " + Num(f.Attrib[2]) + ".";
}

void CheckCriminality(TForm1& f) {
  int64_t willing = RoundHalfEven(static_cast<long double>(f.Attrib[6]) / 10);
  f.LineSaid = "On average " + Num(willing) + " people of 10 would be willing to commit a crime.";
}

struct ResultAction {
  const char* target;
  void (*step)(TForm1&);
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

void ShowResult(TForm1& f, const ResultAction& a) {
  f.ReturnState = StatePlaceMenu;
  f.BCoor.clear();  // no buttons: any click goes back to the place
  f.BAct = 0;
  f.GameState = StateActionResult;
  a.step(f);
  f.GameTime += a.minutes;
  f.Redraw();
}

// Walks a list of requirement and dialogue-name pairs and starts the dialogue of
// the first requirement that holds. Nothing happens when none holds.
// For the author's inspector: "entry 3 'Chat/Bell' skipped: BellAsked is set".
std::string SkippedEntry(const TForm1& f, size_t k, const ActionRecord& record) {
  RequirementWorld world{f.Attrib, f.GameTime, f.DEff, f.PEff};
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
  std::error_code ec;
  if (!f.CurrentMenu.empty() && std::filesystem::is_regular_file(own, ec)) return own;
  return f.DataPath("dial/Actions/Chat.txt");
}

}  // namespace

void TForm1::LoadAction(const std::string& Target) {
  ActionImg.LoadFromFile(DataPath("images/Action.png"), true);
  if (Target == "Sit") {
    // The dialogue is read before the time is charged, so a missing one costs nothing;
    // it still sees the clock after the twenty minutes.
    const std::string path = DataPath("dial/Sit.txt");
    BTA lines = ReadLines(path, kDialogueLimit);
    GameTime += 20;
    ReturnState = StatePlaceMenu;
    PlayDialogue(std::move(lines), path);
  } else if (const ResultAction* action = FindResultAction(Target)) {
    ShowResult(*this, *action);
  } else if (Target == "CheckPatrols") {
    StartFirstQualifyingDialogue(*this, "Patrols", DataPath("dial/Actions/CheckPatrols" + CurrentMenu + ".txt"), true);
  } else if (Target == "Chat") {
    StartFirstQualifyingDialogue(*this, "Chat", ChatListPath(*this), false);
  }
}
