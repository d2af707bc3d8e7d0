#include "Player.h"

#include "form/TForm1.h"
#include "dialogue/Requirement.h"
#include "dialogue/Script.h"
#include "menus/MenuFile.h"
#include "platform/GameError.h"
#include "platform/StoryFolder.h"
#include "platform/SystemFiles.h"
#include "platform/TextFile.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <functional>

namespace {

// The player never looks at the screen, so nothing is drawn, except when a picture of
// the town is wanted: then one frame goes to a real surface.
class BlindCanvas : public Canvas {
public:
  Canvas* Eyes = nullptr;  // where drawing goes for now; none most of the time
  void StretchDraw(const TRect& r, const Picture& p) override {
    if (Eyes) Copy(), Eyes->StretchDraw(r, p);
  }
  void FillRect(const TRect& r) override {
    if (Eyes) Copy(), Eyes->FillRect(r);
  }
  void Rectangle(int x1, int y1, int x2, int y2) override {
    if (Eyes) Copy(), Eyes->Rectangle(x1, y1, x2, y2);
  }
  void TextOut(int x, int y, const std::string& t) override {
    if (Eyes) Copy(), Eyes->TextOut(x, y, t);
  }
  void TextRect(const TRect& r, int x, int y, const std::string& t) override {
    if (Eyes) Copy(), Eyes->TextRect(r, x, y, t);
  }

private:
  void Copy() {  // the settings the game made on this canvas
    Eyes->PenColor = PenColor, Eyes->PenWidth = PenWidth, Eyes->BrushStyle = BrushStyle;
    Eyes->BrushColor = BrushColor, Eyes->FontName = FontName, Eyes->FontSize = FontSize;
    Eyes->TextStyle = TextStyle, Eyes->FontColor = FontColor;
  }
};

// How much each style cares for a point of each attribute (coins, guards, merchants,
// craftsmen, farmers, prosperity, criminality, respect, fear, story number).
using Weights = std::array<double, 10>;
const Weights kCarefulWeights = {1, 0, 1, 1, 0.5, 6, -5, 3, 0.5, 0};
const Weights kGreedyWeights = {1, 0, 0, 0, 0, 0, 0, 0, 0, 0};

constexpr int32_t kStepLimit = 2'000'000;  // a game stuck somewhere ends the run

double Worth(const std::string& effects, const Weights& w) {
  double worth = 0;
  for (const std::string& entry : SplitAtStars(effects)) {
    EffectEntry e = ReadEffectEntry(entry);
    if (e.What != EffectEntry::Change || !e.Amount) continue;
    worth += w[e.Digit] * (e.Subtract ? -1.0 : 1.0) * *e.Amount;
  }
  return worth;
}

// Whether a closing requirement would hold with these flags, its comparisons taken as
// met: the player judges an answer by what it sets in motion, not by luck.
bool HoldsByFlags(const std::string& requirement, const std::vector<std::string>& flags) {
  for (const std::string& entry : SplitAtStars(requirement)) {
    Condition c = ReadCondition(entry);
    if (c.Kind == ConditionKind::Empty) return false;
    if (c.IsComparison() || c.Kind == ConditionKind::AttribNever) {
      if (!c.Negated) return c.Kind != ConditionKind::AttribNever;
      continue;
    }
    bool present = std::find(flags.begin(), flags.end(), c.Text) != flags.end();
    if (present == c.Negated) return false;
  }
  return true;
}

// The worth of the closing section's effects that choosing answer `a` would bring.
double AnswerWorth(const TForm1& f, size_t a, const Weights& w) {
  std::vector<std::string> flags = f.PEff;
  flags.insert(flags.end(), f.DEff.begin(), f.DEff.end());
  for (const std::string& entry : SplitAtStars(f.REff[a])) flags.push_back(entry);
  auto closing = std::find(f.Texts.begin(), f.Texts.end(), std::string("=="));
  double worth = 0;
  if (closing == f.Texts.end() || ++closing == f.Texts.end()) return 0;
  if (*closing == "==") return 0;
  worth += Worth(*closing, w);  // the line that always applies
  for (auto line = closing + 1; line != f.Texts.end() && *line != "=="; line += 2) {
    if (line + 1 == f.Texts.end()) break;
    if (HoldsByFlags(*line, flags)) worth += Worth(*(line + 1), w);
  }
  return worth;
}

class Player {
public:
  Player(const std::string& data, PlayStyle style, uint64_t seed, std::vector<TownPicture> pictures)
      : style_(style), pictures_(std::move(pictures)), random_(seed), whims_(seed + 7919),
        form_({canvas_, random_, dialogs_, mixer_}, 1920, 1055, data) {
    // A story file is never written: the autosaves of the run go to a folder of its own.
    if (StoryFolderIsArchive()) form_.SavesFolder = scratch_ = MakeTemporaryFolder("vellmoor-economy-");
  }
  ~Player() {
    std::error_code ec;
    if (!scratch_.empty()) std::filesystem::remove_all(PathFromUtf8(scratch_), ec);
  }
  Player(const Player&) = delete;
  Player& operator=(const Player&) = delete;

  std::vector<DayRecord> Play(int days) {
    form_.FormCreate();
    Check();
    Click("NewGame");
    std::vector<DayRecord> records;
    records.push_back({0, form_.Attrib, form_.PEff, ""});
    int32_t dayDone = 0;  // the last day whose round of the town was made
    while (form_.DaysPassed <= days) {
      if (++steps_ > kStepLimit) throw GameError("the game did not get on: stuck in state " +
                                                 std::to_string(form_.GameState));
      int32_t before = form_.DaysPassed;
      switch (form_.GameState) {
        case StateDialogue: Answer(); break;
        case StateCredits: form_.Timer3Timer(); break;
        case StateActionResult: ClickAway(); break;
        case StatePlaceMenu: Click("Resume"); break;
        case StateTown:
          // The round waits for the morning: a story may close its places at night.
          if (dayDone < form_.DaysPassed && HourOfDay(form_.GameTime) >= 8) {
            dayDone = form_.DaysPassed;
            MakeRounds();
          } else {
            form_.Timer1Timer();
            if (form_.GameState == StateDialogue && form_.ReturnState == StateCredits && ending_.empty())
              ending_ = EndingDialogue();
            TakePictures();
          }
          break;
        default:
          throw GameError("the player met an unexpected screen (state " +
                          std::to_string(form_.GameState) + ")");
      }
      Check();
      if (form_.DaysPassed != before) {
        records.push_back({before, form_.Attrib, form_.PEff, ending_});
        ending_.clear();
      }
    }
    return records;
  }

private:
  // At noon of a day asked for, the town screen as the player would see it.
  void TakePictures() {
    if (form_.GameState != StateTown || form_.GameTime % 1440 < 720) return;
    for (TownPicture& picture : pictures_) {
      if (picture.Day != form_.DaysPassed || picture.Path.empty()) continue;
      SurfaceCanvas eyes(form_.W, form_.H);
      canvas_.Eyes = &eyes;
      form_.BAct = 0;
      form_.Redraw();
      canvas_.Eyes = nullptr;
      eyes.SavePng(picture.Path);
      picture.Path.clear();  // taken
    }
  }

  // The ending on screen, named as the story's lists name dialogues.
  std::string EndingDialogue() const {
    const std::string dial = form_.DataPath("dial/");
    std::string file = form_.TextsSource.rfind(dial, 0) == 0 ? form_.TextsSource.substr(dial.size()) : form_.TextsSource;
    if (file.size() > 4 && file.compare(file.size() - 4, 4, ".txt") == 0) file.resize(file.size() - 4);
    return file;
  }

  // A problem the game reported in its data ends the run: the figures would be wrong.
  void Check() {
    if (!dialogs_.Errors.empty()) throw GameError(dialogs_.Errors.front());
  }

  void ClickAt(int x, int y) {
    form_.Image1MouseMove(x, y);
    form_.Image1MouseDown(x, y);
  }
  void ClickArea(const CA& r) {
    ClickAt(static_cast<int>((r[1] + r[3]) / 2 * form_.W), static_cast<int>((r[2] + r[4]) / 2 * form_.H));
  }
  // Clicks the button with this target; false when the screen has none.
  bool Click(const std::string& target) {
    auto it = std::find(form_.BTarg.begin(), form_.BTarg.end(), target);
    if (it == form_.BTarg.end() || form_.GameState == StateDialogue) return false;
    ClickArea(form_.BCoor[static_cast<size_t>(it - form_.BTarg.begin())]);
    return true;
  }
  void ClickAway() { ClickAt(form_.W / 2, 1); }

  // Plays whatever the action started until the place's menu is back.
  void Settle() {
    for (int guard = 0; guard < 100000 && form_.GameState != StatePlaceMenu &&
                        form_.GameState != StateTown; ++guard) {
      if (form_.GameState == StateDialogue) Answer();
      else if (form_.GameState == StateActionResult) ClickAway();
      else if (form_.GameState == StateCredits) form_.Timer3Timer();
      else break;
      Check();
    }
  }

  void Act(const std::string& action) {
    if (Click(action)) Settle();
  }

  int32_t SupportedGuards() const {
    long double people = form_.Attrib[2] + form_.Attrib[3] + form_.Attrib[4];
    return static_cast<int32_t>(std::nearbyintl(people / 20));
  }

  // Enters a place from the town, does what `visit` does there, and goes back.
  void Visit(const std::string& place, const std::function<void()>& visit) {
    if (form_.GameState != StateTown || !Click(place)) return;
    if (form_.GameState != StatePlaceMenu) return;
    visit();
    if (form_.GameState == StatePlaceMenu) Click("Resume");
  }

  // The town's places in the order of the town's menu file, each with the targets of
  // its own menu file: whatever the story calls them, the player finds its church by
  // the prayer and its barracks by the guards.
  struct Place {
    std::string Name;
    BTA Offers;
    bool Has(const char* action) const { return std::find(Offers.begin(), Offers.end(), action) != Offers.end(); }
  };
  const std::vector<Place>& Places() {
    if (placesRead_) return places_;
    placesRead_ = true;
    for (const std::string& target : form_.BTarg) {
      if (target == "GameMenu" || std::any_of(places_.begin(), places_.end(),
                                              [&](const Place& p) { return p.Name == target; }))
        continue;
      try {
        LineReader in(form_.DataPath("txts/" + target + ".txt"));
        places_.push_back({target, ReadMenuButtons(in).BTarg});
      } catch (const GameError&) {
        // a place whose menu cannot be read: the game reports it if anyone goes there
      }
    }
    return places_;
  }

  // Where the careless reeve chats: the first place with a dice table and talk (the
  // tavern), else the first place with talk.
  std::string AlehouseOf(const std::vector<Place>& places) const {
    for (const Place& p : places)
      if (p.Has("Chat") && p.Has("DiceGame")) return p.Name;
    for (const Place& p : places)
      if (p.Has("Chat")) return p.Name;
    return "";
  }

  void HireWhileAffordable() {
    while (form_.Attrib[1] < SupportedGuards() && form_.Attrib[0] > 15) {
      int32_t guards = form_.Attrib[1];
      Act("HireGuard");
      if (form_.Attrib[1] == guards) break;
    }
  }

  void FireDownToTheCharter() {
    while (form_.Attrib[1] > 6) {
      int32_t guards = form_.Attrib[1];
      Act("FireGuard");
      if (form_.Attrib[1] == guards) break;
    }
  }

  // One round of the town on a morning (at 08:00 or as soon after as the town is
  // shown): first the duties of the style, then the town talk.
  void MakeRounds() {
    const std::vector<Place> places = Places();
    for (const Place& p : places) {
      if (style_ == PlayStyle::Careful && (p.Has("Pray") || p.Has("AttendMass") || p.Has("HireGuard")))
        Visit(p.Name, [&] {
          if (p.Has("Pray")) Act("Pray");
          if (p.Has("AttendMass")) Act("AttendMass");
          if (p.Has("HireGuard")) HireWhileAffordable();
        });
      if (style_ == PlayStyle::Greedy && p.Has("FireGuard")) Visit(p.Name, [&] { FireDownToTheCharter(); });
    }
    // Everyone hears the town talk; the careless reeve only where the ale is.
    const std::string alehouse = AlehouseOf(places);
    for (const Place& p : places)
      if (p.Has("Chat") && (style_ != PlayStyle::Careless || p.Name == alehouse)) Visit(p.Name, [&] { Act("Chat"); });
  }

  size_t Choose() {
    const size_t offered = form_.Resp.size();
    if (style_ == PlayStyle::Careless) return static_cast<size_t>(whims_.Random(static_cast<int32_t>(offered)));
    const Weights& w = style_ == PlayStyle::Careful ? kCarefulWeights : kGreedyWeights;
    size_t best = 0;
    double bestWorth = AnswerWorth(form_, 0, w);
    for (size_t a = 1; a < offered; ++a) {
      double worth = AnswerWorth(form_, a, w);
      if (worth > bestWorth) best = a, bestWorth = worth;
    }
    return best;
  }

  void Answer() {
    if (form_.Resp.empty()) ClickAway();
    else ClickArea(form_.BCoor[Choose()]);
  }

  PlayStyle style_;
  std::vector<TownPicture> pictures_;
  BlindCanvas canvas_;
  ClockRandom random_;
  ClockRandom whims_;  // the careless player's own dice, apart from the game's
  ScriptedDialogs dialogs_;
  RecordingMixer mixer_;
  TForm1 form_;
  std::string scratch_;
  std::string ending_;  // an ending that began since the last record
  int32_t steps_ = 0;
  std::vector<Place> places_;
  bool placesRead_ = false;
};

}  // namespace

std::optional<PlayStyle> PlayStyleNamed(const std::string& name) {
  if (name == "careful") return PlayStyle::Careful;
  if (name == "careless") return PlayStyle::Careless;
  if (name == "greedy") return PlayStyle::Greedy;
  return std::nullopt;
}

std::vector<DayRecord> PlayDays(const std::string& data, PlayStyle style, int days, uint64_t seed,
                                const std::vector<TownPicture>& pictures) {
  Player player(data, style, seed, pictures);
  return player.Play(days);
}
