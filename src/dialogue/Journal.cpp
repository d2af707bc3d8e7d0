/*
 * Feeds the dialogue's steps into two records: the history gets each block and answer, while the
 * journal gets a scene's opening block, the answers, day ends and endings. Scene and answer
 * entries carry the scene number from the history, which is how a block is recognised as belonging
 * to a scene already opened.
 */
#include "dialogue/Journal.h"

#include "form/TForm1.h"
#include "dialogue/Endings.h"

#include <algorithm>

void NoteBlockShown(TForm1& f, const std::string& text) {
  f.History.Record(f.Speaker, text);
  GameJournal& j = f.Journal;
  auto lastScene = std::find_if(j.Entries.rbegin(), j.Entries.rend(),
                               [](const JournalEntry& e) { return e.What == JournalEntry::Scene; });
  // The backward search skips answers and day ends, so in scene 4 a second block after an answer
  // still finds the entry for scene 4 and adds none.
  if (lastScene != j.Entries.rend() && lastScene->SceneNumber == f.History.Scene) return;  // already opened
  JournalEntry e;
  e.What = JournalEntry::Scene;
  e.Day = f.DaysPassed;
  e.Minute = f.GameTime;
  e.Speaker = f.Speaker;
  e.Text = text;
  e.SceneNumber = f.History.Scene;
  j.Add(std::move(e));
}

void NoteAnswer(TForm1& f, size_t answer) {
  if (answer >= f.AnswersSaid.size()) return;
  const std::string& text = f.AnswersSaid[answer];
  f.History.Record("", text, true);
  JournalEntry e;
  e.What = JournalEntry::Answer;
  e.Day = f.DaysPassed;
  e.Minute = f.GameTime;
  e.Text = text;
  e.SceneNumber = f.History.Scene;
  f.Journal.Add(std::move(e));
}

void NoteDayEnd(TForm1& f, int32_t day, const std::vector<std::string>& notice, const AT& before) {
  JournalEntry e;
  e.What = JournalEntry::DayEnd;
  e.Day = day;
  e.Minute = f.GameTime;
  e.Lines = notice;
  f.Journal.Add(std::move(e));
  f.Journal.Yesterday = before;
}

void NoteEndingReached(TForm1& f, const std::string& name) {
  JournalEntry e;
  e.What = JournalEntry::Ending;
  e.Day = f.DaysPassed;
  e.Minute = f.GameTime;
  e.Text = name;
  // Written after the ending's first block, which opened its scene.
  f.Journal.Add(std::move(e));
  MarkEndingSeen(f.Seen, name);
}
