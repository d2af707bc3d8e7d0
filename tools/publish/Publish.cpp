/*
 * Turns a story folder into its published files. RunPublish reads the arguments, lets the checker
 * stop the run, forms one name from title and version, then writes the story file and up to two
 * zips. The list from CollectStory decides what story content goes into all of them. Order
 * matters: the story file must stand under its final name before the web zip is made, since that
 * zip may copy it whole. Each output passes through WriteInPlace, and a GameError raised while
 * writing ends in RunPublish as status 1.
 */
#include "Publish.h"

#include "ContentChecker.h"
#include "Runtimes.h"
#include "ZipWriter.h"
#include "state/StorySettings.h"
#include "platform/GameError.h"
#include "platform/StoryArchive.h"
#include "platform/StoryFiles.h"
#include "platform/StoryFolder.h"
#include "platform/SystemFiles.h"
#include "platform/TextFile.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>

namespace {

const char kUsage[] =
    "Usage: vellmoor-publish FOLDER [--out DIR]\n"
    "Checks the story in FOLDER with the content checker and, when it finds no error,\n"
    "writes it for travel into DIR (default: the working folder):\n"
    "  TITLE-VERSION.vellmoor        the story as one file: vellmoor STORY.vellmoor plays it\n"
    "  TITLE-VERSION-windows.zip     vellmoor.exe and the story, when the Windows runtime is\n"
    "                                found beside vellmoor-publish\n"
    "  TITLE-VERSION-web.zip         index.html at its root, playing the story in a browser,\n"
    "                                when the browser runtime is found beside vellmoor-publish\n"
    "                                (runtimes/web) or in the installed game's data\n"
    "TITLE and VERSION come from title= and version= in FOLDER/txts/Story.txt.\n\n"
    "  --out DIR   write the files into DIR (made when missing)\n"
    "  --help      show this help and exit\n";

// The folders a story is made of; anything else beside them is no part of it.
const char* const kStoryFolders[] = {"txts", "dial", "images", "speakers", "soundtrack", "fonts"};

// Judges the bare file name, without its folders. The length test in the lambda must come first:
// for a name shorter than the tail the subtraction would wrap, and compare would throw
// out_of_range.
bool LeftBehindByAnEditor(const std::string& name) {
  auto ends = [&](const char* tail) {
    const std::string t = tail;
    return name.size() >= t.size() && name.compare(name.size() - t.size(), t.size(), t) == 0;
  };
  return name.empty() || name[0] == '.' || ends("~") || ends(".swp") || ends(".bak") || ends(".tmp") ||
         ends(".orig") || name == "Thumbs.db" || name == "desktop.ini";
}

// Below 1 MiB the size is rounded up to whole KB, so 1 byte reads "1 KB" and never "0 KB". From
// there on it is rounded to the nearest tenth in integers: 1572864 bytes give (15728640 + 524288)
// >> 20 = 15 tenths, "1.5 MB".
std::string SizeText(uint64_t bytes) {
  if (bytes < (uint64_t{1} << 20)) return std::to_string((bytes + 1023) / 1024) + " KB";
  const uint64_t tenths = (bytes * 10 + (uint64_t{1} << 19)) >> 20;
  return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10) + " MB";
}

struct Arguments {
  std::string Folder, Out = ".";
  bool Help = false;
  // Empty while the command line is good. A later mistake replaces an earlier one, so a single
  // complaint is printed.
  std::string Wrong;
};

// "--out" takes whatever argument follows as its folder, even one that begins with "--"; as the
// last argument it is an error.
Arguments ReadArguments(const std::vector<std::string>& args) {
  Arguments a;
  for (size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--help") a.Help = true;
    else if (args[i] == "--out" && i + 1 < args.size()) a.Out = args[++i];
    else if (args[i] == "--out") a.Wrong = "--out needs a folder";
    else if (args[i].rfind("--", 0) == 0) a.Wrong = "unknown option \"" + args[i] + "\"";
    else if (a.Folder.empty()) a.Folder = args[i];
    else a.Wrong = "give one FOLDER";
  }
  // Asked last and only when nothing else is wrong, so a lone "--out" is told that it needs a
  // folder, not that FOLDER is missing.
  if (a.Folder.empty() && a.Wrong.empty()) a.Wrong = "give the story's FOLDER";
  return a;
}

// The checker's errors, each said; true when there were none.
bool PassesTheChecker(const std::string& folder, std::ostream& out) {
  ContentChecker checker(folder);
  const Findings& findings = checker.Run();
  // Findings of a lower severity do not stop the run; they are left out of the list printed below.
  const int errors = findings.Count(Severity::Error);
  if (errors == 0) {
    out << "Checked " << folder << ": " << Summary(findings) << "\n";
    return true;
  }
  for (const Finding& f : findings.Sorted())
    if (f.severity == Severity::Error) out << FormatFinding(f) << "\n";
  out << "vellmoor-publish: the checker found " << errors << (errors == 1 ? " error" : " errors") << " in "
      << folder << " (above); nothing was published\n";
  return false;
}

// The file is written under a name of its own and moved into place when complete, so
// a failed run leaves no half file under the published name.
template <typename Write>
uint64_t WriteInPlace(const std::string& path, Write write) {
  // The part file lies beside its target, so the final move stays within one folder.
  const std::string part = path + ".part";
  try {
    write(part);
  } catch (...) {
    RemoveFile(part);
    throw;
  }
  // A nonzero result is the cause of the failed move. The part file is removed before the failure
  // is raised, as nothing after FailFile would do it.
  if (const int error = MoveFileOver(part, path)) {
    RemoveFile(part);
    FailFile(path, "cannot be written: " + WriteFailureCause(error));
  }
  std::error_code ec;
  return std::filesystem::file_size(PathFromUtf8(path), ec);
}

// Meant to run inside WriteInPlace: if reading a story file or opening the finished archive
// throws, the part file is removed and the published name is never touched. Entries keep their
// path relative to the story folder, so "txts/Story.txt" lies at that path in the archive.
void WriteStoryFile(const std::string& path, const std::string& folder, const StoryContents& story) {
  ZipWriter zip(path);
  for (const std::string& file : story.Files) zip.Add(file, ReadFileBytes(folder + "/" + file, kMusicLimit));
  zip.Finish();
  // Read back as the game will read it: a file it would refuse is not published.
  OpenStoryArchive(path);
  CloseStoryArchive();
}

// " (looked in A, B)": the folders a runtime was looked for in.
std::string LookedIn(const std::vector<std::string>& looked) {
  // An empty list gives an empty text, which is what a search with no program folder leaves; the
  // caller's sentence then still reads whole.
  std::string said;
  for (size_t i = 0; i < looked.size(); ++i) said += (i ? ", " : " (looked in ") + looked[i];
  return looked.empty() ? said : said + ")";
}

// None of these notes stops the run. When loading throws, whatever fields were not filled stay at
// their defaults and the notes below follow from that.
StorySettings Identity(const std::string& folder, std::ostream& out) {
  StorySettings story;
  try {
    LoadStorySettings(folder + "/" + kStorySettingsFile, story);
  } catch (const GameError&) {  // the checker has said it already
  }
  if (story.Title.empty())
    out << "Note: txts/Story.txt has no title=; the files are named after the folder\n";
  if (story.Version.empty()) out << "Note: txts/Story.txt has no version=; the files carry none\n";
  if (story.Id.empty())
    out << "Note: txts/Story.txt has no id=; the story file's saves will be kept under its file name\n";
  return story;
}

}  // namespace

StoryContents CollectStory(const std::string& folder) {
  StoryContents story;
  for (const std::string& file : StoryFilesUnder(folder)) {
    // For a file directly in the story folder find gives npos, so top is the whole name and equals
    // file; the test below uses this to refuse loose files, even one named like a story folder.
    const std::string top = file.substr(0, file.find('/'));
    const std::string name = file.substr(file.rfind('/') + 1);
    const bool ours = top != file && std::find(std::begin(kStoryFolders), std::end(kStoryFolders), top) !=
                                         std::end(kStoryFolders);
    // The search for "/." catches hidden folders at any depth: in "images/.old/A.png" the file
    // name itself looks ordinary.
    if (!ours || LeftBehindByAnEditor(name) || file.find("/.") != std::string::npos) {
      // A game's saves and an installed game's runtimes are no part of the story and no surprise.
      if (top != "saves" && top != "runtimes") story.LeftOut.push_back(file);
      continue;
    }
    story.Files.push_back(file);
  }
  return story;
}

// Each run of other characters becomes one dash, and none is put at the front: "Fen  & Moor!"
// gives "Fen-Moor-", and the trimming below makes it "Fen-Moor". The version is joined after the
// trimming.
std::string PublishedName(const std::string& title, const std::string& version) {
  std::string name;
  // The unsigned type matters: isalnum is undefined for negative values, and the test for 0x80 and
  // above would never hold for a signed char. Keeping all such bytes keeps UTF-8 letters whole.
  for (unsigned char c : title) {
    const bool keep = std::isalnum(c) || c == '.' || c == '_' || c >= 0x80;  // letters of any language
    if (keep) name += static_cast<char>(c);
    else if (!name.empty() && name.back() != '-') name += '-';
  }
  // No hidden file and no dots or dashes at either end.
  while (!name.empty() && (name.back() == '-' || name.back() == '.')) name.pop_back();
  while (!name.empty() && (name.front() == '-' || name.front() == '.')) name.erase(0, 1);
  // Reached by an empty title and by one of signs alone, such as "..." or "!!!".
  if (name.empty()) name = "story";
  return version.empty() ? name : name + "-" + version;
}

int RunPublish(const std::vector<std::string>& args, const std::string& programFolder, std::ostream& out) {
  const Arguments a = ReadArguments(args);
  // Help is answered before any complaint, so "--help" without a FOLDER returns 0.
  if (a.Help) {
    out << kUsage;
    return 0;
  }
  if (!a.Wrong.empty()) {
    out << "vellmoor-publish: " << a.Wrong << " (try --help)\n";
    return 2;
  }
  std::error_code ec;
  if (!std::filesystem::is_directory(PathFromUtf8(a.Folder), ec)) {
    out << a.Folder << ": error: not a story folder (vellmoor-publish takes the folder a story is written in)\n";
    return 2;
  }
  if (!PassesTheChecker(a.Folder, out)) return 1;
  SetStoryFolder(a.Folder);
  const StorySettings identity = Identity(a.Folder, out);
  const std::string folderName = Utf8FromPath(std::filesystem::absolute(PathFromUtf8(a.Folder), ec).lexically_normal().filename());
  // The folder's name stands in for a missing title: folder "fen" with version "1.0" publishes as
  // "fen-1.0".
  const std::string name = PublishedName(identity.Title.empty() ? folderName : identity.Title, identity.Version);
  const StoryContents story = CollectStory(a.Folder);
  for (const std::string& file : story.LeftOut) out << "Left out: " << file << " (no part of a story)\n";
  // The error code is not looked at here; a folder that could not be made shows when the story
  // file is written into it.
  std::filesystem::create_directories(PathFromUtf8(a.Out), ec);
  try {
    const std::string storyFile = a.Out + "/" + name + ".vellmoor";
    // The lambda gets the part name, not storyFile, and must have finished with the file on
    // return, because the move follows at once.
    const uint64_t size = WriteInPlace(storyFile, [&](const std::string& p) { WriteStoryFile(p, a.Folder, story); });
    out << "Wrote " << storyFile << " (" << SizeText(size) << ", " << story.Files.size() << " files)\n";

    const Runtime windows = FindWindowsRuntime(programFolder);
    const std::string windowsZip = a.Out + "/" + name + "-windows.zip";
    // A missing runtime is told but leaves the status at 0: the story file is the one output that
    // is required.
    if (windows.Folder.empty()) {
      out << "Cannot write " << windowsZip << ": no Windows runtime (vellmoor.exe) beside vellmoor-publish"
          << LookedIn(windows.Looked) << "; put the vellmoor.exe of a Windows release (tools/build-windows.sh) in one of them\n";
    } else {
      const uint64_t zipped = WriteInPlace(windowsZip, [&](const std::string& p) {
        WriteWindowsZip(p, name, windows, a.Folder, story.Files);
      });
      out << "Wrote " << windowsZip << " (" << SizeText(zipped) << ": " << name << "\\vellmoor.exe and the story)\n";
    }
    const Runtime web = FindWebRuntime(programFolder);
    const std::string webZip = a.Out + "/" + name + "-web.zip";
    if (web.Folder.empty()) {
      out << "Cannot write " << webZip << ": ";
      // Lacks is set when a runtime was found but is incomplete; FindWebRuntime then leaves
      // exactly that folder in Looked, so front() is valid.
      if (!web.Lacks.empty())
        out << "the browser runtime in " << web.Looked.front() << " lacks " << web.Lacks
            << "; copy the whole of a release's runtimes/web (tools/build-web.sh's dist/web-runtime) there\n";
      else {
        out << "no browser runtime (runtimes/web) beside vellmoor-publish" << LookedIn(web.Looked) << "; put tools/build-web.sh's dist/web-runtime in one of them\n";
      }
    } else {
      const std::string title = identity.Title.empty() ? folderName : identity.Title;
      const uint64_t zipped = WriteInPlace(webZip, [&](const std::string& p) {
        WriteWebZip(p, title, web, storyFile, a.Folder, story.Files);
      });
      out << "Wrote " << webZip << " (" << SizeText(zipped) << ": index.html, the browser runtime and the story)\n";
    }
  } catch (const GameError& e) {
    // Files already moved into place stay: if the web zip fails, the story file and the Windows
    // zip remain although the status is 1.
    out << "vellmoor-publish: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
