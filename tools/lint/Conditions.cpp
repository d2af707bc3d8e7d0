// Requirement, decision and effect lines: the notation the requirement check and the
// dialogue's closing section read, and the story flags they test and set.
#include "ContentChecker.h"

#include "NearMiss.h"

#include "dialogue/Requirement.h"
#include "dialogue/Script.h"
#include "state/StorySettings.h"
#include "platform/GameError.h"

#include <climits>
#include <optional>
#include <set>

#include <cctype>

namespace {

// Checks requirement, decision and effect lines one at a time and gathers the flags they name, so
// that flags can be compared across the whole story afterwards. A requirement is split into
// alternatives, and each goes through CheckAlternative, which also tells whether it can hold at
// all. Tests, answer flags and story flags land in separate members, and the links between flags
// and files in the map. ReportFlags reads all of these, so it has to run after the last line was
// checked; run earlier, it would call flags unset that a later file sets.
bool IsDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

// Why an attribute test that is neither "<" nor ">" can never hold.
std::string NeverHolds(const std::string& body) {
  // "10<5" is read as digit 1 followed by "0" where the operator belongs, so the general message
  // about a missing "<" or ">" would hide the real cause.
  if (body.size() >= 2 && body[0] == '1' && body[1] == '0')
    return "\"" + body + "\" can never hold: attributes are addressed by one digit, so this "
           "tests attribute 1 with the operator \"0\"";
  return "\"" + body + "\" can never hold: an attribute digit must be followed by \"<\" or \">\"";
}

// The first character decides how a requirement reads an entry: a flag named "3Wolves" can be set,
// but a test of it is taken for a test of attribute 3.
bool CannotBeTested(const std::string& flag) {
  return !flag.empty() && (flag[0] == '-' || flag[0] == '%' || IsDigit(flag[0]));
}

bool HasBlank(const std::string& text) { return text.find_first_of(" \t") != std::string::npos; }

// Spaces and tabs made visible, so "MetMaud " reads as "MetMaud␠".
std::string Visible(const std::string& text) {
  std::string shown;
  for (char c : text) shown += c == ' ' ? "\u2420" : c == '\t' ? "\u2409" : std::string(1, c);
  return shown;
}

}  // namespace

// A space or tab belongs to a flag's name, so "Met " and " -Met" name flags that are
// never set: nothing in the data shows the difference but this.
bool ContentChecker::CheckBlanks(const std::string& entry, const Where& at) {
  if (!HasBlank(entry)) return true;
  findings_.Error(at, InQuotes(Visible(entry)) + " has a space or tab in it, which becomes part of the flag's name");
  return false;
}

// Walks the conditions as the requirement check does: flags must hold, an empty
// condition or a plain "never" comparison fails the line, and the first plain
// comparison decides it, so nothing after it is ever read.
bool ContentChecker::CheckRequirement(const std::string& line, const Where& at) {
  const std::vector<std::string> parts = SplitAlternatives(line, story_.Alternatives);
  if (parts.size() == 1) return CheckAlternative(line, at);
  bool canHold = false;
  // CheckAlternative reads orNode_ and alternative_ to link its flags to this line's node instead
  // of straight to the file. Empty alternatives are counted too: in "A||B", B is number 3.
  orNode_ = StoryMap::OrNode(FileOf(at), at.line);
  alternative_ = 0;
  for (const std::string& part : parts) {
    ++alternative_;
    if (part.empty()) {
      findings_.Error(at, "empty alternative in \"" + line + "\" (a stray \"|\"): it never holds");
      continue;
    }
    // The call stands before the "||" so that it runs even when an earlier alternative can hold.
    // The other way round, the rest would be skipped, with their findings and their flags.
    canHold = CheckAlternative(part, at) || canHold;
  }
  // An empty orNode_ means a line without alternatives; left filled, it would draw the flags of
  // the next such line into this one's node.
  orNode_.clear();
  return canHold;
}

// One alternative of a requirement, or the whole line when it has none.
bool ContentChecker::CheckAlternative(const std::string& line, const Where& at) {
  if (line.empty()) return true;
  bool canHold = true;
  bool decided = false;
  std::set<std::string> wanted, refused;
  for (const std::string& entry : SplitAtStars(line)) {
    // Entries after the deciding one get this warning and nothing else. Their flags are not
    // recorded as tested, so a flag that is tested only there still counts as untested in
    // ReportFlags.
    if (decided) {
      findings_.Warning(at, "\"" + entry + "\" is never examined: the condition before it "
                            "decides the requirement on its own");
      continue;
    }
    Condition c = ReadCondition(entry, story_.ClockConditions);
    switch (c.Kind) {
      case ConditionKind::Empty:
        findings_.Error(at, "empty condition in \"" + line + "\" (a stray \"*\" or \"-\"): "
                            "the requirement never holds");
        canHold = false;
        decided = true;
        break;
      // Unlike a plain attribute comparison, a clock condition does not decide the line, so the
      // entries after it are still examined.
      case ConditionKind::Clock:
        if (!CheckClockCondition(c, at)) canHold = false;
        break;
      case ConditionKind::Flag:
        if (LooksLikeClockCondition(c.Text))
          findings_.Warning(at, "\"" + c.Text + "\" is a story flag here, never the clock: switch "
                                "on clock-conditions in " + std::string(kStorySettingsFile) +
                                " to test the hour or the day");
        // The result is not used: a flag with a blank in it is reported, yet still recorded under
        // its full name.
        CheckBlanks(entry, at);
        (c.Negated ? refused : wanted).insert(c.Text);
        if (orNode_.empty()) {
          map_.Add(StoryMap::FlagNode(c.Text), FileOf(at), c.Negated ? StoryMap::Link::Refuses : StoryMap::Link::Tests);
        } else {
          map_.AddAlternative(StoryMap::FlagNode(c.Text), orNode_,
                              c.Negated ? StoryMap::Link::Refuses : StoryMap::Link::Tests, alternative_);
          map_.Add(orNode_, FileOf(at), StoryMap::Link::Tests);
        }
        // flagsTested_ keeps the first place a flag is tested, enough for one report a flag;
        // flagTests_ keeps every test, because whether an answer flag is seen depends on the file
        // of each one.
        flagsTested_.emplace(c.Text, at);
        flagTests_.emplace_back(c.Text, at);
        break;
      case ConditionKind::AttribNever:
        if (c.Negated) {
          findings_.Warning(at, "\"" + entry + "\" always passes: it is a negated comparison "
                                "that can never hold");
        } else {
          findings_.Error(at, NeverHolds(c.Text));
          canHold = false;
          decided = true;
        }
        break;
      // What remains are comparisons with a valid operator. In "3>10*MetMaud" the first entry
      // settles the outcome and MetMaud is never looked at; in "-3>10*MetMaud" the negated one
      // passes and MetMaud counts.
      default:
        if (!c.Number) findings_.Error(at, "\"" + c.Text + "\" does not end in a whole number");
        if (c.Negated)
          findings_.Warning(at, "\"" + entry + "\" always passes: a negated comparison is "
                                "not used");
        else
          decided = true;
        break;
    }
  }
  // Catches lines such as "Met*-Met". Only flags before a deciding comparison are in the two sets.
  for (const std::string& flag : wanted)
    if (refused.count(flag)) {
      findings_.Warning(at, "\"" + line + "\" can never hold: it wants the flag \"" + flag +
                                "\" and its absence");
      canHold = false;
    }
  return canHold;
}

// A clock condition must end in a number, and a number the clock can reach.
bool ContentChecker::CheckClockCondition(const Condition& c, const Where& at) {
  if (!c.ComparesClock()) return true;
  if (!c.Number) {
    findings_.Error(at, "\"" + c.Text + "\" does not end in a whole number");
    return false;
  }
  const bool hour = c.Measure == ClockMeasure::Hour;
  const int32_t lowest = hour ? 0 : 1, highest = hour ? 23 : INT32_MAX;
  // Both bounds are themselves reachable, hence the mix of strict and loose comparisons. For the
  // hour, "<0" and ">23" can never hold, while "<24" and ">-1" always do; "<23" is neither, as it
  // fails at 23. For days, "<1" never holds and ">0" always does.
  const bool never = c.Operator == '<' ? *c.Number <= lowest : *c.Number >= highest;
  const bool always = c.Operator == '<' ? *c.Number > highest : *c.Number < lowest;
  const std::string written = InQuotes((c.Negated ? "-" : "") + c.Text);
  const char* why = hour ? "the hour runs from 0 to 23" : "the days count from 1";
  // A negation swaps the two cases: the negated form of an hour test "<24" can never hold, because
  // the plain one always does.
  if (c.Negated ? always : never) {
    findings_.Warning(at, written + " can never hold: " + why);
    return false;
  }
  if (c.Negated ? never : always) findings_.Warning(at, written + " always holds: " + why);
  return true;
}

void ContentChecker::CheckDecisionLine(const std::string& line, const Where& at) {
  if (line.empty()) return;
  for (const std::string& entry : SplitAtStars(line)) {
    if (entry.empty()) {
      findings_.Warning(at, "empty decision entry in \"" + line + "\" (a stray \"*\")");
    } else if (IsDigit(entry[0]) && entry.size() >= 2 && (entry[1] == '+' || entry[1] == '-')) {
      findings_.Warning(at, "\"" + entry + "\" changes no attribute: an answer's entries are "
                            "flags; attribute changes belong in the closing section");
    } else if (CannotBeTested(entry)) {
      findings_.Warning(at, "the decision flag \"" + entry + "\" can never be tested (a "
                            "requirement reads its first character as an operator)");
    } else {
      CheckBlanks(entry, at);
      flagsSet_.emplace(entry, at);
      // Keeps one place for each file that sets the flag in an answer, which is what
      // ReportAnswerFlagsTestedElsewhere needs to tell a test in the same dialogue from one
      // outside it.
      answerFlags_[entry].emplace(at.file, at);
    }
  }
}

void ContentChecker::CheckEffectLine(const std::string& line, const Where& at, bool always) {
  if (line.empty()) return;
  for (const std::string& entry : SplitAtStars(line)) {
    EffectEntry e = ReadEffectEntry(entry);
    if (entry.empty()) {
      findings_.Warning(at, "empty effect entry in \"" + line + "\" (a stray \"*\")");
    } else if (e.What == EffectEntry::Change) {
      if (!e.Amount) findings_.Error(at, "\"" + entry + "\" does not end in a whole number");
    } else if (e.What == EffectEntry::Skip) {
      // In "10+5" the digit 1 is followed by "0", not by "+" or "-", so it is no change of
      // attribute 10.
      if (entry.size() >= 2 && entry[0] == '1' && entry[1] == '0')
        findings_.Error(at, "\"" + entry + "\" changes nothing: attributes are addressed by "
                            "one digit, and attribute 10 cannot be changed");
      else
        findings_.Error(at, "\"" + entry + "\" changes nothing and sets no flag: an attribute "
                            "digit must be followed by \"+\" or \"-\"");
    } else {
      CheckBlanks(entry, at);
      // A flag in storyFlags_ outlasts its dialogue: even if an answer sets it as well, tests in
      // other files are not reported and it stays on the map.
      storyFlags_.insert(entry);
      map_.Add(FileOf(at), StoryMap::FlagNode(entry), StoryMap::Link::Sets);
      if (always) map_.SetsAlways(FileOf(at), StoryMap::FlagNode(entry));
      if (CannotBeTested(entry))
        findings_.Warning(at, "the story flag \"" + entry + "\" can never be tested (a "
                              "requirement reads its first character as an operator)");
      flagsSet_.emplace(entry, at);
    }
  }
}

// An answer's decision flags last only while its dialogue runs; a test of one in any
// other file never sees it.
void ContentChecker::ReportAnswerFlagsTestedElsewhere() {
  std::set<std::pair<std::string, std::string>> said;
  for (const auto& [flag, at] : flagTests_) {
    auto answer = answerFlags_.find(flag);
    if (storyFlags_.count(flag) || answer == answerFlags_.end() || answer->second.count(at.file))
      continue;
    // One warning for each flag and file, however many lines of that file test it.
    if (!said.insert({flag, at.file}).second) continue;
    const Where& set = answer->second.begin()->second;
    findings_.Warning(at, "\"" + flag + "\" is an answer flag of " + set.file + ":" +
                              std::to_string(set.line) + "; answer flags last only for their "
                              "dialogue, so this test never sees it (set it in a closing section "
                              "to keep it)");
  }
}

void ContentChecker::ReportFlags() {
  ReportAnswerFlagsTestedElsewhere();
  // The map shows story flags; an answer flag lives inside its one dialogue.
  for (const auto& [flag, files] : answerFlags_)
    if (!storyFlags_.count(flag)) map_.Forget(StoryMap::FlagNode(flag));
  std::vector<std::string> setNames;
  for (const auto& [flag, where] : flagsSet_) setNames.push_back(flag);
  std::set<std::string> named;  // set flags a tested flag's error already names
  // A tested flag that nothing sets is a warning when no set name is close, since it may still be
  // written, and an error when one is. With "MetMaud" tested and only "MetMuad" set, the single
  // error covers both names, and the loop below leaves out the note on "MetMuad".
  for (const auto& [flag, where] : flagsTested_) {
    if (flagsSet_.count(flag)) continue;
    const std::string tested = "the flag \"" + flag + "\" is tested but never set anywhere";
    const std::optional<std::string> near = NearestName(flag, setNames);
    if (!near) {
      findings_.Warning(where, tested);
      continue;
    }
    // A name close to one that is set is a misspelling, not a flag still to be written.
    const Where& setAt = flagsSet_.at(*near);
    const std::string place = setAt.file + ":" + std::to_string(setAt.line);
    if (flagsTested_.count(*near)) {
      findings_.Error(where, tested + "; did you mean " + *near + "? (set at " + place + ")");
    } else {
      named.insert(*near);
      findings_.Error(where, tested + ", and \"" + *near + "\" is set at " + place +
                                 " but never tested: one flag spelt two ways; did you mean " + *near + "?");
    }
  }
  for (const auto& [flag, where] : flagsSet_)
    if (!flagsTested_.count(flag) && !named.count(flag))
      findings_.Note(where, "the flag \"" + flag + "\" is set but never tested");
}
