// Fuzz targets for what a hostile folder or command line can do beyond a file's
// contents: a dialogue reached through a symbolic link to anywhere, and a game whose
// clock and attributes start at the edges of 32 bits.
#include "FuzzWorld.h"
#include "Harness.h"
#include "platform/StoryFolder.h"
#include "state/Bounded.h"

#include <cstring>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

// A file outside the story, for links to point at; removed at exit.
std::string OutsideFile() {
  static const std::string path = [] {
    std::string p = FuzzWorld::Get().Root() + ".outside.txt";
    std::FILE* f = std::fopen(p.c_str(), "wb");
    if (f) {
      std::fputs("\r\nOutsider\r\nA line from outside the story.\r\n%%\r\n==\r\n==\r\n", f);
      std::fclose(f);
    }
    std::atexit([] { std::remove((FuzzWorld::Get().Root() + ".outside.txt").c_str()); });
    return p;
  }();
  return path;
}

bool Within(const fs::path& inner, const fs::path& outer) {
  fs::path relative = inner.lexically_relative(outer);
  return !relative.empty() && *relative.begin() != "..";
}

}  // namespace

// The input (up to the first NUL) is where the link dial/L.txt points, as `ln -s`
// would write it: relative, absolute, through "..", at itself, at a folder. A game
// must read the dialogue through the link exactly when its real file lies inside the
// story folder, and refuse it, naming the link, otherwise.
void FuzzLinks(const uint8_t* data, size_t size) {
  auto [target, rest] = CutAtNul(data, size);
  (void)rest;
  const FuzzWorld& world = FuzzWorld::Get();
  OutsideFile();
  world.Write("dial/Inside.txt", "\r\nA\r\nA line from inside.\r\n%%\r\n==\r\n==\r\n");
  const fs::path link = fs::path(world.Root()) / "dial/L.txt";
  std::error_code ec;
  fs::remove(link, ec);
  fs::create_symlink(std::string(target), link, ec);
  if (ec) return;  // a target the system takes no link to (empty, too long)
  FuzzGame g;
  std::string refusal;
  try {
    g.form.LoadDialogue("L");
  } catch (const GameError& e) {
    refusal = e.what();
  }
  const fs::path real = fs::canonical(link, ec);
  const bool outside = !ec && !Within(real, fs::canonical(world.Root()));
  const bool refused = refusal.find("dial/L.txt: links outside the story folder") != std::string::npos;
  if (outside && g.form.GameState == StateDialogue && refusal.empty())
    throw FuzzInvariantBroken("a dialogue linked outside the story folder was read");
  if (refused && !outside) throw FuzzInvariantBroken("a link inside the story folder was refused");
  fs::remove(link, ec);
}

namespace {

// An int32 from four bytes, most of them pushed to the edges: the middle of the range
// is where nothing goes wrong.
int32_t EdgyNumber(const uint8_t*& data, size_t& size) {
  uint8_t raw[4] = {0, 0, 0, 0};
  for (uint8_t& b : raw)
    if (size > 0) b = *data++, --size;
  int32_t n;
  std::memcpy(&n, raw, sizeof n);
  switch (raw[0] % 4) {
    case 0: return std::numeric_limits<int32_t>::max() - (n & 0xFFFF);
    case 1: return std::numeric_limits<int32_t>::min() + (n & 0xFFFF);
    case 2: return kLatestStartMinute + (n & 0xFFF) - 0x800;
    default: return n;
  }
}

}  // namespace

// The clock, the daily settlement, the actions and the dice purse from a state at the
// edges: the attributes and the purse as any number, the clock and the day as a slot
// or --time could leave them. Signed overflow is what the sanitizers of the fuzz
// build look for; the clock must never run backwards.
void FuzzClockExtremes(const uint8_t* data, size_t size) {
  FuzzGame g;
  TForm1& f = g.form;
  for (int32_t& a : f.Attrib) a = EdgyNumber(data, size);
  f.DiceMoney = EdgyNumber(data, size);
  f.GameTime = std::min(EdgyNumber(data, size), kLatestStartMinute);
  f.DaysPassed = std::min(EdgyNumber(data, size), kLatestStartDay);
  for (int step = 0; step < 64 && size > 0; ++step, ++data, --size) {
    const int32_t before = f.GameTime;
    switch (*data % 8) {
      case 0: Survive([&] { f.DailySettlement(); }); break;
      case 1: f.Prayed = false; [[fallthrough]];
      case 2: f.GameState = StatePlaceMenu; f.CurrentMenu = "Market"; Survive([&] { f.LoadAction("Pray"); }); break;
      case 3: f.AttendedMass = false; f.GameState = StatePlaceMenu; Survive([&] { f.LoadAction("AttendMass"); }); break;
      case 4: f.GameState = StatePlaceMenu; Survive([&] { f.LoadAction("Donate"); }); break;
      case 5: f.GameState = StatePlaceMenu; Survive([&] { f.LoadAction(*data & 0x80 ? "HireGuard" : "FireGuard"); }); break;
      default:
        f.GameState = StateTown;
        for (int n = 0; n < 8; ++n) Survive([&] { f.Timer1Timer(); });
        break;
    }
    if (f.GameTime < before) throw FuzzInvariantBroken("the clock ran backwards");
    for (int i = 5; i <= 8 && (*data % 8) == 0; ++i)
      if (f.Attrib[i] < 0 || f.Attrib[i] > 100) throw FuzzInvariantBroken("a settled attribute left 0..100");
  }
}
