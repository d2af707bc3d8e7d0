#pragma once
// Another story in place of the one in play. A story file dropped on the window: the
// game asks whether to play it ("Play “The Fen Road” by A. Reeve?"), guards unsaved
// play as New Game does, and when the player says yes ends this run so that the
// program starts again with that story. And for a story chosen on the Stories screen,
// Escape on its main menu goes back to that screen the same way.

#include <string>

class TForm1;

// Asks about the story file at `path`; a file that is no story file, or one that is
// refused, is reported instead ("path: what"). True when the game is to play it: its
// path is then in f.PlayNext and the game is closing.
bool AskToPlayDroppedStory(TForm1& f, const std::string& path);

// Escape on the main menu of a story chosen on the Stories screen (f.FromStories):
// after the question that guards unsaved play, as New Game asks it, the game closes
// with f.BackToStories set. False, with nothing done, anywhere else and in a game not
// started from the Stories screen, where Escape asks whether to quit as always.
bool GoBackToStories(TForm1& f);

// The question's words for a story's title and author (author may be empty).
std::string PlayQuestion(const std::string& title, const std::string& author);
