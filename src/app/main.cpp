// Vellmoor: the program entry. It reads the command line, finds the data folder and
// makes it the working folder, then plays from it.
#include "ContentChecker.h"
#include "app/FormEvents.h"
#include "app/Options.h"
#include "app/StoriesRun.h"
#include "form/TForm1.h"
#include "game/Library.h"
#include "state/StorySettings.h"
#include "music/SoundSettings.h"
#include "overlay/GameDialogs.h"
#include "overlay/Reading.h"
#include "platform/DataFolder.h"
#include "platform/Host.h"
#include "platform/LibraryLeaks.h"
#include "platform/SdlApp.h"
#include "platform/StandardStreams.h"
#include "platform/StoryFolder.h"
#include "platform/SystemFiles.h"
#include "platform/TextFile.h"
#include "platform/Timer.h"
#include "platform/UserFolders.h"

#include <cstdio>
#include <exception>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>


namespace {

// Every data file is read relative to the working folder, as in a source tree. A
// story file has no folder to enter: its files are read under its own path.
DataFolder EnterDataFolder(const std::string& chosen) {
  DataFolder data = FindDataFolder(chosen, Utf8FromPath(std::filesystem::current_path()), ProgramFolder());
  if (!data.StoryFile) std::filesystem::current_path(PathFromUtf8(data.Path));
  return data;
}

// The story's title and id, before the window opens: the window is named after the
// story, and a story file's saves are kept under its id. A broken settings file is
// reported once the game has started, as it always was.
StorySettings ReadIdentity(const DataFolder& data) {
  SetStoryFolder(data.StoryFile ? data.Path : "");
  StorySettings story;
  try {
    LoadStorySettings((data.StoryFile ? data.Path + "/" : std::string()) + kStorySettingsFile, story);
  } catch (const std::exception&) {  // the keys read before the broken line are kept
  }
  return story;
}

// The Stories screen comes first when the command line names no story to play (and
// no dialogue to start in) and the library holds more than the shipped story.
bool StartsWithLibrary(const LaunchOptions& options) {
  return options.DataFolder.empty() && options.Warp.Dialogue.empty();
}

// The text size the player chose last time, for the Stories screen.
int RememberedTextStep() {
  try {
    if (std::optional<SoundSettings> settings = ReadSoundSettings(UserSettingsFile())) return settings->TextStep;
  } catch (const std::exception&) {  // the game says so once it reads the settings itself
  }
  return kDesignedTextStep;
}

std::string AbsolutePath(const std::string& path) {
  return Utf8FromPath(std::filesystem::absolute(PathFromUtf8(path)));
}

// With more than the shipped story in the library, the Stories screen, in a window made
// for it (`window`); `data` becomes the story chosen there. False when the player left
// the game on that screen. With the shipped story alone, nothing is made or changed.
bool ChooseFromLibrary(WindowSize size, DataFolder& data, std::unique_ptr<SdlWindow>& window) {
  const LibraryPlaces places{HoldsGame(data.Path) ? data.Path : "", InstalledStoriesFolder(data.Path),
                             PlayersLibraryFolder()};
  if (!HoldsStoryFiles(places)) return true;
  std::vector<LibraryEntry> library = ListLibrary(places);
  if (library.size() < 2) return true;
  window = std::make_unique<SdlWindow>("Vellmoor", size);
  SdlDialogs dialogs(window->Handle());
  const LibraryEntry chosen = RunStoriesScreen(*window, dialogs, places, std::move(library), RememberedTextStep());
  if (chosen.Path.empty()) return false;
  if (chosen.StoryFile) data = EnterDataFolder(chosen.Path);
  return true;
}

// The whole run of the program; its exit status. `next`: the arguments to start the
// program again with, when the player chose another story to play or went back to the
// Stories screen (none then but the window's size).
int Run(int argc, char** argv, std::optional<std::vector<std::string>>& next) {
  EnsureStandardDescriptors();  // before anything opens a file
  UseParentTerminal();
  LaunchOptions options;
  try {
    options = ParseOptions(ProgramArguments(argc, argv));
  } catch (const OptionError& e) {
    std::fprintf(stderr, "vellmoor: %s\n", e.Message.c_str());
    return 2;
  }
  if (options.ShowHelp) {
    std::fputs(HelpText().c_str(), stdout);
    return 0;
  }
  if (options.ShowVersion) {
    std::fputs(VersionText().c_str(), stdout);
    return 0;
  }
  // Named from where the program was started, before the data folder is entered.
  const std::string added = options.AddStory.empty() ? "" : AbsolutePath(options.AddStory);
  DataFolder data;
  try {
    data = EnterDataFolder(options.DataFolder);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "vellmoor: %s\n", WithSystemSeparators(e.what()).c_str());
    return 2;
  }
  if (!added.empty()) {
    try {
      const std::string copy = AddToLibrary(added, PlayersLibraryFolder());
      std::fprintf(stderr, "vellmoor: added %s to your stories as %s\n", options.AddStory.c_str(),
                   WithSystemSeparators(copy).c_str());
    } catch (const std::exception& e) {
      std::fprintf(stderr, "vellmoor: %s\n", WithSystemSeparators(e.what()).c_str());
      return 2;
    }
  }
  try {
    SdlSession sdl;
    const WindowSize size{options.WindowWidth, options.WindowHeight};
    std::unique_ptr<SdlWindow> shown;  // made for the Stories screen, when it comes first
    if (StartsWithLibrary(options) && !ChooseFromLibrary(size, data, shown)) return 0;
    const bool fromStories = shown != nullptr;
    const StorySettings identity = ReadIdentity(data);
    data.StoryId = identity.Id;
    if (std::string notice = IgnoredHomeNotice(data); !notice.empty())
      std::fprintf(stderr, "vellmoor: %s\n", WithSystemSeparators(notice).c_str());
    const std::string title = identity.Title.empty() ? "Vellmoor" : ToDisplayUtf8(identity.Title);
    if (shown) shown->SetTitle(title);
    else shown = std::make_unique<SdlWindow>(title, size);
    SdlWindow& window = *shown;
    PictureArea area = window.Area();
    SurfaceCanvas canvas(area.Width, area.Height + 25);
    ClockRandom random;
    SdlDialogs desktopDialogs(window.Handle());
    SdlModalScreen modal(window, canvas);
    GameDialogs dialogs(modal, desktopDialogs);
    SdlMixer mixer;
    TForm1 Form1({canvas, random, dialogs, mixer}, area.Width, area.Height, data.StoryFile ? data.Path : "");
    dialogs.FollowTextScale([&Form1] { return ReadingScale(Form1); });
    const SavesPlace saves = ChooseSavesFolder(data);
    Form1.SavesFolder = saves.Folder;
    NoteSavesFolder(saves.Folder);
    if (std::string notice = SavesPlaceNotice(saves); !notice.empty()) {
      std::fprintf(stderr, "vellmoor: %s\n", WithSystemSeparators(notice).c_str());
      Form1.SavesPlaceShown = WithSystemSeparators("Saves are kept in " + saves.Folder);
    }
    Form1.SettingsFile = UserSettingsFile();
    Form1.Seen.Open(SeenTextFile(data));
    Form1.Now = NowMs;
    Form1.Author.Enabled = options.Author;  // before the first screen, whose files the watch notes as read
    Form1.FromStories = fromStories && CanStartProgramAgain();
    try {
      Form1.FormCreate();
    } catch (const std::exception& e) {
      if (!dialogs.ReportError(e.what())) return 0;
    }
    Form1.NoteOtherGames();
    if (Form1.Closed) return 0;
    RestoreSoundSettings(Form1);  // before the music timer's first tick starts a track
    Form1.Author.CheckFiles = FirstFindingIn;  // the checker looks at what a live reload read
    if (!options.Warp.Dialogue.empty()) {
      try {
        Form1.CheckWarp(options.Warp);
      } catch (const std::exception& e) {
        std::fprintf(stderr, "vellmoor: --warp %s: %s\n", options.Warp.Dialogue.c_str(), e.what());
        return 2;
      }
      try {
        Form1.Warp(options.Warp);
      } catch (const std::exception& e) {  // the story's own mistakes, reported as in play
        if (!dialogs.ReportError(e.what())) return 0;
      }
    }
    Form1.WatchTimer.SetEnabled(Form1.Author.Enabled);  // a warp turns author mode on too
    RunEventLoop(window, canvas, FormEvents(Form1),
                 {&Form1.Timer1, &Form1.Timer2, &Form1.Timer3, &Form1.Timer4, &Form1.WatchTimer}, dialogs);
    // The player asked to leave: the window goes now, before anything that may wait
    // (the seen texts' write is forced to the disk). The music is cut rather than
    // faded, and the audio device, which closes only after its thread's last buffer
    // (up to half a second), closes unseen.
    window.Hide();
    mixer.HaltMusic();
    Form1.ReleaseMusic();  // the track's decoder and stream go back before the mixer closes
    Form1.Seen.Save();
    if (!Form1.PlayNext.empty() || Form1.BackToStories) {
      next.emplace();
      if (!Form1.PlayNext.empty()) next->insert(next->end(), {"--data", Form1.PlayNext});
      if (options.WindowWidth > 0)
        next->insert(next->end(), {"--window", std::to_string(options.WindowWidth) + "x" + std::to_string(options.WindowHeight)});
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "Vellmoor cannot start: %s\n", WithSystemSeparators(e.what()).c_str());
    return 1;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::optional<std::vector<std::string>> next;
  const int status = Run(argc, argv, next);
  // Everything of this run is closed and written; the new story starts afresh.
  if (next && !StartProgramAgain(*next)) {
    if (!next->empty() && next->front() == "--data")
      std::fprintf(stderr, "vellmoor: cannot start again; play the story with: vellmoor --data %s\n", (*next)[1].c_str());
    else
      std::fprintf(stderr, "vellmoor: cannot start again; start the game again for your stories\n");
  }
  ProgramEnded(status);  // a web page stays: it says that the game has ended
  return status;
}
