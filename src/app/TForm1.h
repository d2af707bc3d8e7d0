#pragma once
// The game's one window. It carries the whole game state (TGameState) and every
// operation of the game as a method; each subsystem defines its methods in its own
// folder (app, render, menus, dialogue, town, game, dice, music). The platform is
// reached only through the seams in Services, so tests can run the game headless.

#include "app/AuthorMode.h"
#include "app/Warp.h"
#include "dialogue/History.h"
#include "game/StorySettings.h"
#include "platform/Canvas.h"
#include "platform/Dialogs.h"
#include "platform/Mixer.h"
#include "platform/Random.h"
#include "platform/Timer.h"
#include "state/GameState.h"
#include "town/ActionTexts.h"
#include "town/EventRest.h"
#include "town/TownLayers.h"
#include "town/TownVoices.h"

#include <set>
#include <string>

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
  TTimer Timer1{250, false};  // the game clock
  TTimer Timer2{1000, true};  // the music timer
  TTimer Timer3{25, false};   // dice animation and credits roll

  // The story's own switches, from "txts/Story.txt" (game/StorySettings.h); read at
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
  // The mouse wheel, in notches; positive is up.
  void FormMouseWheel(int Delta);
  // The keyboard's highlight: makes button k (from 1; 0 for none) the hovered one, as
  // the pointer would, and repaints when that changes.
  void HoverButton(int32_t k);
  void Close() { Closed = true; }

  // --- app: author mode (Author.cpp; the inspector is painted by src/overlay)
  AuthorMode Author;
  // Whether the plan can start: throws GameError when the dialogue or (without a
  // slot) the opening list cannot be read. Changes nothing.
  void CheckWarp(const WarpPlan& plan) const;
  // Starts the game in the plan's dialogue (author mode on).
  void Warp(const WarpPlan& plan);
  // F3, F5 and F6 in author mode; false for any other key.
  bool AuthorKey(int Key);
  // Reads the current screen's files from disk again and repaints.
  void ReloadScreen();
  // Records, in author mode, why a list, an event roll or the ending picked what it did.
  void NotePick(const std::string& kind, std::string why);
  // The picture area changed size (full screen and windowed switched, or the window
  // resized): the surface is already rebuilt; W and H follow and the current screen
  // is repainted. The game state is untouched; button rectangles are fractions of
  // W and H, so they follow too.
  void FormResize(int clientWidth, int clientHeight);
  bool Closed = false;

  // --- render
  void Redraw();

  // --- menus: loading, hover, click dispatch
  void LoadMenu(const std::string& Target);
  void Image1MouseMove(int32_t X, int32_t Y);
  void Image1MouseDown(int32_t X, int32_t Y);
  // The button or answer under (X, Y), counted from 1; 0 for none.
  int32_t ButtonUnder(int32_t X, int32_t Y) const;
  // Where the pointer last moved to on the surface; -1 until it has moved.
  int32_t PointerX = -1, PointerY = -1;
  // Sets BAct as if the pointer had just moved to where it rests; called whenever the
  // button or answer lists are replaced.
  void HoverAtRestingPointer();

  // --- dialogue: scripts, runner, portraits, requirements, events, credits
  void LoadDialogue(const std::string& Target);
  // LoadDialogue's second half, for lines already read from `path`.
  void PlayDialogue(BTA lines, std::string path);
  void Dialogue();
  void PReturn();
  void SpLImage();
  bool prequisites();
  void LoadEvents();
  void Credits();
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
  // The lines said so far in this run, and their panel over the dialogue (wheel up or
  // H; see overlay/HistoryPanel.h). Open only while a dialogue is on screen.
  DialogueHistory History;
  bool HistoryOpen() const { return History.Shown && GameState == StateDialogue; }
  // Shows the panel, when the data has its picture; false when it does not.
  bool OpenHistory();
  // Back to the dialogue as it was; the hover follows a pointer that moved meanwhile.
  void CloseHistory();

  // --- town: actions, clock, daily settlement
  void LoadAction(const std::string& Target);
  // LoadAction's second half, with the story's words for the actions read.
  void TakeAction(const std::string& Target, const ActionTexts& texts);
  int32_t AlmsToday = 0;  // alms given since the day began, for "alms-per-day"
  TColor ActionTextColour = clBlack;  // the result text's colour on the action panel
  void Timer1Timer();
  void DailySettlement();
  bool EndingReportShown = false;  // the unreadable ending file is reported once
  // The town's plaque and the notice after each settlement (see overlay/TownPanels.h).
  Picture ClockImg;
  bool ClockLooked = false;
  std::vector<std::string> DayNotice;
  int32_t DayNoticeDay = 0;
  int32_t DayNoticeUntil = 0;  // the game time the notice goes at
  TownLayerSet TownLayers;  // pictures over the town, from "txts/TownLayers.txt"
  void RefreshTownLayers();
  // The quiet spell after each dialogue in which no event is rolled (a story opts in
  // with "txts/EventRest.txt"; see town/EventRest.h).
  EventRest SceneRest;
  bool EventsRest();  // whether this tick's event roll is left out, noted for the inspector
  // The town's voices between scenes (town/TownVoices.h), opted in by their list.
  TownVoiceState Voice;
  void SpeakTownVoice();

  // --- game: new game, save slots
  void NewGame(bool N);
  void SaveGame(int32_t N);
  void LoadGame(int32_t N);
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
};
