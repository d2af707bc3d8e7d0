// Vellmoor: the program entry. It reads the command line, finds the data folder and
// makes it the working folder, then plays from it.
#include "ContentChecker.h"
#include "app/FormEvents.h"
#include "app/Options.h"
#include "app/TForm1.h"
#include "game/StorySettings.h"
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

// The whole run of the program; its exit status. `next`: the arguments to start the
// program again with, when the player chose another story to play.
int Run(int argc, char** argv, std::vector<std::string>& next) {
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
  DataFolder data;
  try {
    data = EnterDataFolder(options.DataFolder);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "vellmoor: %s\n", WithSystemSeparators(e.what()).c_str());
    return 2;
  }
  const StorySettings identity = ReadIdentity(data);
  data.StoryId = identity.Id;
  if (std::string notice = IgnoredHomeNotice(data); !notice.empty())
    std::fprintf(stderr, "vellmoor: %s\n", WithSystemSeparators(notice).c_str());
  try {
    SdlSession sdl;
    SdlWindow window(identity.Title.empty() ? "Vellmoor" : ToDisplayUtf8(identity.Title),
                     {options.WindowWidth, options.WindowHeight});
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
    if (std::string notice = SavesPlaceNotice(saves); !notice.empty()) {
      std::fprintf(stderr, "vellmoor: %s\n", WithSystemSeparators(notice).c_str());
      Form1.SavesPlaceShown = WithSystemSeparators("Saves are kept in " + saves.Folder);
    }
    Form1.SettingsFile = UserSettingsFile();
    Form1.Seen.Open(SeenTextFile(data));
    Form1.Now = NowMs;
    Form1.Author.Enabled = options.Author;  // before the first screen, whose files the watch notes as read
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
    if (!Form1.PlayNext.empty()) {
      next = {"--data", Form1.PlayNext};
      if (options.WindowWidth > 0)
        next.insert(next.end(), {"--window", std::to_string(options.WindowWidth) + "x" + std::to_string(options.WindowHeight)});
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "Vellmoor cannot start: %s\n", WithSystemSeparators(e.what()).c_str());
    return 1;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> next;
  const int status = Run(argc, argv, next);
  // Everything of this run is closed and written; the new story starts afresh.
  if (!next.empty() && !StartProgramAgain(next))
    std::fprintf(stderr, "vellmoor: cannot start again; play the story with: vellmoor --data %s\n", next[1].c_str());
  ProgramEnded(status);  // a web page stays: it says that the game has ended
  return status;
}
