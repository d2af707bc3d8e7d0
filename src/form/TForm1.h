#pragma once
// The game's one window. It carries the whole game state (TGameState) and every
// operation of the game as a method; each subsystem defines its methods in its own
// folder (app, render, menus, dialogue, town, game, dice, music). The platform is
// reached only through the seams in Services, so tests can run the game headless.

#include "form/AuthorMode.h"
#include "form/KeyIntent.h"
#include "form/Warp.h"
#include "platform/Canvas.h"
#include "platform/Dialogs.h"
#include "platform/FolderLock.h"
#include "platform/Mixer.h"
#include "platform/Random.h"
#include "platform/TextFile.h"
#include "platform/Timer.h"
#include "platform/WatchedFile.h"
#include "state/ActionTexts.h"
#include "state/ClockSpeed.h"
#include "state/EventRest.h"
#include "state/GameState.h"
#include "state/History.h"
#include "state/Journal.h"
#include "state/Rewind.h"
#include "state/SeenBlocks.h"
#include "state/StorySettings.h"
#include "state/TownLayers.h"
#include "state/TownVoices.h"

#include <functional>
#include <set>
#include <string>

// An answer cannot be chosen in its first moments on screen (milliseconds).
inline constexpr int64_t kAnswerGuardMs = 300;

struct Services {
  Canvas& canvas;
  RandomSource& random;
  Dialogs& dialogs;
  Mixer& mixer;
};

class TForm1 : public TGameState {
public:
  // W × H is the picture surface; ClientWidth × ClientHeight is the 16:9 picture
  // area of the window it is shown in (the surface is 25 pixels taller than that).
  // On a 16:9 screen the area is the whole window. Root is the game's data folder;
  // empty means the working folder.
  TForm1(Services services, int clientWidth, int clientHeight, std::string root = "");

  Services Svc;
  int W, H;
  int ClientWidth, ClientHeight;
  const std::string Root;
  // Where the save slots live; empty means "saves" in the data folder.
  std::string SavesFolder;
  // Where the saves go when that is not where they would be (the data folder's own
  // "saves" could not be written), for the load and save menus to say; else empty.
  std::string SavesPlaceShown;
  TTimer Timer1{250, false};  // the game clock
  TTimer Timer2{1000, true};  // the music timer
  TTimer Timer3{25, false};   // dice animation and credits roll
  TTimer Timer4{100, false};  // skipping seen text and lines going on by themselves
  TTimer WatchTimer{kWatchTickMs, false};  // author mode: files changed on disk

  // The story's own switches, from "txts/Story.txt" (state/StorySettings.h); read at
  // start-up and again by F5 in author mode.
  StorySettings Story;

  // A data file's path: `relative` under the data folder.
  std::string DataPath(const std::string& relative) const;

  // --- app: start-up, keys, closing
  void FormCreate();
  void FormKeyPress(char& Key);
  // Every key the event loop delivers (a GameKey code and KeyModifier flags, see
  // platform/Keys.h). Escape goes on to FormKeyPress.
  void FormKeyDown(int Key, int Modifiers);
  // A key let go (KeyCtrl only, see platform/Keys.h).
  void FormKeyUp(int Key);
  // The mouse wheel, in notches; positive is up.
  void FormMouseWheel(int Delta);
  // The keyboard's highlight: makes button k (from 1; 0 for none) the hovered one, as
  // the pointer would, and repaints when that changes.
  void HoverButton(int32_t k);
  // Whether the arrows or Tab put the highlight where it is (the pointer did not move
  // it since): only then does Return choose the highlighted answer.
  bool HighlightByKeys = false;
  void Close() { Closed = true; }
  // The window's close button or Alt+F4: with play a save would keep, the question
  // Escape asks; otherwise the game closes.
  void FormCloseQuery();
  // Which screen each key was meant for (form/KeyIntent.h).
  KeyIntent Keys;
  // A dialogue paused by Escape (with the story's "escape" switch): its own lists and
  // where it returns, given back by Resume (app/GoBack.cpp). Held while ReturnState
  // is StateDialogue.
  struct PausedDialogue {
    int32_t ReturnState = 0;
    std::string Menu;
    BCA Coor;
    BTA Targ, Label;
    int32_t Act = 0;
  } Paused;
  // A short word to the player over any screen ("Quicksaved."), gone after a few
  // seconds of real time (form/Toast.h; painted by overlay/Notices.h).
  std::string Toast;
  int64_t ToastUntil = 0;
  void ShowToast(const std::string& text);
  // Real time in milliseconds, for what waits on the player rather than on the game
  // clock (an answer cannot be chosen in its first moments on screen). The game sets
  // it; tools that play headless leave it empty, and nothing waits.
  std::function<int64_t()> Now;
  // Escape with the story's "escape" switch: one step back (app/GoBack.cpp). False
  // where there is no step to go back, and Escape asks whether to quit.
  bool GoBack();
  // The menus passed through since play left the town or a place, each with the
  // screen state it was shown in, so that Escape can retrace them.
  struct MenuStep {
    std::string Menu;
    int32_t State;
  };
  std::vector<MenuStep> MenuTrail;

  // --- app: author mode (Author.cpp; the inspector is painted by src/overlay)
  AuthorMode Author;
  // Whether the plan can start: throws GameError when the dialogue or (without a
  // slot) the opening list cannot be read. Changes nothing.
  void CheckWarp(const WarpPlan& plan) const;
  // Starts the game in the plan's dialogue (author mode on).
  void Warp(const WarpPlan& plan);
  // F3, F5 and F6 in author mode, and the inspector's own keys while it is open
  // (app/AuthorActions.h); false for any other key.
  bool AuthorKey(int Key, int Modifiers);
  // Reads the current screen's files from disk again and repaints; a dialogue goes on
  // at the block on screen. Then the checker looks at the files read again.
  void ReloadScreen();
  void ReadScreenAgain();  // the reload itself, without the check after it
  // The files the screen on screen is made of, relative to the data folder.
  std::vector<std::string> ScreenFiles() const;
  // The watch timer's tick: reloads the screen when one of its files changed on disk
  // since the game read it.
  void WatchFiles();
  // In author mode, notes how a file the game is about to read is on disk now.
  void NoteFileRead(const std::string& path);
  // Records, in author mode, why a list, an event roll or the ending picked what it did.
  void NotePick(const std::string& kind, std::string why);
  // The picture area changed size (full screen and windowed switched, or the window
  // resized): the surface is already rebuilt; W and H follow and the current screen
  // is repainted. The game state is untouched; button rectangles are fractions of
  // W and H, so they follow too.
  void FormResize(int clientWidth, int clientHeight);
  bool Closed = false;
  // A story file the player chose to play next (one dropped on the window): the run
  // ends and the program starts again with it.
  std::string PlayNext;
  // The story was chosen on the Stories screen, which Escape on its main menu goes back
  // to (app/DroppedStory.h); BackToStories: the player did, the run ends and the
  // program starts again on that screen.
  bool FromStories = false;
  bool BackToStories = false;

  // --- render
  void Redraw();
  // The town without the plaque, the notices or the hover outline, shrunk to width ×
  // height (a save's picture); the screen on show is painted again at once. Empty
  // while no game has shown the town yet.
  Picture TownThumbnail(int width, int height);

  // --- menus: loading, hover, click dispatch
  void LoadMenu(const std::string& Target);
  // The frame the buttons are drawn with when the story has "images/Button.png"
  // (overlay/DrawnButtons.h); looked for once.
  Picture ButtonImg;
  bool ButtonLooked = false;
  void Image1MouseMove(int32_t X, int32_t Y);
  void Image1MouseDown(int32_t X, int32_t Y);
  bool ClickFromKey = false;  // the click comes from Return or Space, not the pointer
  // The button or answer under (X, Y), counted from 1; 0 for none.
  int32_t ButtonUnder(int32_t X, int32_t Y) const;
  // The label line of each button of the current menu, in the order of BTarg; drawn on
  // the button when the story has a button frame.
  BTA BLabel;
  // Where the pointer last moved to on the surface; -1 until it has moved.
  int32_t PointerX = -1, PointerY = -1;
  // Sets BAct as if the pointer had just moved to where it rests; called whenever the
  // button or answer lists are replaced.
  void HoverAtRestingPointer();
  // Places the answers on screen (BCoor) where the text fitted to the dialogue's frame
  // puts them: after each step, and whenever the text size or face changes under it.
  void LayOutAnswers();

  // --- dialogue: scripts, runner, portraits, requirements, events, credits
  void LoadDialogue(const std::string& Target);
  // LoadDialogue's second half, for lines already read from `path`.
  void PlayDialogue(BTA lines, std::string path);
  void Dialogue();
  void PReturn();
  // When the answers on screen appeared (Now), and whether the player was told how to
  // choose one after pressing Space over them.
  int64_t AnswersShownAt = 0;
  bool AnswerHintShown = false;
  void SpLImage();
  // SpLImage for a block about to be shown: a portrait that cannot be shown is
  // reported at once and the block goes on without it (the spoken line is never lost).
  void PortraitOrReport();
  bool prequisites();
  void LoadEvents();
  // The last fault of the events' list that was reported, with the file's bytes then;
  // the same fault in the same file is not reported again.
  std::string EventsFaultReported;
  WatchedLines EventsFile;  // "dial/EventsMaster.txt", read again only when changed
  void Credits();
  int MusicIntervalBeforeCredits = 1000;  // given back to the music timer when the roll ends
  // Backgrounds a story may add: "images/Dialogue.jpg" behind the dialogue screen and
  // "images/Credits.jpg" behind the credits roll, instead of white. Each is read once,
  // when first needed; without the file the screen stays white.
  Picture DialogueBackImg, CreditsBackImg;
  void LoadBackdrop(Picture& picture, const std::string& relative);
  void CreditsTick();  // the credits branch of Timer3Timer
  // Where the lines of Texts come from, so that a bad number in a requirement or an
  // effect names its file and line: Texts[i] is line TextsFirstLine + i of TextsSource.
  // Whoever fills Texts sets both, most simply through SetTexts.
  std::string TextsSource;
  int32_t TextsFirstLine = 1;
  void SetTexts(BTA lines, std::string source, int32_t firstLine = 1);
  // The index in Texts of the requirement line of the block on screen; -1 before the
  // first block of a dialogue is shown. (LAct has moved on past its "%%" by then.)
  int32_t BlockOnScreen = -1;
  // The lines said so far in this run, and their panel over the dialogue (wheel up or
  // H; see overlay/HistoryPanel.h). Open only while a dialogue is on screen.
  DialogueHistory History;
  bool HistoryOpen() const { return History.Shown && GameState == StateDialogue; }
  // Shows the panel, when the data has its picture; false when it does not.
  bool OpenHistory();
  // Back to the dialogue as it was; the hover follows a pointer that moved meanwhile.
  void CloseHistory();
  // The choices that can be taken back (dialogue/Rewind.h), and the journal of the
  // days and scenes of this run (dialogue/Journal.h).
  RewindLog Rewinds;
  GameJournal Journal;
  // The answers on screen as the dialogue file writes them (Resp holds them wrapped).
  BTA AnswersSaid;
  // Skipping seen text and going on by itself (dialogue/Skipping.cpp): the blocks
  // seen in any run of this story, whether the block on screen was seen before it
  // came, when it came (NowMs), the two toggles (S and A) and a held Ctrl.
  SeenBlocks Seen;
  bool BlockSeenBefore = false;
  int64_t BlockShownAt = 0;
  bool SkipOn = false, AutoOn = false, CtrlHeld = false;
  void Timer4Timer();
  // Switches Timer4 on while skipping or going on by itself can act, off otherwise.
  void UpdateSkipTimer();
  // Reading comforts remembered in the player's settings: the text size (0 small,
  // 1 as designed, 2 large) and the plain face instead of the story's; and how many
  // dialogues this run has played, after which the go-on hint fades.
  int32_t TextStep = 1;
  bool PlainFace = false;
  int32_t DialoguesPlayed = 0;

  // --- town: actions, clock, daily settlement
  void LoadAction(const std::string& Target);
  // LoadAction's second half, with the story's words for the actions read.
  void TakeAction(const std::string& Target, const ActionTexts& texts);
  int32_t AlmsToday = 0;  // alms given since the day began, for "alms-per-day"
  TColor ActionTextColour = clBlack;  // the result text's colour on the action panel
  void Timer1Timer();
  // One minute of the clock in the town: the day's settlement, the ending check and
  // the chance of an event. `paint` repaints the town after the minute is counted, as
  // every tick at the normal speed does; false when the minute ended the town's turn
  // (a dialogue started).
  bool ClockMinute(bool paint);
  // The speed of the clock in the town and the rest until morning (state/ClockSpeed.h).
  ClockSpeed Speed;
  void SetClockSpeed(int32_t factor);
  void RestUntilMorning();
  bool NightRestsByItself() const;
  void DailySettlement();
  bool EndingReportShown = false;  // the unreadable ending file is reported once
  WatchedLines EndingFile;         // "txts/EndingReqr.txt", read again only when changed
  // The town's plaque and the notice after each settlement (see overlay/TownPanels.h).
  Picture ClockImg;
  bool ClockLooked = false;
  std::vector<std::string> DayNotice;
  int32_t DayNoticeDay = 0;
  int32_t DayNoticeUntil = 0;  // the game time the notice goes at
  // With the journal, the notice stays until the next click in the town or until
  // kDayNoticeLingerMs of real time have passed since it came (NowMs); 0: no notice.
  int64_t DayNoticeShownAt = 0;
  TownLayerSet TownLayers;  // pictures over the town, from "txts/TownLayers.txt"
  void RefreshTownLayers();
  // The quiet spell after each dialogue in which no event is rolled (a story opts in
  // with "txts/EventRest.txt"; see state/EventRest.h).
  EventRest SceneRest;
  bool EventsRest();  // whether this tick's event roll is left out, noted for the inspector
  // The town's voices between scenes (town/TownVoices.h), opted in by their list.
  TownVoiceState Voice;
  WatchedLines VoicesFile;  // their list, read again only when changed
  void SpeakTownVoice();

  // --- game: new game, save slots
  void NewGame(bool N);
  void SaveGame(int32_t N);
  void LoadGame(int32_t N);
  // Whether saves and settings are forced to the disk (a playtest's are not).
  Durability SaveDurability = Durability::Synced;
  // Another game playing from the same saves folder would overwrite this one's
  // slots: said once, at start or at the first save that makes the folder.
  void NoteOtherGames();
  FolderLock SavesLock;
  bool OtherGameReported = false;
  // What the last save, load or new game kept of the play, to tell whether there is
  // play a save would keep (game/SaveQuestions.h); empty while no game is in progress.
  BTA KeptPlay;
  // The plate the menus write a slot's contents and the music's settings on; content
  // opts in to it, and to the questions that guard saved play, with the picture
  // (overlay/MenuPlates.h).
  Picture MenuPlateImg;
  bool MenuPlateLooked = false;

  // --- dice
  void Timer3Timer();
  void DiceTick();  // the dice branch of Timer3Timer
  bool DiceRefused = false;  // the last round was refused; its message stays shown
  // With the story's "dice-table" switch: the last result stays shown until the next
  // click, and leaving a round ends it (LeaveDiceRound).
  bool DiceResultKept = false;
  void LeaveDiceRound();
  // His dice as they landed, shown on his half (with the switch) until the round's
  // result goes; no faces (0) before his throw ends.
  DiceInf HisDice;

  // --- music
  void Timer2Timer();
  void VolumeChange(int32_t N);
  void TurnSound();
  // The file the sound switch and the volume are remembered in between runs (see
  // music/SoundSettings.h); empty: they last for the run only.
  std::string SettingsFile;
  bool SettingsFailureReported = false;  // a settings file that cannot be written is said once
  MusicHandle Music = nullptr;          // the track loaded last
  bool AudioFailureReported = false;    // the audio device failure is said once
  std::set<std::string> TracksReported; // track files that failed to load
  bool PlaylistReportShown = false;     // a broken playlist is reported once
  void StartTrack();          // the tick that starts a track
  void FadeOutTrack();        // the tick that ends one
  bool OpenAudioDevice();     // false: no device yet, the game stays silent
  MusicHandle LoadTrack(const std::string& path);
  void ReleaseMusic();        // halts a fade-out still running, frees the track
  void ReleaseFadedMusic();   // frees the track once its fade-out has ended

  // Last, so that it ends first: every file this game reads is noted for the watch.
  FileReadsNoted ReadsNoted{[this](const std::string& path) { NoteFileRead(path); }};
};
