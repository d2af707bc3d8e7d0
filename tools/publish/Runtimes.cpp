/*
 * Finds the prebuilt Windows and browser runtimes and packs each with a story into a zip. A search
 * returns a Runtime whose Folder is empty when nothing usable was found, and the two writers need
 * one with Folder set. The Windows zip holds the story as loose files under data. The web zip
 * holds it as one archive or, when the runtime's page carries the marker kRestMeta, as a part for
 * the first menu, a part for the rest and loose music tracks.
 */
#include "Runtimes.h"

#include "ZipWriter.h"
#include "platform/DataFolder.h"
#include "platform/GameError.h"
#include "platform/StoryFiles.h"
#include "platform/SystemFiles.h"
#include "platform/TextFile.h"

#include <set>

// The first folder that holds vellmoor.exe wins, so one directly beside the program goes before
// one under runtimes.
Runtime FindWindowsRuntime(const std::string& programFolder) {
  Runtime runtime;
  if (programFolder.empty()) return runtime;
  for (const std::string& folder : {programFolder, programFolder + "/runtimes/windows",
                                    InstalledDataFolder(programFolder) + "/runtimes/windows"}) {
    runtime.Looked.push_back(folder);
    if (StoryFileExists(folder + "/vellmoor.exe")) {
      runtime.Folder = folder;
      break;
    }
  }
  return runtime;
}

void WriteWindowsZip(const std::string& zipPath, const std::string& name, const Runtime& runtime,
                     const std::string& storyFolder, const std::vector<std::string>& files) {
  ZipWriter zip(zipPath);
  zip.Add(name + "/vellmoor.exe", ReadFileBytes(runtime.Folder + "/vellmoor.exe", kMusicLimit));
  // Paths already in the zip, relative to data. Story files go in first, so a story's
  // "fonts/A.ttf" makes the insert below fail for the runtime's A.ttf; a face in both runtime font
  // folders is likewise added once, from data/fonts.
  std::set<std::string> added;
  for (const std::string& file : files) {
    zip.Add(name + "/data/" + file, ReadFileBytes(storyFolder + "/" + file, kMusicLimit));
    added.insert(file);
  }
  // Windows has no font service to ask: the faces the release draws with travel along
  // (with their licences), unless the story brings its own.
  for (const std::string& fonts : {runtime.Folder + "/data/fonts", runtime.Folder + "/fonts"})
    for (const std::string& face : StoryFilesUnder(fonts))
      if (added.insert("fonts/" + face).second)
        zip.Add(name + "/data/fonts/" + face, ReadFileBytes(fonts + "/" + face, kMusicLimit));
  zip.Finish();
}

// A web runtime counts as complete only with all of these; WriteWebZip copies each to the root of
// the zip.
const char* const kWebRuntimeFiles[7] = {"index.html",        "vellmoor.js",       "vellmoor.wasm", "saves.js",
                                         "vellmoor-fonts.js", "vellmoor-fonts.data", "icon.png"};

Runtime FindWebRuntime(const std::string& programFolder) {
  Runtime runtime;
  if (programFolder.empty()) return runtime;
  for (const std::string& folder :
       {programFolder + "/runtimes/web", InstalledDataFolder(programFolder) + "/runtimes/web"}) {
    runtime.Looked.push_back(folder);
    // index.html marks a folder as a runtime. Without it the search goes on; with it, the first
    // missing file ends the search, and the next folder is not tried.
    if (!StoryFileExists(folder + "/index.html")) continue;
    for (const char* file : kWebRuntimeFiles)
      if (!StoryFileExists(folder + "/" + file)) {
        runtime.Lacks = file;
        runtime.Looked = {folder};
        return runtime;
      }
    runtime.Folder = folder;
    break;
  }
  return runtime;
}

namespace {

// Works character by character in one pass, so the ampersands it writes are not escaped again.
std::string HtmlText(const std::string& text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      default: out += c;
    }
  }
  return out;
}

// Puts `text` between the first `open` tag and the `close` after it; false when there is none.
bool ReplaceElementText(std::string& page, const std::string& open, const std::string& close, const std::string& text) {
  const size_t start = page.find(open);
  if (start == std::string::npos) return false;
  // The closing tag is sought from here on, so an earlier one cannot match. The opening tag must
  // match exactly; one with attributes is not found, and the page then stays as it was.
  const size_t from = start + open.size();
  const size_t end = page.find(close, from);
  if (end == std::string::npos) return false;
  page.replace(from, end - from, text);
  return true;
}

}  // namespace

std::string TitledPage(const std::string& page, const std::string& title, const std::string& pagePath) {
  std::string titled = page;
  const std::string text = HtmlText(title);
  if (!ReplaceElementText(titled, "<title>", "</title>", text))
    FailFile(pagePath, "has no <title> to name the story in; it is not the runtime's page");
  // The result is ignored on purpose: unlike the title, a heading may be missing.
  ReplaceElementText(titled, "<h1>", "</h1>", text);  // the cover's heading, before the game starts
  return titled;
}

namespace {

// What the first menu needs, as the developer's page splits its data too
// (tools/web/stage-data.sh, first_menu): whole folders end in "/".
const char* const kFirstMenuFiles[] = {"txts/",           "fonts/",          "soundtrack/",
                                       "images/MainMenu.jpg", "images/Button.png", "images/MenuPlate.png"};

// Compared byte for byte with the page; a different spacing or attribute order would make
// WriteWebZip pack the story whole.
const char kRestMeta[] = "<meta name=\"vellmoor-story-rest\" content=\"\">";

// The story file of `files` (of `folder`), as its bytes; made in `scratch`, which is
// removed again.
std::string PackedPart(const std::string& scratch, const std::string& folder, const std::vector<std::string>& files) {
  try {
    ZipWriter part(scratch);
    for (const std::string& file : files) part.Add(file, ReadFileBytes(folder + "/" + file, kMusicLimit));
    part.Finish();
    std::string bytes = ReadFileBytes(scratch, kMusicLimit);
    RemoveFile(scratch);
    return bytes;
  } catch (...) {
    // The ZipWriter belongs to the try block, so it is already destroyed when the scratch file is
    // removed here.
    RemoveFile(scratch);
    throw;
  }
}

}  // namespace

bool IsMusicTrack(const std::string& file) {
  const std::string tail = ".ogg";
  return file.rfind("soundtrack/", 0) == 0 && file.size() > tail.size() &&
         file.compare(file.size() - tail.size(), tail.size(), tail) == 0;
}

// Tracks must be ruled out first, because the "soundtrack/" entry would otherwise take them in.
// "soundtrack/List.txt" is needed, "soundtrack/Fen.ogg" is not.
bool NeededByFirstMenu(const std::string& file) {
  if (IsMusicTrack(file)) return false;
  for (const std::string needed : kFirstMenuFiles)
    if (needed.back() == '/' ? file.rfind(needed, 0) == 0 : file == needed) return true;
  return false;
}

// storyFile must be complete before the call, as the unsplit form copies it.
void WriteWebZip(const std::string& zipPath, const std::string& title, const Runtime& runtime,
                 const std::string& storyFile, const std::string& storyFolder, const std::vector<std::string>& files) {
  // Each file lands in exactly one list: "soundtrack/Fen.ogg" in music, "txts/Story.txt" in first,
  // "dial/Ending.txt" in rest.
  std::vector<std::string> first, rest, music;
  for (const std::string& file : files)
    (IsMusicTrack(file) ? music : NeededByFirstMenu(file) ? first : rest).push_back(file);
  ZipWriter zip(zipPath);
  bool inParts = false;
  for (const char* file : kWebRuntimeFiles) {
    const std::string path = runtime.Folder + "/" + file;
    std::string bytes = ReadFileBytes(path, kMusicLimit);
    if (std::string(file) == "index.html") {
      bytes = TitledPage(bytes, title, path);
      const size_t meta = bytes.find(kRestMeta);
      inParts = meta != std::string::npos;
      // With nothing in rest the marker keeps its empty content, matching the archive that is then
      // not added below. The "- 1" leaves out the terminating zero of kRestMeta.
      if (inParts && !rest.empty())
        bytes.replace(meta, sizeof kRestMeta - 1, "<meta name=\"vellmoor-story-rest\" content=\"story-rest.vellmoor\">");
    }
    zip.Add(file, bytes);
  }
  if (!inParts) {
    zip.Add("story.vellmoor", ReadFileBytes(storyFile, kMusicLimit));
    zip.Finish();
    return;
  }
  // Both parts use this one name in turn, which works because PackedPart removes it before
  // returning.
  const std::string scratch = zipPath + ".story";
  zip.Add("story.vellmoor", PackedPart(scratch, storyFolder, first));
  if (!rest.empty()) zip.Add("story-rest.vellmoor", PackedPart(scratch, storyFolder, rest));
  for (const std::string& track : music) zip.Add(track, ReadFileBytes(storyFolder + "/" + track, kMusicLimit));
  zip.Finish();
}
