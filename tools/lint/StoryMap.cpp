/*
 * Builds the story map as a graph whose nodes are plain strings and turns it into Graphviz text or
 * a picture. A node's prefix ("or:", "flag:", "action:", "dial/", "txts/") is all that tells its
 * kind, so the functions that make names and the one that picks a look must agree on it. Links are
 * gathered first, in any order; Dot() then works out which flags can be hidden and prints the
 * nodes and links that remain. WriteStoryMap comes last, since it draws the map as it stands at
 * that moment.
 */
#include "StoryMap.h"

#include "platform/SystemFiles.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <vector>

namespace {

// Searching backwards from position 0 can match only at the very start, so the rest of the string
// is not scanned.
bool StartsWith(const std::string& s, const std::string& prefix) { return s.rfind(prefix, 0) == 0; }

// Makes a DOT string: quotes and backslashes are escaped, and a line break becomes a space so that
// each statement stays on one line.
std::string Quoted(const std::string& text) {
  std::string q = "\"";
  for (char c : text) {
    if (c == '"' || c == '\\') q += '\\';
    q += c == '\n' || c == '\r' ? ' ' : c;
  }
  return q + "\"";
}

struct Look {
  std::string label, attributes;
};

// How a node is drawn, from what it is.
Look LookOf(const std::string& node) {
  // Drops the prefix and the four characters of ".txt": "dial/Chat/Bell.txt" with prefix 5 gives
  // "Chat/Bell". It fits only nodes that have such an ending.
  auto strip = [&](size_t prefix) { return node.substr(prefix, node.size() - prefix - 4); };
  if (StartsWith(node, "or:"))
    return {"or", "shape=circle, width=0.35, fixedsize=true, fontsize=9, style=filled, fillcolor=\"#fff2b3\""};
  if (StartsWith(node, "flag:"))
    return {node.substr(5), "shape=hexagon, style=filled, fillcolor=\"#fff2b3\""};
  // The label is the part after the first slash, so "action:Harbour/Chat" reads "Chat"; the node's
  // full name still keeps equal actions of two places apart.
  if (StartsWith(node, "action:"))
    return {node.substr(node.find('/') + 1), "shape=ellipse, style=filled, fillcolor=\"#e3f1dc\""};
  // The files with a look of their own are tested before the general "dial/" and "txts/" prefixes
  // below, which would match them too. For the same reason "dial/Actions/" comes before "dial/".
  if (node == "txts/EndingReqr.txt")
    return {"the ending's requirement", "shape=octagon, style=filled, fillcolor=\"#f3c9c9\""};
  if (node == "dial/Ending.txt") return {"Ending", "shape=doubleoctagon, style=filled, fillcolor=\"#f3c9c9\""};
  if (node == "txts/TownLayers.txt") return {"the town's layers", "shape=component"};
  if (node == "dial/EventsMaster.txt") return {"random events", "shape=folder, style=filled, fillcolor=\"#eadcf3\""};
  if (node == "dial/NewGame/SMaster.txt" || node == "dial/NewGame/EMaster.txt")
    return {node == "dial/NewGame/SMaster.txt" ? "new game: openings" : "new game: after the openings",
            "shape=folder, style=filled, fillcolor=\"#eadcf3\""};
  if (StartsWith(node, "dial/Actions/")) return {strip(13), "shape=folder, style=filled, fillcolor=\"#eadcf3\""};
  if (StartsWith(node, "dial/")) return {strip(5), "shape=box, style=\"rounded,filled\", fillcolor=\"#ffffff\""};
  if (StartsWith(node, "txts/")) return {strip(5), "shape=box, style=filled, fillcolor=\"#d6e4f5\""};
  return {node, "shape=box"};
}

// Each text is either empty or a whole list from " [" to "]". Dot() relies on the closing bracket
// being the last character when it adds a label.
const char* LinkAttributes(StoryMap::Link link) {
  switch (link) {
    case StoryMap::Link::Sets: return " [color=\"#2f7d32\"]";
    case StoryMap::Link::Tests: return " [style=dashed, color=\"#555555\"]";
    case StoryMap::Link::Refuses: return " [style=dashed, color=\"#b03030\", arrowhead=tee]";
    case StoryMap::Link::Leads: break;
  }
  return "";
}

// The size test comes first because the unsigned subtraction would wrap round on a string shorter
// than the ending.
bool EndsWith(const std::string& s, const std::string& ending) {
  return s.size() >= ending.size() && s.compare(s.size() - ending.size(), ending.size(), ending) == 0;
}

void WriteText(const std::string& file, const std::string& text) {
  std::ofstream out(PathFromUtf8(file), std::ios::binary | std::ios::trunc);
  out << text;
  // Flushing before the test brings out errors, such as a full disk, that would otherwise show
  // only when the stream is closed.
  out.flush();
  if (!out) throw std::runtime_error(file + ": cannot be written");
}

}  // namespace

std::string StoryMap::ActionNode(const std::string& place, const std::string& action) {
  return "action:" + place + "/" + action;
}

std::string StoryMap::FlagNode(const std::string& flag) { return "flag:" + flag; }

std::string StoryMap::OrNode(const std::string& file, int line) { return "or:" + file + ":" + std::to_string(line); }

// The label grows in the order of the calls: alternatives 1 and 2 give "1" and then "1,2". A flag
// named twice in one alternative adds nothing, because the last number is compared. The comma in
// that comparison keeps 2 from being taken for the end of "1,12".
void StoryMap::AddAlternative(const std::string& flag, const std::string& orNode, Link link, int alternative) {
  Add(flag, orNode, link);
  std::string& label = labels_[{flag, orNode}];
  const std::string number = std::to_string(alternative);
  if (label.empty()) label = number;
  else if (label != number && !EndsWith(label, "," + number)) label += "," + number;
}

void StoryMap::Add(const std::string& from, const std::string& to, Link link) {
  // A link from a node to itself is dropped whole: it does not even add the node.
  if (from == to) return;
  nodes_.insert(from);
  nodes_.insert(to);
  links_.insert({from, to, link});
}

void StoryMap::SetsAlways(const std::string& dialogue, const std::string& flag) {
  setsAlways_.insert({dialogue, flag});
}

void StoryMap::AddFile(const std::string& relative) { nodes_.insert(relative); }

// The labels and the setsAlways_ pairs of the node stay behind; they are looked up only for links
// that still exist.
void StoryMap::Forget(const std::string& node) {
  nodes_.erase(node);
  std::erase_if(links_, [&](const auto& link) { return std::get<0>(link) == node || std::get<1>(link) == node; });
  // The "or"s of the file's requirements go with it.
  std::vector<std::string> ors;
  // The names are copied out first, because the nested Forget erases from nodes_ and would break
  // this loop. The colon after the file keeps a longer file name from matching.
  for (const std::string& n : nodes_)
    if (StartsWith(n, "or:" + node + ":")) ors.push_back(n);
  for (const std::string& n : ors) Forget(n);
}

// Finds the flags with a single setter, then checks each against all links. For example,
// flag:Storm is hidden when dial/Events/Storm.txt alone sets it, whatever the answers, and its one
// other link is a refusal by dial/EventsMaster.txt, which leads to that same dialogue.
std::map<std::string, std::string> StoryMap::OnceFlags() const {
  std::map<std::string, std::set<std::string>> setters;
  for (const auto& [from, to, link] : links_)
    if (link == Link::Sets) setters[to].insert(from);
  std::map<std::string, std::string> once;
  for (const auto& [flag, by] : setters) {
    if (by.size() != 1) continue;
    const std::string& dialogue = *by.begin();
    if (!setsAlways_.count({dialogue, flag})) continue;
    bool refusedOnly = true, refused = false;
    for (const auto& [from, to, link] : links_) {
      if (to == flag && !(link == Link::Sets && from == dialogue)) refusedOnly = false;
      if (from != flag) continue;
      // Some link must leave the flag: one that is set and never looked at stays on the map.
      refused = true;
      if (link != Link::Refuses || !links_.count({to, dialogue, Link::Leads})) refusedOnly = false;
    }
    if (refused && refusedOnly) once[flag] = dialogue;
  }
  return once;
}

std::string StoryMap::Dot() const {
  const std::map<std::string, std::string> onceFlags = OnceFlags();
  std::set<std::string> onceDialogues;
  for (const auto& [flag, dialogue] : onceFlags) onceDialogues.insert(dialogue);
  auto drawn = [&](const std::string& node) { return !onceFlags.count(node); };

  std::ostringstream dot;
  dot << "digraph story {\n"
         "  rankdir=LR;\n"
         "  node [fontname=\"DejaVu Sans\", fontsize=10];\n"
         "  edge [arrowsize=0.6];\n";
  for (const std::string& node : nodes_) {
    if (!drawn(node)) continue;
    Look look = LookOf(node);
    if (onceDialogues.count(node)) look.label += " (once)";
    dot << "  " << Quoted(node) << " [label=" << Quoted(look.label) << ", " << look.attributes << "];\n";
  }
  for (const auto& [from, to, link] : links_) {
    // Graphviz makes a node for each name it meets in a link, so a link to a hidden flag would
    // bring the flag back as a plain box.
    if (!drawn(from) || !drawn(to)) continue;
    std::string attributes = LinkAttributes(link);
    if (auto label = labels_.find({from, to}); label != labels_.end()) {
      const std::string text = "label=" + Quoted(label->second) + ", fontsize=8";
      // The label goes inside the existing list: the last "]" is cut off, the label is added and
      // the bracket is put back. A link without attributes gets a list of its own.
      attributes = attributes.empty() ? " [" + text + "]" : attributes.substr(0, attributes.size() - 1) + ", " + text + "]";
    }
    dot << "  " << Quoted(from) << " -> " << Quoted(to) << attributes << ";\n";
  }
  dot << "}\n";
  return dot.str();
}

std::string WriteStoryMap(const StoryMap& map, const std::string& file) {
  const std::string dot = map.Dot();
  if (EndsWith(file, ".dot")) {
    WriteText(file, dot);
    return "DOT text";
  }
  // The source is written beside the target and removed after the run whether or not it was drawn.
  // A failed removal is ignored, since the map itself is not affected.
  const std::string source = file + ".dot.tmp";
  WriteText(source, dot);
  // dot is run without a shell: the file names are arguments, never parsed.
  const bool drawn = RunProgram({"dot", "-Tsvg", "-o", file, source}) == 0;
  std::error_code ec;
  std::filesystem::remove(PathFromUtf8(source), ec);
  if (drawn) return "SVG";
  // The DOT text goes into the very file asked for, even when its name ends in ".svg", and
  // replaces anything the failed run left there.
  WriteText(file, dot);
  return "DOT text (Graphviz's dot could not be run)";
}
