#pragma once
// A small town for the clock, new-game and playthrough tests: the town screen's
// pictures and menu, a place with its actions, the dice table, an ending and one
// certain event.

#include "Fixture.h"

#include <string>
#include <vector>

// A one-block dialogue whose closing section adds `effects` (may be empty).
inline std::vector<std::string> OneLineDialogue(const std::string& speaker, const std::string& text,
                                                const std::string& effects) {
  return {"", speaker, text, "%%", "==", effects, "=="};
}

// The opening lists of a new game: the starting attributes and the one first opening
// "NewGame/<first>", then the one second opening "NewGame/<second>" when given.
inline void WriteOpeningLists(const TempDir& dir, const std::string& first, const std::string& second = "") {
  dir.Write("dial/NewGame/SMaster.txt",
            {"100", "6", "10", "20", "70", "50", "30", "50", "40", "0", "0", "1", first});
  if (!second.empty()) dir.Write("dial/NewGame/EMaster.txt", {"1", second});
}

// Two one-line opening dialogues, "NewGame/Gate" (the guard) and then "NewGame/Letter"
// (the clerk), with their lists.
inline void WriteOneLineOpenings(const TempDir& dir) {
  WriteOpeningLists(dir, "Gate", "Letter");
  dir.Write("dial/NewGame/Gate.txt", OneLineDialogue("Guard", "Welcome, my lord.", ""));
  dir.Write("dial/NewGame/Letter.txt", OneLineDialogue("Clerk", "A letter for you.", ""));
}

// The town screen on day one with the starting attributes, as a new game leaves it.
inline void ShowTownOnDayOne(TForm1& f) {
  f.GameState = StateTown;
  f.CurrentMenu = "Town";
  f.LoadMenu("Town");
  f.DaysPassed = 1;
  f.Attrib = {100, 6, 10, 20, 70, 50, 30, 50, 40, 0, 0};
}

// Writes the town data into dir. The ending is due once the story flag
// "READY_TO_END" is set and the flag "ENDED" is not; the one event ("Events/Fair")
// is certain once the events are rolled.
inline void WriteTownData(const TempDir& dir) {
  WriteMinimalMenus(dir);
  dir.Picture("images/sky.jpg", 100, 150, 250);
  dir.Picture("images/Town.png", 90, 90, 90);
  dir.Picture("images/coin.png", 250, 200, 0);
  dir.Picture("images/cog.png", 20, 20, 20);
  dir.Picture("images/Action.png", 200, 180, 140);
  dir.Write("txts/Town.txt", Join({Button(0.01, 0.01, 0.05, 0.05, "GameMenu"),
                                   Button(0.3, 0.4, 0.5, 0.6, "Tavern")}));
  dir.Picture("images/Tavern.jpg", 120, 80, 40);
  dir.Write("txts/Tavern.txt", Join({Button(0.1, 0.1, 0.2, 0.2, "Pray"), Button(0.1, 0.3, 0.2, 0.4, "Chat"),
                                     Button(0.1, 0.5, 0.2, 0.6, "DiceGame"),
                                     Button(0.1, 0.7, 0.2, 0.8, "Resume")}));
  dir.Picture("images/DiceGame.jpg", 30, 90, 30);
  dir.Write("txts/DiceGame.txt", Join({Button(0.4, 0.8, 0.5, 0.9, "Play1c"), Button(0.6, 0.8, 0.7, 0.9, "Tavern")}));
  for (int n = 1; n <= 6; ++n) dir.Picture("images/DiceGame/Dice" + std::to_string(n) + ".png", 40 * n, 0, 0);
  dir.Picture("images/GameMenu.jpg", 60, 60, 60);
  dir.Write("txts/GameMenu.txt", Join({Button(0.1, 0.1, 0.2, 0.2, "Resume"), Button(0.1, 0.3, 0.2, 0.4, "SaveMenu"),
                                       Button(0.1, 0.5, 0.2, 0.6, "LoadMenu")}));
  dir.Picture("images/SaveMenu.jpg", 60, 60, 90);
  dir.Write("txts/SaveMenu.txt", Join({Button(0.1, 0.1, 0.2, 0.2, "Save1"), Button(0.1, 0.3, 0.2, 0.4, "Resume")}));
  dir.Picture("images/LoadMenu.jpg", 90, 60, 60);
  dir.Write("txts/LoadMenu.txt", Join({Button(0.1, 0.1, 0.2, 0.2, "Load1")}));

  dir.Write("speakers/MasterDoc.txt", {"Smith", "Smith"});
  dir.Picture("speakers/Smith.jpg", 150, 120, 100);
  dir.Write("txts/EndingReqr.txt", {"READY_TO_END*-ENDED"});
  dir.Write("dial/Ending.txt", OneLineDialogue("Narrator", "And so the town endured.", "ENDED"));
  dir.Write("txts/Credits.txt", {"Vellmoor", "", "Thanks for playing"});
  dir.Write("dial/EventsMaster.txt", {"", "10000", "Events/Fair"});
  dir.Write("dial/Events/Fair.txt", OneLineDialogue("Crier", "A fair comes to town.", "0+3"));
  dir.Write("dial/Actions/Chat.txt", {"SMITH_MET", "Chat/Smith", "", "Chat/Gossip"});
  dir.Write("dial/Chat/Smith.txt", OneLineDialogue("Smith", "Again?", ""));
  dir.Write("dial/Chat/Gossip.txt", OneLineDialogue("Smith", "Welcome.", "SMITH_MET"));
  dir.Write("dial/Sit.txt", OneLineDialogue("You", "You sit a while.", ""));
}

// The small town story the story-file tests pack: the town with its openings, the
// smith saying PackedSmithWords() where the folder and the file can be told apart.
inline std::vector<std::string> PackedSmithWords() { return OneLineDialogue("Smith", "Packed words.", ""); }
inline void WritePackedTownStory(const TempDir& dir) {
  WriteTownData(dir);
  WriteOneLineOpenings(dir);
  dir.Write("dial/Chat/Smith.txt", PackedSmithWords());
}
