// The story's settings file: each key=value line switches a behaviour on or sets a
// number; a folder without the file keeps every default, and a broken line costs only
// its own key.
#include "Fixture.h"
#include "state/StorySettings.h"
#include "platform/GameError.h"

namespace {

// One settings file and what parsing it must give: the final value of the switch, and the numbers,
// counted from 1, of the lines reported as problems.
struct SettingsCase {
  const char* name;
  std::vector<std::string> lines;
  bool escapeGoesBack;
  std::vector<int32_t> problemLines;  // the lines found wrong, in order
};

// A refused line leaves the switch as it was: "escape=On" and "escape=on " (with a trailing space)
// are both reported, giving {1, 2}, and the value stays false. An unknown key is reported too, yet
// the good line after it still counts.
const SettingsCase kSettingsCases[] = {
    {"empty file keeps the defaults", {}, false, {}},
    {"a switch turned on", {"escape=on"}, true, {}},
    {"the last line for a key wins", {"escape=on", "escape=off"}, false, {}},
    {"comments and blank lines pass", {"# Escape goes back", "", "escape=on"}, true, {}},
    {"a value must be on or off, as written", {"escape=On", "escape=on "}, false, {1, 2}},
    {"unknown keys are passed over", {"speedy=on", "escape=on"}, true, {1}},
    {"a line without '=' is wrong", {"escape"}, false, {1}},
    {"spaces belong to the key", {"escape =on"}, false, {1}},
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// SettingsCase; without it a failing case would be printed as raw bytes.
void PrintTo(const SettingsCase& c, std::ostream* os) { *os << c.name; }

class StorySettingsCases : public ::testing::TestWithParam<SettingsCase> {};

TEST_P(StorySettingsCases, ReadsEachLine) {
  const SettingsCase& c = GetParam();
  std::vector<StorySettingProblem> problems;
  StorySettings settings = ParseStorySettings(c.lines, &problems);
  EXPECT_EQ(settings.EscapeGoesBack, c.escapeGoesBack);
  std::vector<int32_t> lines;
  for (const StorySettingProblem& p : problems) lines.push_back(p.Line);
  EXPECT_EQ(lines, c.problemLines);
}

INSTANTIATE_TEST_SUITE_P(StorySettings, StorySettingsCases, ::testing::ValuesIn(kSettingsCases),
                         [](const auto& info) {
                           // GoogleTest accepts only letters, digits and underscores here, and the
                           // names must be unique, so two cases may not differ in punctuation
                           // alone: "a line" and "a-line" would both become "a_line".
                           std::string name = info.param.name;
                           for (char& ch : name)
                             if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                           return name;
                         });

// The story's identity: a title and author in any words, an id and a version that
// name folders and files, so only letters, digits, dots and dashes.
struct IdentityCase {
  const char* line;
  const char* id;      // the id read ("" when refused or not given)
  const char* title;
  bool wrong;
};

TEST(StorySettingsIdentity, TitleAuthorIdAndVersion) {
  // A refused value leaves its field empty, so id and title are "" in the wrong cases. The Latin-1
  // literal is split before its "e" because a hex escape would take that letter as another digit.
  const IdentityCase cases[] = {
      {"id=fen-road.2", "fen-road.2", "", false},
      {"id=Fen Road", "", "", true},
      {"id=../saves", "", "", true},
      {"id=..", "", "", true},
      {"id=", "", "", true},
      {"id=fen/road", "", "", true},
      {"title=The Fen Road: a traveller's week", "", "The Fen Road: a traveller's week", false},
      {"title=Stra\xdf" "e", "", "Stra\xdf" "e", false},  // Latin-1, as any line of the story
      {"title=", "", "", true},
      {"title=tab\there", "", "", true},
  };
  for (const IdentityCase& c : cases) {
    SCOPED_TRACE(c.line);
    // A fresh list for each case, so the count below belongs to this one line.
    std::vector<StorySettingProblem> problems;
    const StorySettings settings = ParseStorySettings({c.line}, &problems);
    EXPECT_EQ(settings.Id, c.id);
    EXPECT_EQ(settings.Title, c.title);
    EXPECT_EQ(problems.size(), c.wrong ? 1u : 0u);
  }
  std::vector<StorySettingProblem> problems;
  const StorySettings all = ParseStorySettings(
      {"title=Vellmoor", "author=The Vellmoor developers", "id=vellmoor", "version=1.0"}, &problems);
  EXPECT_TRUE(problems.empty());
  EXPECT_EQ(all.Author, "The Vellmoor developers");
  EXPECT_EQ(all.Version, "1.0");
  // From here the list only collects; the empty field shows the refusal, for a space in a version
  // and for a title of 81 characters.
  EXPECT_FALSE(ParseStorySettings({"version=1.0 beta"}, &problems).Version.size());
  EXPECT_FALSE(ParseStorySettings({"title=" + std::string(81, 'a')}, &problems).Title.size());
}

TEST(StorySettingsFile, TheGameReportsTheFirstBrokenLineAndKeepsTheRest) {
  TempDir dir;
  WriteMinimalMenus(dir);
  // The broken third line must not undo the first: the last line for a key wins only if its value
  // is valid.
  dir.Write(kStorySettingsFile, {"escape=on", "volume=11", "escape=sometimes"});
  HeadlessGame game(dir.Path());
  try {
    game.form.FormCreate();
    FAIL() << "a broken settings line must be reported";
  } catch (const GameError& e) {
    EXPECT_EQ(std::string(e.what()), dir.Path() + "/txts/Story.txt:3: \"escape\" takes \"on\" or "
                                                   "\"off\": \"escape=sometimes\"");
  }
  // FormCreate has thrown by now, so these checks hold only if it stores the settings and opens
  // the menu before it raises the error.
  EXPECT_TRUE(game.form.Story.EscapeGoesBack) << "the good line before it still counts";
  EXPECT_EQ(game.form.GameState, StateMenu) << "the main menu is up behind the report";
}

TEST(StorySettingsFile, NoFileMeansEveryDefault) {
  TempDir dir;
  WriteMinimalMenus(dir);
  HeadlessGame game(dir.Path());
  // Set against the default first, so the test shows that FormCreate resets the switch and not
  // merely that it starts out false.
  game.form.Story.EscapeGoesBack = true;
  game.form.FormCreate();
  EXPECT_FALSE(game.form.Story.EscapeGoesBack);
}

}  // namespace
