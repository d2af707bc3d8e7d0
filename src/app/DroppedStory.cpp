/*
 * Ends the current run so that another story or the Stories screen can follow. Both ways pass
 * MayLeavePlay first, then set PlayNext or BackToStories before Close, because BackToMainMenu
 * tests those two to let the run end instead of returning to the main menu.
 */
#include "app/DroppedStory.h"

#include "form/TForm1.h"
#include "game/Library.h"
#include "game/SaveQuestions.h"
#include "state/StorySettings.h"
#include "platform/GameError.h"
#include "platform/Host.h"
#include "platform/StoryArchive.h"
#include "platform/SystemFiles.h"
#include "platform/TextFile.h"

std::string PlayQuestion(const std::string& title, const std::string& author) {
  std::string text = "Play \u201C" + ToDisplayUtf8(title) + "\u201D";
  if (!author.empty()) text += " by " + ToDisplayUtf8(author);
  return text + "?";
}

bool AskToPlayDroppedStory(TForm1& f, const std::string& path) {
  StorySettings story;
  try {
    const std::optional<std::string> settings = PeekStoryArchive(path, kStorySettingsFile, kListLimit);
    if (settings) story = ParseStorySettings(SplitLines(*settings));
  } catch (const GameError& e) {
    if (!f.Svc.dialogs.ReportError(e.what())) f.Close();
    return false;
  }
  // Without a title in its settings, "fen.zip" is asked about as "fen".
  const std::string title = story.Title.empty() ? Utf8FromPath(PathFromUtf8(path).stem()) : story.Title;
  if (!f.Svc.dialogs.AskYesNo("Play", PlayQuestion(title, story.Author))) return false;
  if (!MayLeavePlay(f, "Play")) return false;
  std::string playing = path;
  if (!DroppedFilesStay()) {  // the page's copy of the file goes with the page
    try {
      // Copied only after both questions are answered yes, so a refusal adds nothing to the
      // library. If copying fails, play goes on unless ReportError returns false.
      playing = AddToLibrary(path, PlayersLibraryFolder());
    } catch (const GameError& e) {
      if (!f.Svc.dialogs.ReportError(WithSystemSeparators(e.what()))) f.Close();
      return false;
    }
  }
  f.PlayNext = playing;
  f.Close();
  return true;
}

bool GoBackToStories(TForm1& f) {
  if (!f.FromStories || f.GameState != StateMenu || f.CurrentMenu != "MainMenu") return false;
  if (!MayLeavePlay(f, "Stories")) return true;  // asked, and the player stays
  f.BackToStories = true;
  f.Close();
  return true;
}
