#include "Playtest.h"

#include "Player.h"
#include "dialogue/Script.h"
#include "platform/TextFile.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <algorithm>
#include <iomanip>
#include <optional>
#include <sstream>
#include <stdexcept>

namespace fs = std::filesystem;

namespace {

// Every dialogue file of the folder with its blocks and answers: what there is to see.
void ListContent(const std::string& root, PlaytestReport& report) {
  const std::set<std::string> lists = {"dial/EventsMaster.txt", "dial/NewGame/SMaster.txt",
                                       "dial/NewGame/EMaster.txt"};
  std::error_code ec;
  fs::path dial = fs::path(root) / "dial";
  for (auto it = fs::recursive_directory_iterator(dial, ec); !ec && it != fs::end(it); it.increment(ec)) {
    if (!it->is_regular_file(ec) || it->path().extension() != ".txt") continue;
    std::string file = "dial/" + fs::relative(it->path(), dial, ec).generic_string();
    if (file.rfind("dial/Actions/", 0) == 0 || lists.count(file)) continue;
    report.Dialogues.insert(file);
    std::vector<std::string> lines;
    try {
      lines = ReadLines(it->path().string());
    } catch (const std::exception&) {
      continue;  // the games report it when they reach it
    }
    for (const BlockOutline& b : OutlineDialogue(lines).Blocks) {
      if (b.End < 0) continue;
      report.Blocks.insert({file, b.Requirement + 1});
      for (const AnswerOutline& a : b.Answers)
        report.Answers[{file, a.Requirement + 1}] = lines[static_cast<size_t>(a.Text)];
    }
  }
}

// The games play in a copy of the folder, so their saves never touch the author's.
class ScratchCopy {
public:
  explicit ScratchCopy(const std::string& folder) {
    std::string pattern = (fs::temp_directory_path() / "vellmoor-playtest-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
    path_ = pattern;
    fs::copy(folder, path_, fs::copy_options::recursive);
    setenv("XDG_DATA_HOME", path_.c_str(), 1);  // wherever the game keeps its saves
  }
  ~ScratchCopy() {
    std::error_code ec;
    fs::remove_all(path_, ec);
  }
  const std::string& Path() const { return path_; }

private:
  std::string path_;
};

std::string Percent(int part, int whole) {
  std::ostringstream s;
  s << std::fixed << std::setprecision(0) << (whole ? 100.0 * part / whole : 0.0) << "%";
  return s.str();
}

const char* const kAttributeNames[11] = {"coins", "guards", "merchants", "craftsmen", "farmers",
                                         "prosperity", "criminality", "respect", "fear",
                                         "attribute 9", "attribute 10"};

}  // namespace

PlaytestReport Playtest(const PlaytestOptions& options) {
  PlaytestReport report;
  ListContent(options.Folder, report);
  ScratchCopy scratch(options.Folder);
  for (int g = 0; g < options.Games; ++g) {
    Player player(scratch.Path(), options.Seed * 1000003u + static_cast<uint64_t>(g), report);
    player.Play(options.Days);
    report.Games += 1;
    if (player.ReachedEnding()) report.GamesEnded += 1;
    for (int line : player.EndingBlocks()) report.EndingBlocks[line] += 1;
    for (int i = 0; i < 11; ++i) {
      int32_t v = player.Form().Attrib[i];
      AttributeRange& r = report.Attributes[i];
      r.Min = g == 0 ? v : std::min(r.Min, v);
      r.Max = g == 0 ? v : std::max(r.Max, v);
      r.Sum += v;
    }
  }
  return report;
}

void PrintReport(const PlaytestReport& r, const PlaytestOptions& o, double seconds, std::ostream& out) {
  out << "Played " << r.Games << " games (seed " << o.Seed << ", up to " << o.Days << " days each) in "
      << std::fixed << std::setprecision(2) << seconds << " s: "
      << (seconds > 0 ? r.Games / seconds : 0.0) << " games per second\n";
  int errors = 0;
  for (const auto& [message, count] : r.Errors) errors += count;
  out << "Errors raised: " << errors << "\n";
  for (const auto& [message, count] : r.Errors) out << "  " << message << " (" << count << " times)\n";
  out << "Ending reached in " << r.GamesEnded << " of " << r.Games << " games ("
      << Percent(r.GamesEnded, r.Games) << ")\n";
  for (const auto& [line, games] : r.EndingBlocks)
    out << "  dial/Ending.txt:" << line << ": shown in " << games << " games (" << Percent(games, r.Games) << ")\n";

  std::vector<std::string> unstarted;
  for (const std::string& d : r.Dialogues)
    if (!r.DialoguesStarted.count(d)) unstarted.push_back(d);
  out << "Dialogues never started: " << unstarted.size() << " of " << r.Dialogues.size() << "\n";
  for (const std::string& d : unstarted) out << "  " << d << "\n";
  int blocks = 0;
  for (const auto& b : r.Blocks) blocks += !r.BlocksShown.count(b);
  out << "Blocks never shown: " << blocks << " of " << r.Blocks.size() << "\n";
  for (const auto& b : r.Blocks)
    if (!r.BlocksShown.count(b) && r.DialoguesStarted.count(b.first)) out << "  " << b.first << ":" << b.second << "\n";
  int answers = 0;
  for (const auto& [where, text] : r.Answers) answers += !r.AnswersOffered.count(where);
  out << "Answers never offered: " << answers << " of " << r.Answers.size() << "\n";
  for (const auto& [where, text] : r.Answers)
    if (!r.AnswersOffered.count(where) && r.DialoguesStarted.count(where.first))
      out << "  " << where.first << ":" << where.second << ": \"" << text << "\"\n";
  out << "At the end of the games (mean, lowest to highest):\n";
  for (int i = 0; i < 11; ++i) {
    const AttributeRange& a = r.Attributes[i];
    out << "  " << std::left << std::setw(13) << kAttributeNames[i] << std::right
        << std::setprecision(1) << (r.Games ? static_cast<double>(a.Sum) / r.Games : 0.0) << " (" << a.Min
        << " to " << a.Max << ")\n";
  }
}

static const char kUsage[] =
    "Usage: vellmoor-playtest [FOLDER] [--games N] [--seed S] [--days D]\n"
    "Plays N games of the story in FOLDER (default: the working folder) headless, with\n"
    "random clicks on answers, places, actions, the dice table and the menus, the clock\n"
    "run fast, and reports every error raised, the dialogues, blocks and answers no game\n"
    "reached, how often the ending came, and the town at the end. The same seed plays the\n"
    "same games. Saves go to a scratch copy of the folder.\n\n"
    "  --games N   games to play (default 20)\n"
    "  --seed S    the seed of the games (default 1)\n"
    "  --days D    game days each game lasts (default 5)\n"
    "  --help      show this help and exit\n\n"
    "Exit status: 0 no error raised, 1 errors raised, 2 a bad command line.\n";

int RunPlaytest(int argc, const char* const* argv, std::ostream& out) {
  PlaytestOptions o;
  bool folderGiven = false;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    auto number = [&](int64_t low, int64_t& into) {
      std::optional<int32_t> n = i + 1 < argc ? ParseInt32(argv[i + 1]) : std::nullopt;
      if (!n || *n < low) return false;
      into = *n;
      ++i;
      return true;
    };
    int64_t value = 0;
    if (arg == "--help") {
      out << kUsage;
      return 0;
    } else if (arg == "--games" && number(1, value)) {
      o.Games = static_cast<int>(value);
    } else if (arg == "--seed" && number(0, value)) {
      o.Seed = static_cast<uint64_t>(value);
    } else if (arg == "--days" && number(1, value)) {
      o.Days = static_cast<int>(value);
    } else if (arg.rfind("-", 0) != 0 && !folderGiven) {
      o.Folder = arg;
      folderGiven = true;
    } else {
      out << "vellmoor-playtest: bad argument \"" << arg << "\" (try --help)\n";
      return 2;
    }
  }
  std::error_code ec;
  if (!fs::is_directory(o.Folder, ec)) {
    out << o.Folder << ": error: no such folder\n";
    return 2;
  }
  auto start = std::chrono::steady_clock::now();
  PlaytestReport report = Playtest(o);
  double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  PrintReport(report, o, seconds, out);
  return report.Errors.empty() ? 0 : 1;
}
