#include "Playtest.h"

#include "Pace.h"
#include "Player.h"
#include "dialogue/Endings.h"
#include "dialogue/Requirement.h"
#include "dialogue/Script.h"
#include "game/SlotFile.h"
#include "platform/GameError.h"
#include "platform/PictureCache.h"
#include "platform/StopSignals.h"
#include "platform/StoryFiles.h"
#include "platform/StoryFolder.h"
#include "platform/SystemFiles.h"
#include "platform/TextFile.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <iomanip>
#include <limits>
#include <optional>
#include <sstream>
#include <stdexcept>

namespace fs = std::filesystem;

namespace {

// The files under dial/ that are lists of dialogues rather than dialogues.
bool IsDialogueList(const std::string& file) {
  return file.rfind("dial/Actions/", 0) == 0 || file == "dial/EventsMaster.txt" ||
         file == "dial/NewGame/SMaster.txt" || file == "dial/NewGame/EMaster.txt";
}

// One dialogue file's blocks and answers: what there is to see in it.
void ListDialogue(const std::string& path, const std::string& file, PlaytestReport& report) {
  report.Dialogues.insert(file);
  std::vector<std::string> lines;
  try {
    lines = ReadLines(path, kDialogueLimit);
  } catch (const GameError&) {
    return;  // the games report it when they reach it
  }
  for (const BlockOutline& b : OutlineDialogue(lines).Blocks) {
    if (b.End < 0) continue;  // cut short: the runner never shows it whole
    report.Blocks.insert({file, b.Requirement + 1});
    for (const AnswerOutline& a : b.Answers)
      report.Answers[{file, a.Requirement + 1}] = lines[static_cast<size_t>(a.Text)];
  }
}

// Every dialogue file of the folder (or story file), whatever names it.
void ListContent(const std::string& root, PlaytestReport& report) {
  const std::string dial = Utf8FromPath(PathFromUtf8(root) / "dial");
  for (const std::string& below : StoryFilesUnder(dial)) {
    if (Utf8FromPath(PathFromUtf8(below).extension()) != ".txt") continue;
    // As the story names the file: a link is named, not the file it leads to.
    const std::string file = "dial/" + below;
    const std::string path = dial + "/" + below;
    if (LinksOutsideStory(path)) {
      report.Errors[DescribeFile(file, "links outside the story folder")].Count += 1;
      continue;
    }
    if (!IsDialogueList(file)) ListDialogue(path, file, report);
  }
}

// A temporary folder for the games' saves, removed with everything in it.
class ScratchFolder {
public:
  ScratchFolder() {
    path_ = MakeTemporaryFolder("vellmoor-playtest-");
    // A throw from the constructor means the destructor will not run, which is right here because
    // there is no folder to remove.
    if (path_.empty()) throw std::runtime_error("cannot make a temporary folder for the games' saves");
  }
  ~ScratchFolder() {
    std::error_code ec;
    // The overload with an error code keeps a failed removal from throwing out of the destructor,
    // which would end the program.
    fs::remove_all(PathFromUtf8(path_), ec);
  }
  // The object owns its folder. A copy would remove the same folder when it was destroyed, while
  // the other object still used it.
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;
  const std::string& Path() const { return path_; }
  // Empties the folder, so the next game starts with no saved slots.
  void Clear() const {
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(PathFromUtf8(path_), ec)) fs::remove_all(entry.path(), ec);
  }

private:
  std::string path_;
};

}  // namespace

std::vector<std::string> CreditedSpeakers(const std::vector<std::string>& credits,
                                          const std::vector<std::string>& speakers) {
  std::vector<std::string> named;
  for (const std::string& line : credits)
    for (const std::string& speaker : speakers) {
      // The name, then the line's end or something that is not part of a name.
      const bool begins = line.rfind(speaker, 0) == 0 &&
                          (line.size() == speaker.size() || !std::isalnum(static_cast<unsigned char>(line[speaker.size()])));
      if (begins && std::find(named.begin(), named.end(), speaker) == named.end()) named.push_back(speaker);
    }
  return named;
}

void AddTo(AttributeRange& r, int32_t v, bool first) {
  // Without `first`, the zero that Min starts with would count as a value: 5 and then 7 would give
  // a lowest of 0 instead of 5. In the same way Max would stay at 0 if all values were negative.
  r.Min = first ? v : std::min(r.Min, v);
  r.Max = first ? v : std::max(r.Max, v);
  r.Sum += v;
}

namespace {

// The conditions of one alternative of the ending's requirement that do not hold in
// this town, in the order the game reads them: up to the first comparison that is not
// negated, which decides alone ("LampLit missing", "Ended set", "0>1000 fails").
std::vector<std::string> FalseConditionsOf(const std::string& alternative, const TForm1& f) {
  std::vector<std::string> falseOnes;
  for (const std::string& entry : SplitAtStars(alternative)) {
    const Condition c = ReadCondition(entry, f.Story.ClockConditions);
    if (c.Kind == ConditionKind::Empty) {
      falseOnes.push_back("an empty condition");
      continue;
    }
    const bool comparison = c.IsComparison() || c.Kind == ConditionKind::AttribNever;
    if (comparison && c.Negated) continue;  // a negated comparison always passes
    bool met = false;
    try {
      met = RequirementMet(entry, {f.Attrib, f.GameTime, f.DEff, f.PEff, f.Story.ClockConditions, false}, {});
    } catch (const GameError&) {
      met = false;  // a number the game cannot read: the games reported it
    }
    if (!met)
      falseOnes.push_back(c.Kind != ConditionKind::Flag ? entry + " fails" : c.Text + (c.Negated ? " set" : " missing"));
    if (comparison) break;  // it decides alone
  }
  return falseOnes;
}

// The same for the whole requirement. With the story's alternatives ("A*B|C") none of
// them held, and each condition says the alternative it failed ("B missing (alternative
// A*B)"), so an author sees which way to the ending the games came nearest to.
std::vector<std::string> FalseConditions(const std::string& requirement, const TForm1& f) {
  if (requirement.empty()) return {};
  const std::vector<std::string> alternatives = SplitAlternatives(requirement, f.Story.Alternatives);
  if (alternatives.size() == 1) return FalseConditionsOf(requirement, f);
  std::vector<std::string> falseOnes;
  for (const std::string& alternative : alternatives) {
    const std::vector<std::string> failed = FalseConditionsOf(alternative, f);
    if (failed.empty()) return {};  // it holds: the ending was missed for another reason
    for (const std::string& why : failed) falseOnes.push_back(why + " (alternative " + alternative + ")");
  }
  return falseOnes;
}

std::vector<std::string> LinesOrNone(const std::string& folder, const char* relative) {
  try {
    return ReadLines(Utf8FromPath(PathFromUtf8(folder) / relative));
  } catch (const GameError&) {
    return {};  // the games report what they cannot read
  }
}

// The endings the games may come to, and the speakers the credits promise.
void ListEndingsAndCredits(const std::string& folder, PlaytestReport& report) {
  StoryEndings endings{{SoleEnding()}, false};
  try {
    endings = ReadStoryEndings(Utf8FromPath(PathFromUtf8(folder) / kEndingsFile));
  } catch (const GameError& e) {
    std::string message = e.what();
    const std::string root = Utf8FromPath(PathFromUtf8(folder)) + "/";
    if (message.rfind(root, 0) == 0) message.erase(0, root.size());
    report.Errors[message].Count += 1;  // found before the games
  }
  for (const EndingRecord& e : endings.Endings) {
    report.EndingNames.push_back(e.Name);
    report.EndingOfDialogue["dial/" + e.Dialogue + ".txt"] = e.Name;
  }
  std::vector<std::string> speakers;
  const std::vector<std::string> doc = LinesOrNone(folder, "speakers/MasterDoc.txt");
  for (size_t i = 0; i < doc.size(); i += 2)
    if (!doc[i].empty()) speakers.push_back(doc[i]);
  report.CreditedSpeakers = CreditedSpeakers(LinesOrNone(folder, "txts/Credits.txt"), speakers);
}

std::string EndingRequirement(const std::string& folder) {
  try {
    // Only the first line of the file is the requirement; an empty file gives an empty
    // requirement, for which FalseConditions finds nothing to blame.
    const std::vector<std::string> lines = ReadLines(Utf8FromPath(PathFromUtf8(folder) / "txts/EndingReqr.txt"));
    return lines.empty() ? "" : lines.front();
  } catch (const GameError&) {
    return "";  // the games report it
  }
}

void NoteTheEnd(const Player& player, const std::string& ending, PlaytestReport& report) {
  const bool first = report.Games == 0;
  report.Games += 1;
  if (player.ReachedEnding()) report.GamesEnded += 1;
  else
    for (const std::string& why : FalseConditions(ending, player.Form())) report.EndingMissedBy[why] += 1;
  for (const FileLine& line : player.EndingBlocks()) report.EndingBlocks[line] += 1;
  if (!player.Ending().empty()) report.EndingGames[player.Ending()] += 1;
  for (size_t i = 0; i < report.Attributes.size(); ++i) AddTo(report.Attributes[i], player.Form().Attrib[i], first);
  AddTo(report.Days, player.Form().DaysPassed, first);
  if (!player.StuckOn().empty()) report.Stuck[player.StuckOn()] += 1;
}

std::string GamesCount(int games) { return std::to_string(games) + (games == 1 ? " game" : " games"); }

std::string Percent(int part, int whole) {
  std::ostringstream s;
  // Multiplying by 100.0 first keeps the division out of whole numbers: 7 of 20 gives 35%, where
  // integer division would give 0. A whole of 0 prints 0%. The separate stream leaves the caller's
  // number format alone.
  s << std::fixed << std::setprecision(0) << (whole ? 100.0 * part / whole : 0.0) << "%";
  return s.str();
}

// The position is the index into the town's Attrib array, so the order must not change. PrintByDay
// relies on the same indexes by number, for example 2, 3 and 4 for its people column.
const char* const kAttributeNames[11] = {"coins",       "guards",  "merchants", "craftsmen",
                                         "farmers",     "prosperity", "criminality", "respect",
                                         "fear",        "attribute 9", "attribute 10"};

void PrintErrors(const PlaytestReport& r, std::ostream& out) {
  int errors = 0;
  for (const auto& [message, seen] : r.Errors) errors += seen.Count;
  out << "Errors raised: " << errors << "\n";
  for (const auto& [message, seen] : r.Errors) {
    out << "  " << message << " (";
    // The total printed above includes these errors too, although their own count is not shown.
    if (seen.FirstGame == 0) out << "found before the games)\n";  // by the listing of the dialogues
    else out << seen.Count << (seen.Count == 1 ? " time" : " times") << ", first in game " << seen.FirstGame << ")\n";
  }
}

void PrintEnding(const PlaytestReport& r, std::ostream& out) {
  out << "Ending reached in " << r.GamesEnded << " of " << r.Games << " games (" << Percent(r.GamesEnded, r.Games)
      << ")\n";
  // Why the others missed it, the condition most often false first.
  std::vector<std::pair<std::string, int>> missed(r.EndingMissedBy.begin(), r.EndingMissedBy.end());
  std::stable_sort(missed.begin(), missed.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
  for (const auto& [why, games] : missed)
    out << "  not reached: " << why << " in " << games << " of " << r.Games << "\n";
  // The ending's blocks by how many games showed them: which ways of ending came how often.
  std::map<std::pair<int, std::string>, std::vector<int>, std::greater<>> linesByGames;
  for (const auto& [line, games] : r.EndingBlocks) linesByGames[{games, line.first}].push_back(line.second);
  for (const auto& [key, lines] : linesByGames) {
    out << "  in " << GamesCount(key.first) << " (" << Percent(key.first, r.Games) << "), the blocks at " << key.second
        << " lines";
    for (int line : lines) out << " " << line;
    out << "\n";
  }
  for (const std::string& name : r.EndingNames) {
    auto games = r.EndingGames.find(name);
    out << "ending " << name << ": " << (games == r.EndingGames.end() ? 0 : games->second) << " of " << r.Games
        << " games\n";
  }
}

// The threads a story opens and never closes: flags it set that no requirement looked
// at while they were set, and the speakers its credits name that no game showed.
void PrintLooseThreads(const PlaytestReport& r, std::ostream& out) {
  std::vector<std::string> untested;
  for (const std::string& flag : r.FlagsSet)
    if (!r.FlagsTestedWhileSet.count(flag)) untested.push_back(flag);
  out << "Flags set and never tested again: " << untested.size() << " of " << r.FlagsSet.size() << "\n";
  for (const std::string& flag : untested) out << "  " << flag << "\n";
  std::vector<std::string> unseen;
  for (const std::string& speaker : r.CreditedSpeakers)
    if (!r.SpeakersShown.count(speaker)) unseen.push_back(speaker);
  out << "Credited speakers never shown: " << unseen.size() << " of " << r.CreditedSpeakers.size() << "\n";
  for (const std::string& speaker : unseen) out << "  " << speaker << "\n";
}

// How soon events came after the scene before them, in minutes of town time: a story
// whose events often start in the first minutes after a scene can give them a rest
// (txts/EventRest.txt).
void PrintEvents(const PlaytestReport& r, std::ostream& out) {
  const int events = r.EventsStarted;
  int soon = 0, withinTwoHours = 0;
  for (int32_t minutes : r.EventsAfterScene) {
    // Each test adds 1 or 0, and the two ranges overlap: an event 20 minutes after a scene counts
    // in both, one after 90 minutes only in the second.
    soon += minutes <= 30;
    withinTwoHours += minutes <= 120;
  }
  // Both percentages are taken of all events started, including those with no earlier scene to
  // measure from, which EventsAfterScene leaves out. The two shares are therefore lower than they
  // would be among the measured events alone.
  out << "Events started: " << events << ", " << std::fixed << std::setprecision(1)
      << (r.Games ? static_cast<double>(events) / r.Games : 0.0) << " a game; " << soon << " ("
      << Percent(soon, events) << ") within 30 minutes of town time after a scene, " << withinTwoHours << " ("
      << Percent(withinTwoHours, events) << ") within 120\n";
}

// What no game showed. Blocks and answers are listed only for dialogues that were
// shown; a dialogue never shown is listed as a whole.
void PrintUnseen(const PlaytestReport& r, std::ostream& out) {
  std::vector<std::string> unshown;
  for (const std::string& d : r.Dialogues)
    if (!r.DialoguesShown.count(d)) unshown.push_back(d);
  out << "Dialogues never started: " << unshown.size() << " of " << r.Dialogues.size() << "\n";
  for (const std::string& d : unshown) out << "  " << d << "\n";

  int blocks = 0;
  // The count covers blocks of dialogues that never started as well, so it can be higher than the
  // number of lines listed below it. The answers are counted in the same way.
  for (const FileLine& b : r.Blocks) blocks += !r.BlocksShown.count(b);
  out << "Blocks never shown: " << blocks << " of " << r.Blocks.size() << "\n";
  for (const FileLine& b : r.Blocks)
    if (!r.BlocksShown.count(b) && r.DialoguesShown.count(b.first)) out << "  " << b.first << ":" << b.second << "\n";

  int answers = 0;
  for (const auto& [where, text] : r.Answers) answers += !r.AnswersOffered.count(where);
  out << "Answers never offered: " << answers << " of " << r.Answers.size() << "\n";
  for (const auto& [where, text] : r.Answers)
    if (!r.AnswersOffered.count(where) && r.DialoguesShown.count(where.first))
      out << "  " << where.first << ":" << where.second << ": \"" << QuoteForMessage(text) << "\"\n";
}

void PrintRange(const std::string& name, const AttributeRange& a, int games, std::ostream& out) {
  // Alignment stays set on a stream, unlike the width, so it is put back to right after the name;
  // otherwise later padded numbers would line up on the left.
  out << "  " << std::left << std::setw(13) << name << std::right << std::fixed << std::setprecision(1)
      << (games ? static_cast<double>(a.Sum) / games : 0.0) << " (" << a.Min << " to " << a.Max << ")\n";
}

void PrintAttributes(const PlaytestReport& r, std::ostream& out) {
  out << "The town at the end of the games (mean, lowest to highest):\n";
  PrintRange("day", r.Days, r.Games, out);
  for (size_t i = 0; i < r.Attributes.size(); ++i) PrintRange(kAttributeNames[i], r.Attributes[i], r.Games, out);
}

double Mean(const AttributeRange& a, int games) { return games ? static_cast<double>(a.Sum) / games : 0.0; }

// One row a day: how the games' towns moved on average, to see when a story's economy
// turns and where an attribute runs into its bound.
void PrintByDay(const PlaytestReport& r, std::ostream& out) {
  out << "The town as each day began (mean over the games that reached it):\n"
      << "  day  games   coins  guards  people  prosperity  criminality  respect    fear\n";
  for (const auto& [day, town] : r.ByDay) {
    // The means below divide by town.Games, the games that reached this day, and not by all games
    // played. Later rows may thus rest on fewer games, which the second column shows.
    const auto& a = town.Attributes;
    const double people = Mean(a[2], town.Games) + Mean(a[3], town.Games) + Mean(a[4], town.Games);
    // The widths follow the heading above, 5 for the day, 7 for the games and so on; a changed
    // column needs both adjusted.
    out << std::fixed << std::setprecision(1) << std::setw(5) << day << std::setw(7) << town.Games
        << std::setw(8) << Mean(a[0], town.Games) << std::setw(8) << Mean(a[1], town.Games) << std::setw(8)
        << people << std::setw(12) << Mean(a[5], town.Games) << std::setw(13) << Mean(a[6], town.Games)
        << std::setw(9) << Mean(a[7], town.Games) << std::setw(8) << Mean(a[8], town.Games) << "\n";
  }
}

const char kUsage[] =
    "Usage: vellmoor-playtest [FOLDER] [--games N] [--seed S] [--days D] [--by-day] [--pace]\n"
    "                         [--rest] [--from SLOT]\n"
    "Plays N games of the story in FOLDER (default: the working folder) headless, with\n"
    "random clicks on answers, places, actions, the dice table and the menus, the clock\n"
    "run fast, and reports every error raised, the dialogues, blocks and answers no game\n"
    "showed, how often each ending came (\"ending NAME: N of M games\"), how soon\n"
    "events followed the scenes before them, the story flags set and never tested\n"
    "again, the credited speakers never shown, and the town at the end. The same seed plays the same games. Saves go to a\n"
    "temporary folder, never to the player's.\n\n"
    "  --games N   games to play (default 20)\n"
    "  --seed S    the seed of the games (default 1)\n"
    "  --days D    game days each game lasts (default 14)\n"
    "  --by-day    also print the town as each day began, averaged over the games\n"
    "  --from SLOT play on from a saved game instead of a new one: a slot of FOLDER\n"
    "              (1, 2 or 3: FOLDER/saves/SaveSlotN.txt) or a slot file; each\n"
    "              game lasts D more days from the slot's day\n"
    "  --pace      instead, play careful games at 1x (every line read, a round of the\n"
    "              places each morning and evening) and print the real minutes to the\n"
    "              ending and the longest quiet stretch of town time in the day\n"
    "  --rest      with --pace: the careful player rests through each night from 20:00\n"
    "              (the R key of a story with clock speeds) instead of watching it\n"
    "  --help      show this help and exit\n\n"
    "Exit status: 0 no error raised, 1 errors raised or a game stuck (its step budget\n"
    "spent before its last day, as on a menu with no way out), 2 a bad command line.\n";

// Reads the command line into `o`; an empty string when it is good, else what is wrong.
std::string ReadArguments(int argc, const char* const* argv, PlaytestOptions& o) {
  bool folderGiven = false;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    auto number = [&](int32_t low) -> std::optional<int32_t> {
      std::optional<int32_t> n = i + 1 < argc ? ParseInt32(argv[i + 1]) : std::nullopt;
      if (!n || *n < low) return std::nullopt;
      ++i;
      return n;
    };
    std::optional<int32_t> value;
    if (arg == "--games" && (value = number(1))) {
      o.Games = *value;
    } else if (arg == "--seed" && (value = number(0))) {
      o.Seed = static_cast<uint64_t>(*value);
    } else if (arg == "--days" && (value = number(1))) {
      o.Days = *value;
    } else if (arg == "--by-day") {
      o.ByDay = true;
    } else if (arg == "--from" && i + 1 < argc && argv[i + 1][0] != '\0') {
      o.From = argv[++i];
    } else if (arg == "--from") {
      return "--from needs a slot (1, 2 or 3) or a slot file";
    } else if (arg == "--rest") {
      o.Rest = true;
    } else if (arg == "--pace") {
      o.Pace = true;
    } else if (arg == "--games" || arg == "--seed" || arg == "--days") {
      return arg + " needs a whole number from " + (arg == "--seed" ? "0" : "1") + " to " +
             std::to_string(std::numeric_limits<int32_t>::max());
    } else if (arg.rfind("-", 0) != 0 && !folderGiven) {
      o.Folder = arg;
      folderGiven = true;
    } else {
      return "unknown argument \"" + arg + "\"";
    }
  }
  return "";
}

// A playtest stopped by a signal says so, and ends with the shell's status for it.
int Stopped(int signal, const std::string& after, std::ostream& out) {
  out << "vellmoor-playtest: stopped by signal " << signal << " after " << after << "\n";
  return 128 + signal;
}

int RunPace(const PlaytestOptions& o, std::ostream& out) {
  PaceOptions pace;
  pace.Folder = o.Folder, pace.Games = o.Games, pace.Seed = o.Seed, pace.Days = o.Days;
  pace.RestNights = o.Rest;
  try {
    const std::vector<PaceGame> games = MeasurePace(pace);
    if (StopSignal()) return 0;  // a game cut short is no measure of the pace
    PrintPace(games, pace, out);
    for (const PaceGame& g : games)
      if (!g.Stuck.empty()) return 1;
  } catch (const GameError& e) {
    out << e.what() << "\n";
    return 1;
  }
  return 0;
}

}  // namespace

std::string SlotFileOf(const PlaytestOptions& options) {
  // Only these three exact texts are slot numbers. "4" is taken as a path, and RunPlaytest turns
  // it down unless a file of that name exists.
  if (options.From == "1" || options.From == "2" || options.From == "3")
    return Utf8FromPath(PathFromUtf8(options.Folder) / ("saves/SaveSlot" + options.From + ".txt"));
  return options.From;
}

PlaytestReport Playtest(const PlaytestOptions& options) {
  PlaytestReport report;
  SetStoryFolder(options.Folder);
  ListContent(options.Folder, report);
  ListEndingsAndCredits(options.Folder, report);
  const std::string ending = EndingRequirement(options.Folder);
  ScratchFolder saves;
  // The games load the same pictures thousands of times and show none of them.
  DecodedPicturesKept pictures;
  for (int g = 0; g < options.Games && !StopSignal(); ++g) {
    saves.Clear();
    Player player(options.Folder, saves.Path(), options.Seed * 1000003u + static_cast<uint64_t>(g), g + 1,
                  report);
    if (options.From.empty()) {
      player.Play(options.Days);
    } else {
      // The saved game goes into the game's own (temporary) slot 1, and is played from.
      fs::copy_file(PathFromUtf8(SlotFileOf(options)), PathFromUtf8(saves.Path()) / "SaveSlot1.txt", fs::copy_options::overwrite_existing);
      player.PlayFromSlot(1, options.Days);
    }
    NoteTheEnd(player, ending, report);
  }
  return report;
}

void PrintReport(const PlaytestReport& r, const PlaytestOptions& o, double seconds, std::ostream& out) {
  out << "Played " << r.Games << " games of " << o.Folder << " (seed " << o.Seed << ", " << o.Days
      << " days each) in " << std::fixed << std::setprecision(2) << seconds << " s: "
      << (seconds > 0 ? r.Games / seconds : 0.0) << " games per second\n";
  PrintErrors(r, out);
  for (const auto& [where, games] : r.Stuck)
    out << "Stuck on " << where << " in " << games << " of " << r.Games << " games, before their last day\n";
  PrintEnding(r, out);
  PrintEvents(r, out);
  PrintUnseen(r, out);
  PrintLooseThreads(r, out);
  PrintAttributes(r, out);
  if (o.ByDay) PrintByDay(r, out);
}

int RunPlaytest(int argc, const char* const* argv, std::ostream& out) {
  for (int i = 1; i < argc; ++i)
    if (std::string(argv[i]) == "--help") {
      out << kUsage;
      return 0;
    }
  PlaytestOptions o;
  const std::string wrong = ReadArguments(argc, argv, o);
  if (!wrong.empty()) {
    out << "vellmoor-playtest: " << wrong << " (try --help)\n";
    return 2;
  }
  std::error_code ec;
  if (std::string refusal = StoryFolderProblem(o.Folder); !refusal.empty()) {
    out << o.Folder << ": error: " << refusal << "\n";
    return 2;
  }
  if (!o.From.empty() && !fs::is_regular_file(PathFromUtf8(SlotFileOf(o)), ec)) {
    out << SlotFileOf(o) << ": error: no saved game there (--from " << o.From << ")\n";
    return 2;
  }
  if (!o.From.empty()) {
    // Checked once, as the author named it, before any game copies it to play from.
    try {
      LineReader slot(SlotFileOf(o), kSlotLimit);
      ParseSlot(slot);
    } catch (const GameError& e) {
      out << e.what() << " (--from " << o.From << " is no saved game the game can load)\n";
      return 2;
    }
  }
  if (o.Pace) {
    const int status = RunPace(o, out);
    if (const int signal = StopSignal()) return Stopped(signal, "the pacing", out);
    return status;
  }
  const auto start = std::chrono::steady_clock::now();
  const PlaytestReport report = Playtest(o);
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  if (const int signal = StopSignal())  // the saves folder is gone already
    return Stopped(signal, std::to_string(report.Games) + " games", out);
  PrintReport(report, o, seconds, out);
  return report.Errors.empty() && report.Stuck.empty() ? 0 : 1;
}
