/*
 * Builds one small data folder on disk per process and starts a headless game over it for each
 * FuzzGame. The first call to Get creates the folder, fills it with tiny pictures and short text
 * files, and registers its removal at exit. Targets replace single files through Write before
 * their game reads them, so the files outlive an input while the game's state starts afresh.
 */
#include "FuzzWorld.h"

#include "platform/SystemFiles.h"
#include "platform/TextFile.h"

#include <SDL.h>
#include <SDL_image.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

void SavePicture(const std::string& path) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 90, 60, 30, 255));
  if (fs::path(path).extension() == ".jpg")
    IMG_SaveJPG(s, path.c_str(), 90);
  else
    IMG_SavePNG(s, path.c_str());
  SDL_FreeSurface(s);
}

// A global copy of the root, because atexit takes a function without arguments. It is constructed
// before RemoveWorld is registered, so it still exists when that runs.
std::string g_root;
void RemoveWorld() {
  std::error_code ec;
  fs::remove_all(g_root, ec);
}

}  // namespace

FuzzWorld::FuzzWorld() {
  root_ = g_root = MakeTemporaryFolder("vellmoor-fuzz-");
  if (root_.empty()) std::abort();
  std::atexit(RemoveWorld);
  IMG_Init(IMG_INIT_JPG | IMG_INIT_PNG);
  for (const char* dir : {"txts", "images", "speakers", "dial/Actions", "dial/NewGame",
                          "saves", "soundtrack"})
    fs::create_directories(fs::path(root_) / dir);
  for (const char* picture : {"images/Market.jpg", "images/Action.png", "images/sky.jpg",
                              "images/Town.png", "images/coin.png", "images/cog.png",
                              "speakers/a.jpg"})
    SavePicture(root_ + "/" + picture);
  Write("txts/Town.txt", "0.1\r\n0.1\r\n0.3\r\n0.3\r\nMarket\r\nThe market\r\n");
  Write("txts/Market.txt", "0.6\r\n0.1\r\n0.9\r\n0.2\r\nChat\r\nChat\r\n");
  Write("speakers/MasterDoc.txt", "A\r\na\r\n");
  Write("dial/E.txt", "==\r\n==\r\n");
  Write("dial/NewGame/O.txt", "==\r\n==\r\n");
}

const FuzzWorld& FuzzWorld::Get() {
  static FuzzWorld world;
  return world;
}

void FuzzWorld::Write(const std::string& relative, std::string_view bytes) const {
  // Truncation keeps the tail of a longer earlier input out of this one. The stream creates no
  // folders, so the constructor must have made the parent.
  std::ofstream out(root_ + "/" + relative, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

FuzzGame::FuzzGame()
    : form({canvas, random, dialogs, mixer}, 640, 455, FuzzWorld::Get().Root()) {
  form.GameState = StateTown;
  form.ReturnState = StateTown;
  form.CurrentMenu = "Town";
  form.PauseMenu = "GameMenu";
  form.Volume = 50;
  form.SoundMode = true;
  form.DaysPassed = 1;
}

std::pair<std::string_view, std::string_view> CutAtNul(const uint8_t* data, size_t size) {
  std::string_view all(reinterpret_cast<const char*>(data), size);
  size_t nul = all.find('\0');
  if (nul == std::string_view::npos) return {all, {}};
  // Later NULs stay in the second part: "ab\0c\0d" gives "ab" and "c\0d". Both views point into
  // data and copy nothing.
  return {all.substr(0, nul), all.substr(nul + 1)};
}
