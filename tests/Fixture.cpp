/*
 * Gives the tests their surroundings: SDL on dummy drivers, temporary folders that vanish with
 * their object, small generated pictures, menus and archives to put in them, a game form built
 * without a real window, and a spell in which file writes fail. Paths given to a folder are
 * relative to it, and its writers create the parent folders themselves, so a test can name a
 * nested file straight away.
 */
#include "Fixture.h"

#include "platform/SystemFiles.h"

#include <SDL.h>
#include <csignal>
#ifndef _WIN32
#include <sys/resource.h>
#endif
#include <SDL_image.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

namespace fs = std::filesystem;

// The tests run without a display or a sound card, whoever starts them (ctest, a
// debugger, the command line): SDL gets its dummy drivers unless told otherwise.
static const bool kDummyDevices = [] {
  // Runs with the program's static initialisation, so the drivers are chosen before a test body
  // starts SDL.
  for (const char* driver : {"SDL_VIDEODRIVER", "SDL_AUDIODRIVER"})
    if (!std::getenv(driver)) SetEnvironment(driver, "dummy");
  return true;
}();

// Sanitizer settings built into the test program, so every way of running it agrees:
// fontconfig keeps its configuration for the life of the process, which is not a leak
// of ours; undefined behaviour stops the test that caused it.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
extern "C" const char* __ubsan_default_options() { return "print_stacktrace=1:halt_on_error=1"; }

TempDir::TempDir() {
  std::random_device rd;
  // create_directories accepts a folder that already exists, so the two random numbers alone keep
  // tests running side by side apart.
  fs::path p = fs::temp_directory_path() / ("vellmoor-test-" + std::to_string(rd()) + std::to_string(rd()));
  fs::create_directories(p);
  path_ = p.string();
}

TempDir::~TempDir() {
  std::error_code ec;
  // The error code keeps a failed removal from throwing out of the destructor; the folder is then
  // left behind.
  fs::remove_all(path_, ec);
}

void TempDir::WriteRaw(const std::string& relative, const std::string& bytes) const {
  fs::path p = fs::path(path_) / relative;
  fs::create_directories(p.parent_path());
  // Binary mode keeps the bytes as given; in text mode Windows would turn the "\r\n" of Write into
  // "\r\r\n".
  std::ofstream out(p, std::ios::binary);
  out << bytes;
}

void TempDir::Write(const std::string& relative, const std::vector<std::string>& lines) const {
  std::string all;
  // The last line gets its ending too: {"a", "b"} becomes the six bytes "a\r\nb\r\n", and no lines
  // make an empty file.
  for (const std::string& line : lines) all += line + "\r\n";
  WriteRaw(relative, all);
}

void StartPictures() {
  // The static's initialiser runs once, so every picture writer can call this without caring who
  // came first.
  static bool started = [] {
    IMG_Init(IMG_INIT_JPG | IMG_INIT_PNG);
    return true;
  }();
  (void)started;
}

void TempDir::Picture(const std::string& relative, uint8_t r, uint8_t g, uint8_t b, int w,
                      int h) const {
  StartPictures();
  fs::path p = fs::path(path_) / relative;
  fs::create_directories(p.parent_path());
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, r, g, b, 255));
  // Only the exact extension ".jpg" gives a JPEG, anything else a PNG. JPEG is lossy even at 95,
  // so compare its colours with a tolerance.
  if (p.extension() == ".jpg")
    IMG_SaveJPG(s, p.string().c_str(), 95);
  else
    IMG_SavePNG(s, p.string().c_str());
  SDL_FreeSurface(s);
}

void TempDir::Frame(const std::string& relative, int w, int h, int border, uint32_t ring, uint32_t middle) const {
  StartPictures();
  fs::path p = fs::path(path_) / relative;
  fs::create_directories(p.parent_path());
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  // The callers' colours are 0xRRGGBB; without the added alpha the ring would be fully
  // transparent.
  SDL_FillRect(s, nullptr, 0xFF000000 | ring);
  // The border is taken off both sides: 10 by 8 with a border of 2 leaves a middle of 6 by 4.
  SDL_Rect inside{border, border, w - 2 * border, h - 2 * border};
  SDL_FillRect(s, &inside, 0xFF000000 | middle);
  IMG_SavePNG(s, p.string().c_str());
  SDL_FreeSurface(s);
}

void TempDir::ClearRows(const std::string& relative, int w, int h, int top, int bottom) const {
  StartPictures();
  fs::path p = fs::path(path_) / relative;
  fs::create_directories(p.parent_path());
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_FillRect(s, nullptr, 0xFF5A5A5A);
  // `bottom` is exclusive: top 2 and bottom 5 clear rows 2, 3 and 4. Filling overwrites without
  // blending, so those rows really become transparent.
  SDL_Rect clear{0, top, w, bottom - top};
  SDL_FillRect(s, &clear, 0x00000000);
  IMG_SavePNG(s, p.string().c_str());
  SDL_FreeSurface(s);
}

std::string TempDir::Read(const std::string& relative) const {
  // A file that cannot be opened reads as empty text; Exists tells it from an empty file.
  std::ifstream in(fs::path(path_) / relative, std::ios::binary);
  std::ostringstream all;
  all << in.rdbuf();
  return all.str();
}

bool TempDir::Exists(const std::string& relative) const { return fs::exists(fs::path(path_) / relative); }

HeadlessGame::HeadlessGame(const std::string& root, int clientWidth, int clientHeight)
    : form({canvas, random, dialogs, mixer}, clientWidth, clientHeight, root) {
  StartPictures();
}

std::vector<std::string> Button(double l, double t, double r, double b, const std::string& target,
                                const std::string& label) {
  auto num = [](double v) {
    // A stream writes 0.1 as "0.1", where std::to_string would give "0.100000".
    std::ostringstream s;
    s << v;
    return s.str();
  };
  return {num(l), num(t), num(r), num(b), target, label};
}

std::vector<std::string> Join(std::initializer_list<std::vector<std::string>> parts) {
  std::vector<std::string> all;
  for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

void WriteMinimalMenus(const TempDir& dir) {
  dir.Picture("images/MainMenu.jpg", 200, 40, 40);
  dir.Write("txts/MainMenu.txt", Join({Button(0.1, 0.1, 0.3, 0.2, "NewGame", "New game"),
                                       Button(0.1, 0.3, 0.3, 0.4, "Options", "Options")}));
  dir.Picture("images/Options.jpg", 40, 40, 200);
  dir.Write("txts/Options.txt", Button(0.1, 0.8, 0.3, 0.9, "PauseMenu", "Back"));
}

#ifdef _WIN32
// No limit is set on Windows, so writes still succeed there while this object lives.
FullDisk::FullDisk() : limit_{}, handler_(nullptr) {}
FullDisk::~FullDisk() {}
#else
FullDisk::FullDisk() {
  rlimit old{};
  getrlimit(RLIMIT_FSIZE, &old);
  limit_[0] = old.rlim_cur;
  limit_[1] = old.rlim_max;
  handler_ = std::signal(SIGXFSZ, SIG_IGN);  // the write fails with EFBIG instead
  // Only the soft limit drops to 0; keeping the hard one lets the destructor raise it again
  // without privileges. The limit holds for the whole process, and the signal must be ignored
  // before it is set, or the first write would end the program.
  rlimit none{0, old.rlim_max};
  setrlimit(RLIMIT_FSIZE, &none);
}

FullDisk::~FullDisk() {
  rlimit old{static_cast<rlim_t>(limit_[0]), static_cast<rlim_t>(limit_[1])};
  // Undone in reverse, so the signal stays ignored until files may grow again.
  setrlimit(RLIMIT_FSIZE, &old);
  std::signal(SIGXFSZ, handler_);
}
#endif

void MakeZip(const std::string& out, const std::string& folder, const std::string& body) {
  const std::string script = out + ".py";
  // The temporary stream closes at the end of this statement, so the script is complete on disk
  // before Python starts. `body` is Python run after these lines: it can use out, folder and
  // whole(z), which adds every file under its path relative to the folder.
  std::ofstream(script) << "import zipfile, os, stat, sys\nout = sys.argv[1]\nfolder = sys.argv[2]\n"
                           "def whole(z):\n"
                           "    for r, ds, fs in os.walk(folder):\n"
                           "        for f in fs:\n"
                           "            p = os.path.join(r, f)\n"
                           "            z.write(p, os.path.relpath(p, folder))\n"
                        << body << "\n";
  const std::string command = "python3 \"" + script + "\" \"" + out + "\" \"" + folder + "\"";
  // A failure returns from this helper only, leaving the script in place; the calling test carries
  // on unless it checks for it.
  ASSERT_EQ(std::system(command.c_str()), 0) << body;
  fs::remove(script);
}
