// Fuzz targets for what no reader target reaches: the picture decoder with the
// renderer's drawing, and the whole game over the shipped content, driven by
// pointer moves, clicks, keys and clock ticks through the same handlers the event
// loop calls.
#include "FuzzWorld.h"
#include "Harness.h"
#include "platform/Canvas.h"
#include "platform/Picture.h"

#include <cstdlib>
#include <filesystem>

namespace {

// Reads the fuzz input from the front, a byte or a small number at a time; zeros once
// it is used up.
class Bytes {
public:
  Bytes(const uint8_t* data, size_t size) : data_(data), size_(size) {}
  uint8_t Byte() { return at_ < size_ ? data_[at_++] : 0; }
  int Small() { return static_cast<int16_t>(Byte() << 8 | Byte()); }  // -32768 .. 32767
  bool Empty() const { return at_ >= size_; }
  std::string_view Rest() const {
    return {reinterpret_cast<const char*>(data_ + std::min(at_, size_)), size_ - std::min(at_, size_)};
  }

private:
  const uint8_t* data_;
  size_t size_, at_ = 0;
};

}  // namespace

// A picture as the renderer meets it: decoded (or refused) from the bytes after a
// small header, then drawn into rectangles of any size and place, stretched and
// unscaled, with and without transparency, onto a small surface.
void FuzzPicture(const uint8_t* data, size_t size) {
  Bytes in(data, size);
  bool transparent = in.Byte() & 1;
  TRect stretched{in.Small() % 400, in.Small() % 400, in.Small() % 400, in.Small() % 400};
  int left = in.Small() % 200, top = in.Small() % 200;
  Picture picture;
  if (!Survive([&] { picture = Picture::FromBytes(in.Rest(), "fuzz/picture", transparent); })) return;
  SurfaceCanvas canvas(96, 64);
  canvas.StretchDraw(stretched, picture);
  canvas.StretchDraw({left, top, left + picture.Width(), top + picture.Height()}, picture);
  canvas.StretchDraw({-5000, -5000, 5000, 5000}, picture);
}

namespace {

// The shipped data folder, copied once per process so that saves land in the copy.
std::string ShippedCopy() {
  namespace fs = std::filesystem;
  static const std::string root = [] {
    fs::path copy = fs::path(FuzzWorld::Get().Root()) / "shipped";
    fs::copy(VELLMOOR_DATA_DIR, copy, fs::copy_options::recursive);
    return copy.string();
  }();
  return root;
}

// One step of play chosen by a byte: hover a button and click it, click anywhere,
// Escape, or let one of the three timers tick.
void Step(TForm1& f, ScriptedDialogs& dialogs, Bytes& in) {
  uint8_t op = in.Byte();
  switch (op % 8) {
    case 0:
    case 1:
    case 2:
      if (!f.BCoor.empty()) {
        const CA& r = f.BCoor[in.Byte() % f.BCoor.size()];
        int x = static_cast<int>((r[1] + r[3]) / 2 * f.W), y = static_cast<int>((r[2] + r[4]) / 2 * f.H);
        Survive([&] { f.Image1MouseMove(x, y); });
      }
      Survive([&] { f.Image1MouseDown(0, 0); });
      break;
    case 3: {
      int x = in.Small() % (f.W + 20), y = in.Small() % (f.H + 20);
      Survive([&] { f.Image1MouseMove(x, y); });
      Survive([&] { f.Image1MouseDown(x, y); });
      break;
    }
    case 4: {
      dialogs.AnswerYes = op & 0x80;  // Escape outside the town asks whether to quit
      char key = 27;
      Survive([&] { f.FormKeyPress(key); });
      break;
    }
    case 5:
      for (int n = 1 + (op >> 3) % 32; n > 0; --n) Survive([&] { f.Timer1Timer(); });
      break;
    case 6:
      for (int n = 1 + (op >> 3) % 32; n > 0; --n)
        if (f.Timer3.Enabled()) Survive([&] { f.Timer3Timer(); });
      break;
    default:
      Survive([&] { f.Timer2Timer(); });
      break;
  }
  if (f.BAct < 0 || f.BAct > static_cast<int32_t>(f.BCoor.size()))
    throw FuzzInvariantBroken("the hovered button is not one of the buttons shown");
  if (f.GameState < StateMenu || f.GameState > StateCredits || f.GameState == StateCredits - 1)
    throw FuzzInvariantBroken("the game is in a state it has no screen for");
}

}  // namespace

// The whole game from start-up over the shipped content: eight bytes seed its random
// source, every further byte is one step of play (up to 400).
void FuzzPlay(const uint8_t* data, size_t size) {
  Bytes in(data, size);
  uint64_t seed = 0;
  for (int i = 0; i < 8; ++i) seed = seed << 8 | in.Byte();
  RecordingCanvas canvas;
  ClockRandom random(seed);
  ScriptedDialogs dialogs;
  RecordingMixer mixer;
  TForm1 f({canvas, random, dialogs, mixer}, 1920, 1055, ShippedCopy());
  Survive([&] { f.FormCreate(); });
  for (int step = 0; step < 400 && !in.Empty() && !f.Closed; ++step) {
    Step(f, dialogs, in);
    if (canvas.Log.size() > 20000) canvas.Log.clear();  // the record is not what is tested
  }
}
