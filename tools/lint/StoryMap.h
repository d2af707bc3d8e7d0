#pragma once
// The story map: the screens and the places' actions, the lists they read, the
// dialogues those start, the story flags the dialogues set and the requirements that
// test them, down to the ending. The checker fills it as it reads the folder; it is
// written as Graphviz DOT text, or as SVG through Graphviz's `dot`.

#include <map>
#include <set>
#include <string>
#include <tuple>

class StoryMap {
public:
  enum class Link { Leads, Sets, Tests, Refuses };

  // Nodes are data files by their path relative to the data folder ("txts/Town.txt",
  // "dial/Chat/Bell.txt"), a place's action, or a story flag; each is added on its
  // first link.
  static std::string ActionNode(const std::string& place, const std::string& action);
  static std::string FlagNode(const std::string& flag);
  // The "or" of a requirement with alternatives (line `line` of `file`): the flags of
  // each alternative lead into it, their links numbered by the alternative, and it leads
  // into the file.
  static std::string OrNode(const std::string& file, int line);

  void Add(const std::string& from, const std::string& to, Link link);
  // A flag tested (or refused) by alternative `alternative` (from 1) of an "or".
  void AddAlternative(const std::string& flag, const std::string& orNode, Link link, int alternative);
  // The dialogue's closing section sets the flag whatever the answers were.
  void SetsAlways(const std::string& dialogue, const std::string& flag);
  // Makes sure a file appears even when nothing links it (a file nothing names).
  void AddFile(const std::string& relative);
  // Takes a node out with its links.
  void Forget(const std::string& node);
  std::string Dot() const;

private:
  // The flags that only keep the one dialogue setting them from starting again: each
  // is set by that dialogue alone, whatever its answers (set under a requirement, the
  // dialogue may well come again), and refused only by the lists that start it. The map
  // writes "(once)" on those dialogues instead of drawing such a flag.
  std::map<std::string, std::string> OnceFlags() const;  // flag node -> its dialogue

  std::set<std::string> nodes_;
  std::set<std::tuple<std::string, std::string, Link>> links_;
  std::set<std::pair<std::string, std::string>> setsAlways_;  // dialogue, flag
  std::map<std::pair<std::string, std::string>, std::string> labels_;  // (flag, or) -> "1", "1,2"
};

// Writes the map to `file`: SVG through `dot` when the name does not end in ".dot" and
// `dot` can be run, DOT text otherwise. Returns what was written, for the message
// ("SVG", "DOT text"); throws std::runtime_error when the file cannot be written.
std::string WriteStoryMap(const StoryMap& map, const std::string& file);
