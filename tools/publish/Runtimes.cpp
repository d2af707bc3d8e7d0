#include "Runtimes.h"

#include "ZipWriter.h"
#include "platform/DataFolder.h"
#include "platform/StoryFiles.h"
#include "platform/TextFile.h"

#include <set>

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
