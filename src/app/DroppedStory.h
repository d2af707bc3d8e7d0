#pragma once
// A story file dropped on the window: the game asks whether to play it ("Play “The
// Fen Road” by A. Reeve?"), guards unsaved play as New Game does, and when the player
// says yes ends this run so that the program starts again with that story.

#include <string>

class TForm1;

// Asks about the story file at `path`; a file that is no story file, or one that is
// refused, is reported instead ("path: what"). True when the game is to play it: its
// path is then in f.PlayNext and the game is closing.
bool AskToPlayDroppedStory(TForm1& f, const std::string& path);

// The question's words for a story's title and author (author may be empty).
std::string PlayQuestion(const std::string& title, const std::string& author);
