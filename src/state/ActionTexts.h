#pragma once
// A story's own words for the built-in actions, as the game keeps them once read from
// "txts/ActionTexts.txt" (read and filled in by town/ActionTexts.h).

#include "state/GameState.h"
#include "state/KeyValueLines.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

// An unknown key is a warning (the game passes over it), a line with no "=" an error.
using ActionTextProblem = KeyValueProblem;

class ActionTexts {
public:
  // The text for `key` at `place` as written in the file: "place.key", else "key";
  // nullptr when the file gives neither.
  const std::string* Written(const std::string& place, const std::string& key) const;
  // The text to show: the written one, or the classic game's words, with every
  // placeholder filled from the town.
  std::string Say(const std::string& place, const std::string& key, const AT& attrib) const;
  bool Empty() const { return texts_.empty(); }

  friend ActionTexts ParseActionTexts(const std::vector<std::string>& lines,
                                      std::vector<ActionTextProblem>* problems);

private:
  std::map<std::string, std::string> texts_;
};
