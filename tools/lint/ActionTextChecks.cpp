// The story's own words for the built-in actions (txts/ActionTexts.txt): known keys,
// places that exist, placeholders the game fills, characters a face draws.
#include "ContentChecker.h"

#include "NearMiss.h"
#include "platform/GameError.h"
#include "platform/StoryFiles.h"
#include "platform/SystemFiles.h"
#include "town/ActionTexts.h"

#include <filesystem>

namespace {

// Checks the action texts in two passes over the same lines. ParseActionTexts first collects the
// lines it objects to, and each becomes an error or a warning, the warnings with a guess at the
// name that was meant. Their numbers go into a set, so the second pass, which looks at places,
// placeholders, empty texts and drawable characters, says nothing more about them;
// CheckActionTextFits gets the same set at the end. A story without the file gets no findings
// here.
std::string PlaceholderList() {
  std::string list;
  for (const std::string& name : ActionPlaceholders()) list += (list.empty() ? "{" : ", {") + name + "}";
  return list;
}

}  // namespace

void ContentChecker::CheckActionTexts() {
  const std::string relative = kActionTextsFile;
  if (!StoryPathExists(PathOf(relative))) return;  // the classic words
  const std::vector<std::string>* lines = Lines(relative, At(relative, 1));
  if (!lines) return;
  std::vector<std::string> known;
  for (const ActionTextKey& key : ActionTextKeys()) known.push_back(key.Name);
  std::vector<ActionTextProblem> problems;
  ParseActionTexts(*lines, &problems);
  std::set<int32_t> faulty;
  for (const ActionTextProblem& p : problems) {
    faulty.insert(p.Line);
    if (!p.Warning) {
      findings_.Error(At(relative, p.Line), p.What + ": \"" + QuoteForMessage(p.Text) + "\"");
      continue;
    }
    std::string message = p.What;
    const std::string name = p.Text.substr(0, p.Text.find('='));
    // A name may carry a place before its first dot. The whole name is compared first, then only
    // the part after the dot, with the place put back in the hint: "Inn.Caht" with "Chat" known
    // gives "Inn." + "Chat".
    const std::string wanted = name.substr(name.find('.') == std::string::npos ? 0 : name.find('.') + 1);
    if (std::optional<std::string> near = NearestName(name, known)) message += "; did you mean " + *near + "?";
    else if (std::optional<std::string> nearer = NearestName(wanted, known))
      message += "; did you mean " + name.substr(0, name.size() - wanted.size()) + *nearer + "?";
    findings_.Warning(At(relative, p.Line), message);
  }
  for (size_t i = 0; i < lines->size(); ++i) {
    const std::string& line = (*lines)[i];
    const int32_t number = static_cast<int32_t>(i + 1);
    if (line.empty() || line[0] == '#' || faulty.count(number)) continue;
    const Where at = At(relative, number);
    const std::string key = line.substr(0, line.find('='));
    const std::string text = line.substr(line.find('=') + 1);
    if (key != KeyWithoutPlace(key)) {
      // The extra 1 takes off the dot: "Inn.Chat" has 8 characters, less 4 for "Chat" and 1 leaves
      // "Inn".
      const std::string place = key.substr(0, key.size() - KeyWithoutPlace(key).size() - 1);
      if (!places_.count(place))
        findings_.Warning(at, "\"" + place + "\" is no place of the town, so this text is never said");
    }
    for (const std::string& unknown : UnknownPlaceholders(text))
      findings_.Warning(at, "\"{" + unknown + "}\" is no placeholder: the game shows it as written "
                            "(the placeholders are " + PlaceholderList() + ")");
    // A key with ".Night" in it may have an empty text without a warning.
    if (text.empty() && key.find(".Night") == std::string::npos)
      findings_.Warning(at, "the action says nothing: its panel is empty");
    CheckDrawn(text, at);
  }
  CheckActionTextFits(*lines, faulty);
}
