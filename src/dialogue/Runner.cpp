// The dialogue runner: loading a dialogue file, taking one step per click (showing
// the next block whose requirement holds, or running the closing section), and
// leaving the dialogue for the state the caller asked for.
#include "form/TForm1.h"
#include "town/ActionTexts.h"
#include "dialogue/Journal.h"
#include "dialogue/Requirement.h"
#include "dialogue/Script.h"
#include "dialogue/Skipping.h"
#include "platform/GameError.h"
#include "platform/TextFile.h"

#include <algorithm>

namespace {

// A closing effect entry waiting to be applied, with the line it came from.
struct PendingEffect {
  std::string Entry;
  int32_t Line;
};

size_t LineCount(const TForm1& f) { return f.Texts.size(); }

bool PastEnd(const TForm1& f) { return f.LAct < 0 || static_cast<size_t>(f.LAct) >= LineCount(f); }

const std::string& Current(const TForm1& f) { return f.Texts[static_cast<size_t>(f.LAct)]; }

// A line as the player reads it: with the story's dialogue numbers, "{coins}" and the
// like filled from the town as it stands now.
std::string Spoken(const TForm1& f, const std::string& line) {
  return f.Story.DialogueNumbers ? WithNumbers(line, f.Attrib, f.DaysPassed) : line;
}

void MoveToEnd(TForm1& f) { f.LAct = static_cast<int32_t>(LineCount(f)); }

void CollectEffects(const TForm1& f, std::vector<PendingEffect>& help) {
  const std::string& line = Current(f);
  if (line.empty()) return;
  for (std::string& entry : SplitAtStars(line)) help.push_back({std::move(entry), f.LAct});
}

// Every entry is checked before the first is applied: a closing with a bad entry
// changes nothing, rather than leaving the town half changed.
void CheckEffects(const TForm1& f, const std::vector<PendingEffect>& help) {
  for (const PendingEffect& p : help) {
    EffectEntry e = ReadEffectEntry(p.Entry);
    if (e.What == EffectEntry::Change && !e.Amount)
      FailAt(f.TextsSource, f.TextsFirstLine + p.Line,
             "the effect \"" + QuoteForMessage(p.Entry) + "\" needs a whole number after its sign", f.Texts[p.Line]);
  }
}

void ApplyEffects(TForm1& f, const std::vector<PendingEffect>& help) {
  CheckEffects(f, help);
  for (const PendingEffect& p : help) {
    EffectEntry e = ReadEffectEntry(p.Entry);
    if (e.What == EffectEntry::Flag) {
      // A flag is set or not: one a daily scene sets again each day is kept once, so
      // the saves do not grow with every day played.
      if (std::find(f.PEff.begin(), f.PEff.end(), p.Entry) == f.PEff.end()) f.PEff.push_back(p.Entry);
    }
    else if (e.What == EffectEntry::Change)
      f.Attrib[e.Digit] = ApplyChange(f.Attrib[e.Digit], e);
  }
}

// The cursor stands on the opening "==". Every requirement of the section is read
// before the first entry is applied, so they all see the town as it was before.
// The end of the lines counts as the final "==".
void RunClosing(TForm1& f) {
  std::vector<PendingEffect> help;
  ++f.LAct;
  if (!PastEnd(f) && Current(f) != kClosingMark) {
    CollectEffects(f, help);
    ++f.LAct;
    while (!PastEnd(f) && Current(f) != kClosingMark) {
      if (f.prequisites()) {
        ++f.LAct;
        if (!PastEnd(f)) CollectEffects(f, help);
        ++f.LAct;
      } else {
        f.LAct += 2;
      }
    }
  }
  if (PastEnd(f)) MoveToEnd(f);
  ApplyEffects(f, help);
  f.PReturn();
}

// A line as the screen shows it: broken after a count of characters, or, where the
// story lets its text reflow, as written (the screen wraps it by its width).
Wrapped Displayed(const TForm1& f, const std::string& line, int width) {
  if (f.Story.Reflow) return {line, 0};
  return WrapForDisplay(line, width);
}

// The cursor stands on the answers of a shown block; lays out those whose requirement
// holds and leaves the cursor past the "%%" (or at the end of a file cut short).
void OfferAnswers(TForm1& f) {
  f.Resp.clear();
  f.AnswersSaid.clear();
  f.BCoor.clear();
  f.REff.clear();
  int breaksAbove = 0;
  while (!PastEnd(f) && Current(f) != kBlockEnd) {
    if (static_cast<size_t>(f.LAct) + 2 >= LineCount(f)) {  // an answer cut short: not offered
      MoveToEnd(f);
      return;
    }
    if (f.prequisites()) {
      const std::string answer = Spoken(f, f.Texts[f.LAct + 1]);
      Wrapped text = Displayed(f, answer, kAnswerWidth);
      int k = static_cast<int>(f.Resp.size()) + 1;
      AnswerBox box = PlaceAnswer(f.W, f.H, k, breaksAbove, text.Breaks);
      breaksAbove += text.Breaks;
      CA r;
      r[1] = box.Left;
      r[2] = box.Top;
      r[3] = box.Right;
      r[4] = box.Bottom;
      f.Resp.push_back(std::move(text.Text));
      f.AnswersSaid.push_back(answer);
      f.BCoor.push_back(r);
      f.REff.push_back(f.Texts[f.LAct + 2]);
    }
    f.LAct += 3;
  }
  if (!PastEnd(f)) ++f.LAct;  // past the "%%"
}

// The cursor stands on the requirement line of a block that is met. Returns false,
// showing nothing, when the file ends before the block's text line.
bool ShowBlock(TForm1& f) {
  if (static_cast<size_t>(f.LAct) + 2 >= LineCount(f)) return false;
  f.BlockOnScreen = f.LAct;
  ++f.LAct;
  if (Current(f) != f.Speaker) {
    f.Speaker = Current(f);
    f.PortraitOrReport();
  }
  ++f.LAct;
  const std::string spoken = Spoken(f, Current(f));
  f.LineSaid = Displayed(f, spoken, kSpokenWidth).Text;
  NoteBlockShown(f, spoken);
  NoteSeen(f, Current(f));
  ++f.LAct;
  OfferAnswers(f);
  return true;
}

// Shows the next block whose requirement holds, or ends the dialogue when the cursor
// reaches the closing section. Running past the last line of a file that breaks the
// grammar ends the dialogue as its closing "==" would.
void TakeStep(TForm1& f) {
  for (;;) {
    if (PastEnd(f)) {
      MoveToEnd(f);
      f.PReturn();
      return;
    }
    if (Current(f) == kClosingMark) {
      RunClosing(f);
      return;
    }
    if (f.prequisites()) {
      if (ShowBlock(f)) return;
      MoveToEnd(f);
      continue;
    }
    f.LAct = static_cast<int32_t>(SkipPastBlockEnd(f.Texts, static_cast<size_t>(f.LAct)));
  }
}

}  // namespace

void TForm1::SetTexts(BTA lines, std::string source, int32_t firstLine) {
  Texts = std::move(lines);
  TextsSource = std::move(source);
  TextsFirstLine = firstLine;
}

void TForm1::LoadDialogue(const std::string& Target) {
  std::string path = DataPath("dial/" + Target + ".txt");
  CheckDataName(Target, "dialogue", path);
  BTA lines = ReadLines(path, kDialogueLimit);  // a missing file fails here, before anything changes
  PlayDialogue(std::move(lines), std::move(path));
}

void TForm1::PlayDialogue(BTA lines, std::string path) {
  LoadBackdrop(DialogueBackImg, "images/Dialogue.jpg");
  SetTexts(std::move(lines), std::move(path));
  BlockOnScreen = -1;
  History.StartScene();
  DEff.clear();
  Speaker.clear();
  SpHasImg = false;
  LAct = -1;
  GameState = StateDialogue;
  ++Keys.Dialogues;  // a new screen, even straight after another dialogue
  if (Texts.empty()) {
    PReturn();
    return;
  }
  LAct = 0;
  Dialogue();
}

void TForm1::Dialogue() {
  try {
    TakeStep(*this);
  } catch (const GameError&) {
    // The step stops where it stood and the error is reported. A dialogue still on
    // screen is left so that the next click ends it, without effects, through
    // PReturn: its cursor may stand anywhere inside a block or the closing section.
    if (GameState == StateDialogue) {
      MoveToEnd(*this);
      Resp.clear();
      AnswersSaid.clear();
      REff.clear();
      BCoor.clear();
      BAct = 0;
      Redraw();
    }
    throw;
  }
  LayOutAnswers();
  BAct = 0;
  HoverAtRestingPointer();
  UpdateSkipTimer();
  AnswerHintShown = false;
  if (!Resp.empty() && Now) AnswersShownAt = Now();
  Redraw();
}

void TForm1::PReturn() {
  SceneRest.SceneEnded();  // whichever way the game goes on, events rest once the town is back
  ++DialoguesPlayed;
  if (Story.SkipSeen) Seen.Save();
  switch (ReturnState) {
    case StateIntro:
      NewGame(false);
      break;
    case StateCredits:
      Credits();
      break;
    case StateTown:
    case StatePlaceMenu:
      BTA().swap(Texts);  // a long dialogue's lines are not kept once it has ended
      LAct = 0;
      LoadMenu(CurrentMenu);  // still in the dialogue state: the menu's buttons only
      GameState = ReturnState;
      Redraw();
      break;
    default:
      GameState = ReturnState;
      Redraw();
      break;
  }
}

bool TForm1::prequisites() {
  static const std::string kNoLine;
  const std::string& line = PastEnd(*this) ? kNoLine : Current(*this);
  RequirementWorld world{Attrib, GameTime, DEff, PEff, Story.ClockConditions, Story.Alternatives};
  return RequirementMet(line, world, {TextsSource, TextsFirstLine + LAct});
}
