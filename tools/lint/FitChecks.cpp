// Text that cannot fit its frame even at the smallest size the game steps down to: a
// dialogue's line with all its answers, an action's text on its panel. Measured in the
// faces the player can choose, on a large and a small 16:9 screen, as the game lays
// them out; the player would see the end cut off.
#include "ContentChecker.h"

#include "overlay/Reading.h"
#include "platform/Canvas.h"
#include "platform/GameError.h"
#include "render/TextFit.h"
#include "town/ActionTexts.h"

#include <algorithm>

namespace {

constexpr FitScreen kScreens[] = {{1920, 1080}, {1280, 720}};
const char* const kFaces[] = {kStoryFace, kPlainFace};

std::string Described(const FitScreen& s, const char* face) {
  return "on a " + std::to_string(s.Width) + " x " + std::to_string(s.Height) + " screen in " +
         (face == kPlainFace ? "the plain letters" : "the story's letters");
}

int Smallest(int designed) { return FitSteps(designed, designed).back(); }

}  // namespace

Canvas* ContentChecker::Measurer() {
  if (fontsMissing_) return nullptr;
  if (!measure_) measure_ = std::make_unique<SurfaceCanvas>(1, 1);
  return measure_.get();
}

std::string ContentChecker::FirstMisfit(const std::function<bool(Canvas&, const FitScreen&, const char*)>& fits) {
  Canvas* c = Measurer();
  if (!c) return "";
  try {
    for (const FitScreen& s : kScreens)
      for (const char* face : kFaces)
        if (!fits(*c, s, face)) return Described(s, face);
  } catch (const GameError&) {
    fontsMissing_ = true;  // a face that cannot be opened: the game says so itself
  }
  return "";
}

void ContentChecker::CheckBlockFits(const std::string& speaker, const std::string& line,
                                    const std::vector<std::string>& answers, const Where& at) {
  auto shown = [&](const std::string& text, int width) {
    return story_.Reflow ? text : WrapForDisplay(text, width).Text;
  };
  std::vector<std::string> offered;
  for (const std::string& a : answers) offered.push_back(shown(a, kAnswerWidth));
  const std::string said = shown(line, kSpokenWidth);
  const bool portrait = !speaker.empty() && Portraits().count(speaker) > 0;
  const std::string misfit = FirstMisfit([&](Canvas& c, const FitScreen& s, const char* face) {
    const DialogueScreen screen{s.Width, s.Height + 25, s.Width, s.Height, story_.Reflow, portrait, story_.Rewind};
    const int designed = s.Width / 70;
    return FitDialogue(c, face, {Smallest(designed)}, designed, FrameFor(screen), said, offered).Fits;
  });
  if (misfit.empty()) return;
  findings_.Warning(at, "this line" + (answers.empty() ? std::string() : " and its " + std::to_string(answers.size()) +
                                                                           " answers") +
                            " cannot fit the dialogue's frame " + misfit +
                            " even at the smallest text size: the end is cut off");
}

void ContentChecker::CheckActionTextFits(const std::vector<std::string>& lines, const std::set<int32_t>& faulty) {
  const ActionTexts texts = ParseActionTexts(lines);
  AT town;
  town.fill(100);  // three digits for every number the text may name
  for (size_t i = 0; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    const int32_t number = static_cast<int32_t>(i + 1);
    if (line.empty() || line[0] == '#' || faulty.count(number) || line.find('=') == std::string::npos) continue;
    const std::string key = line.substr(0, line.find('='));
    const std::string action = KeyWithoutPlace(key);
    const std::string place = key.size() > action.size() ? key.substr(0, key.size() - action.size() - 1) : "";
    std::string said = texts.Say(place, action, town);
    // The reputation is told in two sentences, respect and fear: this one with the
    // longest of the other kind.
    for (const char* kind : {"CheckReputation.Respect.", "CheckReputation.Fear."}) {
      if (action.rfind(kind, 0) != 0) continue;
      const std::string other = std::string(kind) == "CheckReputation.Respect." ? "CheckReputation.Fear." : "CheckReputation.Respect.";
      std::string longest;
      for (const char* band : {"Low", "Fair", "High"}) {
        std::string s = texts.Say(place, other + band, town);
        if (s.size() > longest.size()) longest = s;
      }
      said += "\r\n" + longest;
    }
    const std::string misfit = FirstMisfit([&](Canvas& c, const FitScreen& s, const char* face) {
      const int designed = s.Width / 60;
      return FitText(c, face, {Smallest(designed)}, ActionTextArea(s.Width, s.Height + 25, s.Height), said).Fits;
    });
    if (!misfit.empty())
      findings_.Warning(At(kActionTextsFile, number), "the text cannot fit the action panel " + misfit +
                                                          " even at the smallest text size: the end is cut off");
  }
}
