#pragma once
// vellmoor-publish FOLDER [--out DIR]: checks a story and, when the checker finds no
// error, writes it as one story file (TITLE-VERSION.vellmoor) and, when the runtimes
// are found beside the program, as a zip for the browser and one for Windows; it says
// plainly which it cannot make and why.

#include <ostream>
#include <string>
#include <vector>

// The story's files as they travel: the story's own folders only (no saves, no notes
// left beside them, no editor's backups), as paths relative to `folder`, sorted; and
// what was left out.
struct StoryContents {
  std::vector<std::string> Files;
  std::vector<std::string> LeftOut;
};
StoryContents CollectStory(const std::string& folder);

// The name a published file starts with: the title's letters and digits, "-" for the
// rest, then "-" and the version ("The Fen Road", "1.0" -> "The-Fen-Road-1.0").
std::string PublishedName(const std::string& title, const std::string& version);

// Runs the tool; `programFolder` is where the runtimes are looked for. Exit status: 0
// when the story file was written, 1 when the checker found errors or a file could
// not be written, 2 for a bad command line.
int RunPublish(const std::vector<std::string>& args, const std::string& programFolder, std::ostream& out);
