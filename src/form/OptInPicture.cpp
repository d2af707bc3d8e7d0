/*
 * Tries an optional picture once, with the picture and the flag kept by the caller between calls.
 */
#include "form/OptInPicture.h"

#include "platform/StoryFiles.h"
#include "platform/SystemFiles.h"

#include "form/TForm1.h"

#include <cstdio>
#include <filesystem>

bool LookForOptInPicture(const TForm1& f, const std::string& relative, Picture& picture, bool& looked) {
  if (!looked) {
    // Set before the attempt, so a missing or unreadable file is not tried again.
    looked = true;
    std::string path = f.DataPath(relative);
    if (StoryPathExists(path)) {
      try {
        picture.LoadFromFile(path, true);
      } catch (const std::exception& e) {
        std::fprintf(stderr, "Vellmoor: %s\n", e.what());  // the screen goes on without it
      }
    }
  }
  return !picture.Empty();
}
