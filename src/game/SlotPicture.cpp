#include "game/SlotPicture.h"

#include "form/TForm1.h"
#include "game/SaveQuestions.h"
#include "platform/GameError.h"
#include "platform/SystemFiles.h"
#include "platform/TextFile.h"

#include <cstdio>
#include <filesystem>
#include <map>

namespace fs = std::filesystem;

std::string SlotPicturePath(const std::string& slotPath) {
  const size_t dot = slotPath.rfind('.');
  const size_t slash = slotPath.find_last_of("/\\");
  const bool hasEnding = dot != std::string::npos && (slash == std::string::npos || dot > slash);
  return (hasEnding ? slotPath.substr(0, dot) : slotPath) + ".png";
}

void WriteSlotPicture(TForm1& f, const std::string& slotPath) {
  if (!MenuPlatesOn(f)) return;
  const std::string path = SlotPicturePath(slotPath);
  std::error_code ec;
  try {
    Picture thumbnail = f.TownThumbnail(kSlotPictureWidth, kSlotPictureHeight);
    if (thumbnail.Empty()) {
      fs::remove(PathFromUtf8(path), ec);
      return;
    }
    // As the slot itself: a file of its own, made new, then renamed over the picture,
    // so no link or other game's file at a known name is ever written through.
    WriteBytesAtomically(path, thumbnail.PngBytes(path), f.SaveDurability);
  } catch (const GameError& e) {
    std::fprintf(stderr, "Vellmoor: the save's picture is left out: %s\n", e.what());
    fs::remove(PathFromUtf8(path), ec);
  }
}

const Picture* CurrentSlotPicture(const std::string& slotPath) {
  struct Known {
    fs::file_time_type written;
    Picture picture;
  };
  static std::map<std::string, Known> known;  // by the picture's path
  const std::string path = SlotPicturePath(slotPath);
  std::error_code ec;
  const auto written = fs::last_write_time(PathFromUtf8(path), ec);
  if (ec) {
    known.erase(path);
    return nullptr;
  }
  auto it = known.find(path);
  if (it == known.end() || it->second.written != written) {
    Picture picture;
    try {
      picture = Picture::FromFile(path, false);
    } catch (const GameError&) {
      // a picture that cannot be read is left off the plate
    }
    it = known.insert_or_assign(path, Known{written, std::move(picture)}).first;
  }
  return it->second.picture.Empty() ? nullptr : &it->second.picture;
}
