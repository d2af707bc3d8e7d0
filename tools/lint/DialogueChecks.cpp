// Dialogue files: blocks of requirement, speaker, text, three-line answers and "%%",
// then the closing section between "==" markers; and the speakers' portraits.
#include "ContentChecker.h"

#include "platform/GameError.h"

namespace {

bool IsMarker(const std::string& line) { return line == "==" || line == "%%"; }

}  // namespace

void ContentChecker::NeedDialogue(const std::string& name, const Where& from) {
  if (name.empty()) {
    findings_.Error(from, "empty dialogue name");
    return;
  }
  if (!SafeName(name, "dialogue", from)) return;
  std::string relative = "dial/" + name + ".txt";
  if (!dialogues_.insert(relative).second) return;
  if (Lines(relative, from)) CheckDialogue(relative);
}

void ContentChecker::CheckDialogue(const std::string& relative) {
  const std::vector<std::string>& lines = *Lines(relative, {});
  if (lines.empty()) return;  // an empty dialogue ends at once, which is allowed
  size_t i = 0;
  while (i < lines.size() && lines[i] != "==") {
    i = CheckBlock(relative, lines, i);
    if (i == std::string::npos) return;
  }
  if (i >= lines.size()) {
    findings_.Error(At(relative, static_cast<int>(lines.size())),
                    "the file ends without its closing section (\"==\")");
    return;
  }
  CheckClosing(relative, lines, i);
}

// After a malformed block: the line after the next "%%" (as the runner finds it when it
// skips a block), or npos when there is none before the end or the closing section.
static size_t PastNextBlockEnd(const std::vector<std::string>& lines, size_t i) {
  for (; i < lines.size() && lines[i] != "=="; ++i)
    if (lines[i] == "%%") return i + 1;
  return i < lines.size() ? i : std::string::npos;
}

// Checks the block starting at line i; returns the line after its "%%", or npos when
// the file ends inside the block.
size_t ContentChecker::CheckBlock(const std::string& relative,
                                  const std::vector<std::string>& lines, size_t i) {
  auto at = [&](size_t k) { return At(relative, static_cast<int>(k) + 1); };
  size_t start = i;
  if (lines[i] == "%%") {
    findings_.Error(at(i), "a stray \"%%\" where a block's requirement line belongs");
    return i + 1;
  }
  if (i + 2 >= lines.size() || IsMarker(lines[i + 1]) || IsMarker(lines[i + 2])) {
    findings_.Error(at(i), "a block needs a requirement, a speaker and a text line before its "
                           "answers");
    return PastNextBlockEnd(lines, i + 1);
  }
  if (!CheckRequirement(lines[i], at(i)))
    findings_.Warning(at(i), "this block can never be shown");
  if (!lines[i + 1].empty()) CheckSpeaker(lines[i + 1], at(i + 1));
  i += 3;
  while (i < lines.size() && lines[i] != "%%") {
    if (lines[i] == "==") {
      findings_.Error(at(start), "the block has no \"%%\" before the closing section");
      return i;
    }
    if (i + 2 >= lines.size() || IsMarker(lines[i + 1]) || IsMarker(lines[i + 2])) {
      findings_.Error(at(i), "an answer needs three lines: requirement, text, decision");
      return PastNextBlockEnd(lines, i + 1);
    }
    if (!CheckRequirement(lines[i], at(i)))
      findings_.Warning(at(i), "this answer can never be offered");
    CheckDecisionLine(lines[i + 2], at(i + 2));
    i += 3;
  }
  if (i >= lines.size()) {
    findings_.Error(at(start), "the file ends inside this block (no \"%%\")");
    return std::string::npos;
  }
  return i + 1;
}

void ContentChecker::CheckClosing(const std::string& relative,
                                  const std::vector<std::string>& lines, size_t i) {
  auto at = [&](size_t k) { return At(relative, static_cast<int>(k) + 1); };
  size_t open = i;
  ++i;
  if (i < lines.size() && lines[i] == "==") return;  // no closing effects
  if (i < lines.size()) CheckEffectLine(lines[i], at(i));
  ++i;
  while (i < lines.size() && lines[i] != "==") {
    if (i + 1 >= lines.size() || IsMarker(lines[i + 1])) {
      findings_.Error(at(i), "a closing requirement needs its effect line");
      break;
    }
    if (!CheckRequirement(lines[i], at(i)))
      findings_.Warning(at(i), "this effect can never apply");
    CheckEffectLine(lines[i + 1], at(i + 1));
    i += 2;
  }
  if (i >= lines.size())
    findings_.Error(at(open), "the closing section has no final \"==\"");
}

void ContentChecker::CheckSpeaker(const std::string& name, const Where& at) {
  const std::string index = "speakers/MasterDoc.txt";
  if (!portraits_) {
    portraits_.emplace();
    const std::vector<std::string>* lines = Lines(index, at);
    if (lines) {
      if (lines->size() % 2 != 0)
        findings_.Warning(At(index, static_cast<int>(lines->size())),
                          "the last speaker has no picture line");
      for (size_t k = 0; k + 1 < lines->size(); k += 2) {
        const std::string& picture = (*lines)[k + 1];
        Where pictureAt = At(index, static_cast<int>(k) + 2);
        if (SafeName(picture, "portrait", pictureAt))
          NeedPicture("speakers/" + picture + ".jpg", pictureAt);
        portraits_->emplace((*lines)[k], picture);  // the first pair of a name wins
      }
    }
  }
  if (!portraits_->count(name) && files_[index])
    findings_.Warning(at, "the speaker \"" + name + "\" has no portrait in " + PathOf(index));
}
