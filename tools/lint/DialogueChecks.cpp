// Dialogue files: blocks of requirement, speaker, text, three-line answers and "%%",
// then the closing section between "==" markers; and the speakers' portraits.
#include "ContentChecker.h"

#include "NearMiss.h"

#include "platform/GameError.h"
#include "platform/TextFile.h"

#include "dialogue/Requirement.h"
#include "dialogue/Script.h"
#include "town/ActionTexts.h"

#include <algorithm>
#include <optional>

static bool IsMarker(const std::string& line) { return line == kBlockEnd || line == kClosingMark; }

// The first comparison of a requirement that is not negated decides the line alone.
static std::optional<Condition> DecidingComparison(const std::string& requirement) {
  for (const std::string& entry : SplitAtStars(requirement)) {
    Condition c = ReadCondition(entry);
    if (c.IsComparison() && !c.Negated) return c;
  }
  return std::nullopt;
}

// N of an answer offered only with more than N coins ("0>N").
static std::optional<int32_t> CoinsAskedFor(const std::string& requirement) {
  std::optional<Condition> c = DecidingComparison(requirement);
  if (!c || c->Kind != ConditionKind::AttribGreater || c->Digit != 0 || !c->Number) return std::nullopt;
  return c->Number;
}

// An answer offered only to a treasury below some sum ("0<N"): the way a story shows a
// choice the player cannot afford, "Four coins for torches (you have none)".
static bool OfferedToThePoor(const std::string& requirement) {
  std::optional<Condition> c = DecidingComparison(requirement);
  return c && c->Kind == ConditionKind::AttribLess && c->Digit == 0;
}

// Where the game's own wrap cuts a word (it hyphenates where no space falls), shown
// as the piece of text before the first such cut; empty when no word is cut.
static std::string FirstCutWord(const std::string& text, int width) {
  Wrapped w = WrapForDisplay(text, width);
  for (size_t at = w.Text.find("-\r\n"); at != std::string::npos; at = w.Text.find("-\r\n", at + 1)) {
    if (text.find(w.Text.substr(0, at + 3)) == 0) continue;  // a hyphen the author wrote
    size_t from = at > 24 ? at - 24 : 0;
    return w.Text.substr(from, at + 1 - from);
  }
  return "";
}

void ContentChecker::CheckWrap(const std::string& text, int width, const char* what, const Where& at) {
  std::string cut = FirstCutWord(text, width);
  if (!cut.empty())
    findings_.Warning(at, std::string("the game's wrap cuts a word of this ") + what + " (" +
                              std::to_string(text.size()) + " bytes, wrapped at " +
                              std::to_string(width) + "): \"" + cut + "\"");
}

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

// The file's outline comes from the dialogue code itself; the checker adds what the
// outline's lines say: requirements, speakers, decisions and effects.
void ContentChecker::CheckDialogue(const std::string& relative) {
  const std::vector<std::string>& lines = *Lines(relative, {});
  DialogueOutline outline = OutlineDialogue(lines);
  int last = std::max(1, static_cast<int>(lines.size()));
  auto at = [&](int k) { return At(relative, std::min(k + 1, last)); };
  auto line = [&](int k) -> const std::string& { return lines[static_cast<size_t>(k)]; };
  auto present = [&](int k) { return k >= 0 && k < static_cast<int>(lines.size()); };

  for (const OutlineProblem& p : outline.Problems) findings_.Error(at(p.Line), p.What);
  for (const BlockOutline& b : outline.Blocks) {
    if (line(b.Requirement) == kBlockEnd) {
      findings_.Error(at(b.Requirement), "a stray \"%%\" where a block's requirement line belongs");
      continue;
    }
    if (!CheckRequirement(line(b.Requirement), at(b.Requirement)))
      findings_.Warning(at(b.Requirement), "this block can never be shown");
    if (present(b.Speaker) && !line(b.Speaker).empty() && line(b.Speaker) != kBlockEnd) {
      CheckSpeaker(line(b.Speaker), at(b.Speaker));
      CheckDrawn(line(b.Speaker), at(b.Speaker));
    }
    if (present(b.Text)) {
      if (!story_.Reflow) CheckWrap(line(b.Text), kSpokenWidth, "spoken line", at(b.Text));
      CheckDrawn(line(b.Text), at(b.Text));
      CheckNumbers(line(b.Text), at(b.Text));
    }
    for (const AnswerOutline& a : b.Answers) {
      if (IsMarker(line(a.Text)) || IsMarker(line(a.Decision))) {
        findings_.Error(at(a.Requirement), "an answer needs three lines: requirement, text, decision");
        continue;
      }
      if (line(a.Requirement) == kClosingMark)
        findings_.Error(at(b.Requirement), "the block has no \"%%\" before the closing section");
      else if (!CheckRequirement(line(a.Requirement), at(a.Requirement)))
        findings_.Warning(at(a.Requirement), "this answer can never be offered");
      if (Portraits().count(line(a.Text))) {
        findings_.Error(at(a.Requirement), "a \"%%\" is missing before this line: the next block "
                                           "is read as an answer, and its speaker \"" +
                                               line(a.Text) + "\" is offered as one");
        continue;
      }
      if (!story_.Reflow) CheckWrap(line(a.Text), kAnswerWidth, "answer", at(a.Text));
      CheckDrawn(line(a.Text), at(a.Text));
      CheckNumbers(line(a.Text), at(a.Text));
      CheckDecisionLine(line(a.Decision), at(a.Decision));
    }
    if (present(b.Text) && present(b.Speaker)) {
      std::vector<std::string> answers;
      for (const AnswerOutline& a : b.Answers)
        if (a.Text >= 0 && !IsMarker(line(a.Text)) && !Portraits().count(line(a.Text))) answers.push_back(line(a.Text));
      CheckBlockFits(line(b.Speaker), line(b.Text), answers, at(b.Text));
    }
    NoteHiddenCosts(b, lines, relative);
  }
  if (!outline.Closing) return;
  for (const EffectOutline& e : outline.Closing->Effects) {
    if (e.Requirement >= 0 && !CheckRequirement(line(e.Requirement), at(e.Requirement)))
      findings_.Warning(at(e.Requirement), "this effect can never apply");
    const bool always = e.Requirement < 0 || line(e.Requirement).empty();
    if (present(e.Effect)) CheckEffectLine(line(e.Effect), at(e.Effect), always);
  }
}

// A priced answer that a poorer treasury hides without a word: the player never learns
// the choice was there. A note, because some stories mean to keep a choice secret.
void ContentChecker::NoteHiddenCosts(const BlockOutline& b, const std::vector<std::string>& lines,
                                     const std::string& relative) {
  auto requirement = [&](const AnswerOutline& a) -> const std::string& {
    return lines[static_cast<size_t>(a.Requirement)];
  };
  if (std::any_of(b.Answers.begin(), b.Answers.end(),
                  [&](const AnswerOutline& a) { return OfferedToThePoor(requirement(a)); }))
    return;
  for (const AnswerOutline& a : b.Answers) {
    std::optional<int32_t> coins = CoinsAskedFor(requirement(a));
    if (!coins || *coins < 0) continue;
    findings_.Note(At(relative, a.Requirement + 1),
                   "this answer needs more than " + std::to_string(*coins) +
                       " coins, and a poorer treasury hides it without a word; a twin answer "
                       "under \"0<" + std::to_string(*coins + 1) +
                       "\" can show it as a choice the player cannot afford");
  }
}

const std::map<std::string, std::string>& ContentChecker::Portraits() {
  if (portraits_) return *portraits_;
  const std::string index = "speakers/MasterDoc.txt";
  portraits_.emplace();
  const std::vector<std::string>* lines = Lines(index, At(index, 1));
  if (!lines) return *portraits_;
  if (lines->size() % 2 != 0)
    findings_.Warning(At(index, static_cast<int>(lines->size())), "the last speaker has no picture line");
  for (size_t k = 0; k + 1 < lines->size(); k += 2) {
    const std::string& picture = (*lines)[k + 1];
    Where pictureAt = At(index, static_cast<int>(k) + 2);
    if (SafeName(picture, "portrait", pictureAt)) NeedPicture("speakers/" + picture + ".jpg", pictureAt);
    portraits_->emplace((*lines)[k], picture);  // the first pair of a name wins
    SpeakerInTwoEncodings((*lines)[k], At(index, static_cast<int>(k) + 1));
  }
  return *portraits_;
}

static const char* EncodingOf(const std::string& text) { return IsValidUtf8(text) ? "UTF-8" : "Latin-1"; }

bool ContentChecker::SpeakerInTwoEncodings(const std::string& name, const Where& at) {
  const auto [seen, first] = speakersByLook_.try_emplace(ToDisplayUtf8(name), name, at);
  if (first || seen->second.first == name) return false;
  const Where& other = seen->second.second;
  findings_.Error(at, "the speaker \"" + name + "\" is written in " + EncodingOf(name) + " here and in " +
                          EncodingOf(seen->second.first) + " at " + other.file + ":" + std::to_string(other.line) +
                          "; the game compares the bytes, so these are two speakers (the portrait is lost): "
                          "save both files in one encoding, UTF-8");
  return true;
}

void ContentChecker::CheckSpeaker(const std::string& name, const Where& at) {
  const std::string index = "speakers/MasterDoc.txt";
  Portraits();  // the index's names are the ones to match
  if (SpeakerInTwoEncodings(name, at)) return;
  if (Portraits().count(name) || !files_[index]) return;
  std::vector<std::string> known;
  for (const auto& [speaker, picture] : Portraits()) known.push_back(speaker);
  const std::optional<std::string> near = NearestName(name, known);
  findings_.Warning(at, "the speaker \"" + name + "\" has no portrait in " + PathOf(index) +
                            (near ? "; did you mean " + *near + "?" : ""));
}

// With the story's dialogue numbers a "{name}" the game does not know is shown as
// written: the nearest name it knows, and the list.
void ContentChecker::CheckNumbers(const std::string& text, const Where& at) {
  if (!story_.DialogueNumbers) return;
  const std::vector<std::string>& known = DialoguePlaceholders();
  for (const std::string& unknown : UnknownPlaceholders(text, known)) {
    std::string list;
    for (const std::string& name : known) list += (list.empty() ? "{" : ", {") + name + "}";
    const std::optional<std::string> near = NearestName(unknown, known);
    findings_.Warning(at, "\"{" + unknown + "}\" is no placeholder: the game shows it as written" +
                              (near ? "; did you mean {" + *near + "}?" : "") + " (the placeholders are " + list + ")");
  }
}
