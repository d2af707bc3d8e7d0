#pragma once
// The content checker: reads a whole data folder the way the game reads it, starting
// where the game starts (the main menu, the pause menu, the town, the new-game lists,
// the clock's files, the playlists) and following every menu target, action and
// dialogue name from there, and lists every problem it meets.

#include "Findings.h"
#include "StoryMap.h"
#include "state/StorySettings.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

struct BlockOutline;
struct Condition;

class FontCache;
class Canvas;

// A picture area the fit checks lay text out on; the surface is 25 pixels taller.
struct FitScreen {
  int Width, Height;
};

class ContentChecker {
public:
  // `root` is the data folder; empty means the working folder.
  explicit ContentChecker(std::string root);
  ~ContentChecker();
  const Findings& Run();
  // Checks only these files (paths relative to the folder), each by what it is, and
  // gives the findings in them, errors first: the check after a live reload, quick
  // enough to run while the game waits. The checks that need the whole story (flags
  // set and tested, files nothing names) are left to Run.
  std::vector<Finding> CheckFiles(const std::vector<std::string>& relatives);
  // The story map of the folder, filled by Run.
  const StoryMap& Map() const { return map_; }

private:
  // --- files (ContentChecker.cpp)
  std::string PathOf(const std::string& relative) const;
  Where At(const std::string& relative, int line) const { return {PathOf(relative), line}; }
  // The file of a place, relative to the data folder again.
  std::string FileOf(const Where& at) const;
  // The file's lines, read once; a file that cannot be read is reported once, at the
  // place that first needed it, and gives nullptr.
  const std::vector<std::string>* Lines(const std::string& relative, const Where& from);
  // Reports a byte-order mark, UTF-16 or a NUL byte; false when the file cannot be
  // read as text.
  bool CheckEncoding(const std::string& relative, const std::vector<std::string>& lines);
  // Whether the picture exists and decodes; a failure is reported once.
  bool NeedPicture(const std::string& relative, const Where& from);
  // Decodes every picture of the folder at once on all cores; NeedPicture then only
  // reports the verdicts.
  void DecodePicturesAhead();
  bool SafeName(const std::string& name, const std::string& kind, const Where& from);

  // --- pictures' shapes and names (PictureChecks.cpp)
  struct DrawnShape {
    double Width, Height;  // as drawn on a 1920 × 1080 screen (only the aspect counts)
    const char* What;
    const char* Where;
  };
  std::optional<DrawnShape> ShapeOf(const std::string& relative);
  // Warns, with the size found, for a picture of another aspect than it is drawn in.
  void CheckShape(const std::string& relative);
  // Warns, with the size found, for a frame picture whose corners leave the labels of
  // the menus read so far no room.
  void CheckButtonFrame();
  // Warns, with the rows, for a town picture clear below the sky band (it shows white).
  void CheckTownBelowSky(const std::string& relative);
  // "; did you mean teg.png? ..." for a missing picture found under another extension.
  std::string OtherExtension(const std::string& relative) const;
  std::vector<std::string> FilesUnder(const std::string& folder) const;
  void CheckUnreachedFiles();

  // --- names in other capitals (NameCase.cpp)
  const std::vector<std::string>& NamesIn(const std::string& folder);  // read once
  // The name on disk of a file found only in other capitals ("button.png" for
  // "images/Button.png"); none when the exact name is there or no such file is.
  std::optional<std::string> InOtherCase(const std::string& relative);
  std::string OtherCase(const std::string& relative);  // "; did you mean smith.txt?" or ""
  // What to add to "cannot open the file" for a file the story names: OtherCase, or
  // for a dialogue the nearest dialogue name ("; did you mean Inn/Rumour?").
  std::string NameHint(const std::string& relative);
  // An error for a file that opened only because the disk ignores case.
  void CheckOpenedInItsCase(const std::string& relative, const Where& from);
  void CheckCaseOfOptionalFiles();

  // --- menus (MenuChecks.cpp)
  struct MenuButton {
    int line = 0;  // the record's first line
    double left = 0, top = 0, right = 0, bottom = 0;
    std::string target;
    std::string label;  // the free line: drawn on the button when the story has a frame picture
  };
  const std::vector<MenuButton>* Menu(const std::string& name, const Where& from);
  bool MenuExists(const std::string& name, const Where& from);
  void VisitMenu(const std::string& name, int32_t state, const Where& from);
  int32_t StateOfMenu(const std::string& name);
  void CheckOneMenu(const std::string& name, const Where& from);
  void MenuTarget(const std::string& menu, int32_t state, const MenuButton& b);
  void PlaceAction(const std::string& place, const std::string& action, const Where& at);
  std::string ChatListOf(const std::string& place);
  void NeedTownPictures(const Where& from);
  void NeedDicePictures(const Where& from);

  // --- requirements, decisions and effects (Conditions.cpp)
  // Checks a requirement line; returns false when it can never hold.
  bool CheckRequirement(const std::string& line, const Where& at);
  bool CheckAlternative(const std::string& line, const Where& at);
  bool CheckBlanks(const std::string& entry, const Where& at);
  bool CheckClockCondition(const Condition& c, const Where& at);
  void CheckDecisionLine(const std::string& line, const Where& at);
  // `always`: the line applies whatever the dialogue's answers (the line that always
  // applies, or a pair under an empty requirement).
  void CheckEffectLine(const std::string& line, const Where& at, bool always);
  void ReportFlags();
  void ReportAnswerFlagsTestedElsewhere();

  // --- dialogues and speakers (DialogueChecks.cpp)
  void NeedDialogue(const std::string& name, const Where& from);
  void CheckDialogue(const std::string& relative);
  void NoteHiddenCosts(const BlockOutline& b, const std::vector<std::string>& lines,
                       const std::string& relative);
  void CheckSpeaker(const std::string& name, const Where& at);
  // Whether the name was met before in the other encoding (reported as an error):
  // "Zoë" in UTF-8 and in Latin-1 look alike and are two speakers to the game.
  bool SpeakerInTwoEncodings(const std::string& name, const Where& at);
  const std::map<std::string, std::string>& Portraits();  // speaker -> picture, read once
  void CheckWrap(const std::string& text, int width, const char* what, const Where& at);
  void CheckNumbers(const std::string& text, const Where& at);  // dialogue-numbers' placeholders
  // Warns for a character of the text that no installed face draws (DrawnChecks.cpp).
  void CheckDrawn(const std::string& text, const Where& at);
  bool SomeFaceDraws(char32_t c);

  // --- lists read by the clock, the actions and a new game (ListChecks.cpp)
  void CheckEvents();
  void CheckEventRest();
  void CheckStorySettings();
  void CheckActionList(const std::string& list, const Where& from);
  void CheckNewGameList(const std::string& relative, int firstCountLine);
  void CheckEnding();
  void CheckEndingGuard(const std::string& requirement, const std::string& dialogue, const Where& at);
  void CheckEndingList(const std::string& due);
  void CheckCredits();

  // --- the story's words for the built-in actions (ActionTextChecks.cpp)
  void CheckActionTexts();

  // --- text that cannot fit its frame at the smallest size (FitChecks.cpp)
  Canvas* Measurer();
  // Where the text first fails to fit ("on a 1280 x 720 screen in ..."), or "".
  std::string FirstMisfit(const std::function<bool(Canvas&, const FitScreen&, const char*)>& fits);
  void CheckBlockFits(const std::string& speaker, const std::string& line, const std::vector<std::string>& answers,
                      const Where& at);
  void CheckActionTextFits(const std::vector<std::string>& lines, const std::set<int32_t>& faulty);

  // --- pictures over the town (LayerChecks.cpp)
  void CheckTownLayers();
  void CheckTownVoices();

  // --- playlists (MusicChecks.cpp)
  void CheckPlaylist(const std::string& relative);

  std::string root_;
  StorySettings story_;  // the story's switches, read before anything else is checked
  Findings findings_;
  StoryMap map_;
  // While the alternatives of a requirement are checked: its "or" on the map, and the
  // alternative's number (from 1); empty for a requirement without alternatives.
  std::string orNode_;
  int alternative_ = 0;
  std::map<std::string, std::optional<std::vector<std::string>>> files_;
  std::map<std::string, bool> pictures_;
  std::map<std::string, std::vector<std::string>> folderNames_;
  std::set<std::string> townLayers_;  // the layers' pictures, drawn as the town is
  std::map<std::string, std::string> decodedAhead_;  // picture -> its error, or empty
  std::map<std::string, std::vector<MenuButton>> menus_;
  std::set<std::pair<std::string, int32_t>> visitedMenus_;
  std::set<std::string> places_;  // the menus entered as places
  std::set<std::string> missingMenus_;
  std::string onlyMenu_;  // the one menu a live check follows the targets of
  std::set<std::string> dialogues_;     // dialogue files referenced (relative paths)
  std::set<std::string> actionLists_;
  std::optional<std::map<std::string, std::string>> portraits_;  // speaker -> picture
  std::map<std::string, std::pair<std::string, Where>> speakersByLook_;  // as shown -> bytes, first place
  std::map<std::string, Where> flagsTested_, flagsSet_;
  std::vector<std::pair<std::string, Where>> flagTests_;           // every test, in order
  std::map<std::string, std::map<std::string, Where>> answerFlags_;  // flag -> file -> where set
  std::set<std::string> storyFlags_;                               // set by closing sections
  std::unique_ptr<FontCache> fonts_;   // opened at the first character beyond ASCII
  bool fontsMissing_ = false;          // the story face cannot be opened: no check
  std::unique_ptr<Canvas> measure_;    // measures text for the fit checks
  std::map<char32_t, bool> drawn_;
};

// The first finding in these files of the data folder `root` (empty: the working
// folder), formatted as the checker prints it; "" when there is none. The game calls it
// after every live reload in author mode.
std::string FirstFindingIn(const std::string& root, const std::vector<std::string>& relatives);

// The program: vellmoor-lint [--strict] [FOLDER] checks FOLDER (default: the working
// folder), prints the findings and the summary to `out` and returns the exit code: 1
// when there is an error, or with --strict (as CI runs it) an error or a warning.
int RunLint(int argc, const char* const* argv, std::ostream& out);
