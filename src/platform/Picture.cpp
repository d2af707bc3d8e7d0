#include "platform/Picture.h"

#include "platform/GameError.h"
#include "platform/PictureBatch.h"
#include "platform/PictureCache.h"
#include "platform/PictureHeader.h"
#include "platform/TextFile.h"

#include <SDL.h>
#include <SDL_image.h>
#include <algorithm>
#include <atomic>
#include <cstring>
#include <map>
#include <memory>
#include <thread>
#include <utility>
#include <vector>

// The last size a picture was asked for, and its copy at that size once made.
struct Picture::Scaled {
  int Width = 0, Height = 0;
  bool Transparent = false;
  Picture Copy;
};

namespace {

struct FreeSurface {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};

// The decoded pixels of each file, with the bytes they came from. Pictures are never
// drawn into, so every picture loaded from the same bytes shares one surface
// (SDL counts its owners); the blend mode is part of the key, since it lives in the
// surface.
struct KeptPicture {
  std::string Bytes;
  std::unique_ptr<SDL_Surface, FreeSurface> Pixels;
};

struct PictureCache {
  bool On = false;
  size_t Size = 0;  // bytes of pixels held
  std::map<std::pair<std::string, bool>, KeptPicture> Kept;
};

// A story's pictures fit many times over; beyond this, new pictures are not kept.
constexpr size_t kPictureCacheLimit = size_t{512} << 20;

PictureCache& Cache() {
  static PictureCache cache;
  return cache;
}

size_t PixelBytes(const SDL_Surface* s) { return static_cast<size_t>(s->pitch) * static_cast<size_t>(s->h); }

// The kept pixels of `path` when they were decoded from these very bytes, with one
// more owner counted; null otherwise.
SDL_Surface* KeptPixels(const std::string& path, bool transparent, std::string_view bytes) {
  PictureCache& cache = Cache();
  if (!cache.On) return nullptr;
  auto it = cache.Kept.find({path, transparent});
  if (it == cache.Kept.end() || it->second.Bytes != bytes) return nullptr;
  SDL_Surface* shared = it->second.Pixels.get();
  ++shared->refcount;
  return shared;
}

void Keep(const std::string& path, bool transparent, std::string_view bytes, SDL_Surface* decoded) {
  PictureCache& cache = Cache();
  if (!cache.On) return;
  auto old = cache.Kept.find({path, transparent});
  if (old != cache.Kept.end()) {
    cache.Size -= PixelBytes(old->second.Pixels.get());
    cache.Kept.erase(old);
  }
  if (cache.Size + PixelBytes(decoded) > kPictureCacheLimit) return;
  ++decoded->refcount;
  cache.Size += PixelBytes(decoded);
  cache.Kept[{path, transparent}] =
      KeptPicture{std::string(bytes), std::unique_ptr<SDL_Surface, FreeSurface>(decoded)};
}

}  // namespace

void KeepDecodedPictures(bool on) {
  PictureCache& cache = Cache();
  cache.On = on;
  if (!on) {
    cache.Kept.clear();
    cache.Size = 0;
  }
}

Picture::~Picture() { Release(); }

Picture::Picture(Picture&& other) noexcept
    : surface_(std::exchange(other.surface_, nullptr)),
      transparent_(other.transparent_),
      name_(std::move(other.name_)),
      runs_(std::move(other.runs_)),
      scaled_(std::move(other.scaled_)) {}

Picture& Picture::operator=(Picture&& other) noexcept {
  if (this != &other) {
    Release();
    surface_ = std::exchange(other.surface_, nullptr);
    transparent_ = other.transparent_;
    name_ = std::move(other.name_);
    runs_ = std::move(other.runs_);
    scaled_ = std::move(other.scaled_);
  }
  return *this;
}

void Picture::Release() {
  if (surface_) SDL_FreeSurface(surface_);
  surface_ = nullptr;
  runs_.reset();
  scaled_.reset();
}

double Picture::MeanBrightness() const {
  if (!surface_ || surface_->w <= 0 || surface_->h <= 0) return 1.0;
  const int stepX = std::max(1, surface_->w / 64), stepY = std::max(1, surface_->h / 64);
  double lightSum = 0, weightSum = 0;
  const auto* bytes = static_cast<const uint8_t*>(surface_->pixels);
  for (int y = 0; y < surface_->h; y += stepY) {
    const auto* row = reinterpret_cast<const uint32_t*>(bytes + RowOffset(y, surface_->pitch));
    for (int x = 0; x < surface_->w; x += stepX) {
      const uint32_t p = row[x];  // ARGB8888
      const double weight = transparent_ ? ((p >> 24) & 0xFF) / 255.0 : 1.0;
      const double luma = 0.299 * ((p >> 16) & 0xFF) + 0.587 * ((p >> 8) & 0xFF) + 0.114 * (p & 0xFF);
      lightSum += weight * luma / 255.0;
      weightSum += weight;
    }
  }
  return weightSum > 0 ? lightSum / weightSum : 1.0;
}

Picture Picture::FromSurface(SDL_Surface* surface, std::string name, bool transparent) {
  Picture p;
  // One pixel format for every picture, so drawing never converts on the fly.
  if (surface && surface->format->format != SDL_PIXELFORMAT_ARGB8888) {
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(surface);
    surface = converted;
  }
  p.surface_ = surface;
  p.name_ = std::move(name);
  p.SetTransparent(transparent);
  return p;
}

Picture Picture::FromFile(const std::string& path, bool transparent) {
  return FromBytes(ReadFileBytes(path, kPictureLimit), path, transparent);
}

namespace {

// Some decoders fail without a word, which would leave an older failure's message to
// be shown as theirs. Cleared only on the thread that runs the game or the checker:
// SDL keeps a thread's message in memory it never frees for threads of our own.
void SilenceOlderFailures() { SDL_ClearError(); }

// The file's pixels as its decoder gives them, once the header has named the decoder
// and passed the size limits; throws GameError naming the file.
SDL_Surface* DecodeChecked(std::string_view bytes, const std::string& path) {
  std::optional<PictureHeader> header = ReadPictureHeader(bytes);
  if (!header) FailFile(path, "is not a JPEG or PNG picture (or its header is cut short)");
  std::string refusal = RefusePictureSize(*header);
  if (!refusal.empty()) FailFile(path, refusal + "; refused");
  SDL_RWops* memory = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  if (!memory) FailFile(path, std::string("cannot load the picture (") + SDL_GetError() + ")");
  // The decoder is the one the header names, whatever else the bytes might pass for.
  const char* type = header->Kind == PictureHeader::Jpeg ? "JPG" : "PNG";
  SDL_Surface* loaded = IMG_LoadTyped_RW(memory, 1, type);
  if (!loaded) {
    const std::string why = IMG_GetError();
    FailFile(path, "cannot load the picture (" + (why.empty() ? std::string("its decoder refused it") : why) + ")");
  }
  return loaded;
}

}  // namespace

Picture Picture::FromBytes(std::string_view bytes, const std::string& path, bool transparent) {
  // Kept pixels came from these very bytes, which passed the header's checks then.
  if (SDL_Surface* kept = KeptPixels(path, transparent, bytes)) return FromSurface(kept, path, transparent);
  SilenceOlderFailures();
  Picture p = FromSurface(DecodeChecked(bytes, path), path, transparent);
  if (p.Empty()) FailFile(path, "cannot convert the picture");
  Keep(path, transparent, bytes, p.Surface());
  return p;
}

Picture Picture::Part(int x, int y, int w, int h, std::string name) const {
  if (!surface_) return Picture();
  const int x0 = std::max(x, 0), y0 = std::max(y, 0);
  const int x1 = std::min(x + std::max(w, 0), surface_->w), y1 = std::min(y + std::max(h, 0), surface_->h);
  if (x0 >= x1 || y0 >= y1) return Picture();
  SDL_Surface* part = SDL_CreateRGBSurfaceWithFormat(0, x1 - x0, y1 - y0, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!part) return Picture();
  for (int row = y0; row < y1; ++row)  // a plain copy: alpha included, nothing blended
    std::memcpy(static_cast<uint8_t*>(part->pixels) + RowOffset(row - y0, part->pitch),
                static_cast<const uint8_t*>(surface_->pixels) + RowOffset(row, surface_->pitch) + ptrdiff_t{x0} * 4,
                static_cast<size_t>(x1 - x0) * 4);
  return FromSurface(part, std::move(name), transparent_);
}

void Picture::LoadFromFile(const std::string& path, bool transparent) {
  Release();
  name_ = path;
  transparent_ = transparent;
  *this = FromFile(path, transparent);
}

void Picture::SetTransparent(bool on) {
  transparent_ = on;
  scaled_.reset();
  if (surface_) SDL_SetSurfaceBlendMode(surface_, on ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
}

int Picture::Width() const { return surface_ ? surface_->w : 0; }
int Picture::Height() const { return surface_ ? surface_->h : 0; }

const AlphaRows& Picture::Runs() const {
  if (runs_) return *runs_;
  auto rows = std::make_shared<AlphaRows>();
  if (surface_) {
    rows->resize(static_cast<size_t>(surface_->h));
    for (int y = 0; y < surface_->h; ++y) {
      const auto* px = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(surface_->pixels) +
                                                         RowOffset(y, surface_->pitch));
      auto& runs = (*rows)[y];
      for (int x = 0; x < surface_->w; ++x) {
        uint32_t a = px[x] >> 24;
        AlphaRun::Kind kind = a == 0 ? AlphaRun::Clear : a == 255 ? AlphaRun::Opaque : AlphaRun::Partial;
        if (!runs.empty() && runs.back().kind == kind)
          ++runs.back().length;
        else
          runs.push_back({x, 1, kind});
      }
    }
  }
  runs_ = rows;
  return *runs_;
}

// Nearest neighbour at pixel centres, as the canvas stretches: column x of w samples
// column (2x + 1) · src.w / 2w. An opaque picture's copy is made fully opaque, as
// stretching draws it.
static SDL_Surface* ScaleNearest(SDL_Surface* src, int w, int h, bool transparent) {
  SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!out) return nullptr;
  const uint32_t opaque = transparent ? 0 : 0xFF000000u;
  std::vector<int> column(static_cast<size_t>(w));
  for (int x = 0; x < w; ++x) column[x] = static_cast<int>(((2 * int64_t{x} + 1) * src->w) / (2 * int64_t{w}));
  for (int y = 0; y < h; ++y) {
    int sy = static_cast<int>(((2 * int64_t{y} + 1) * src->h) / (2 * int64_t{h}));
    const auto* in = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(src->pixels) +
                                                       RowOffset(sy, src->pitch));
    auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(out->pixels) + RowOffset(y, out->pitch));
    for (int x = 0; x < w; ++x) row[x] = in[column[x]] | opaque;
  }
  return out;
}

const Picture* Picture::ScaledTo(int w, int h, int64_t maxPixels) const {
  if (!surface_ || w <= 0 || h <= 0 || int64_t{w} * h > maxPixels) return nullptr;
  if (!scaled_) scaled_ = std::make_shared<Scaled>();
  Scaled& s = *scaled_;
  bool sameSize = s.Width == w && s.Height == h && s.Transparent == transparent_;
  if (sameSize && !s.Copy.Empty()) return &s.Copy;
  if (!sameSize) {  // asked for the first time at this size: stretch directly
    s = Scaled{w, h, transparent_, Picture()};
    return nullptr;
  }
  SDL_Surface* copy = ScaleNearest(surface_, w, h, transparent_);
  if (!copy) return nullptr;
  s.Copy = FromSurface(copy, name_, transparent_);
  return &s.Copy;
}

std::vector<std::string> TryDecodePictures(const std::vector<std::string>& paths) {
  std::vector<std::string> errors(paths.size());
  // The decoders start once, here, rather than lazily inside the threads.
  IMG_Init(IMG_INIT_JPG | IMG_INIT_PNG);
  auto decode = [&](size_t i) {
    try {
      // Decoded and dropped: converting the pixels for drawing would prove nothing more.
      SDL_FreeSurface(DecodeChecked(ReadFileBytes(paths[i], kPictureLimit), paths[i]));
      errors[i].clear();
    } catch (const std::exception& e) {
      errors[i] = e.what();
    }
  };
  std::atomic<size_t> next{0};
  auto work = [&] {
    for (size_t i; (i = next++) < paths.size();) decode(i);
  };
  const size_t threads = std::clamp<size_t>(std::thread::hardware_concurrency(), 1, 8);
  std::vector<std::thread> pool;
  for (size_t t = 1; t < std::min(threads, paths.size()); ++t) pool.emplace_back(work);
  work();
  for (std::thread& t : pool) t.join();
  // A picture refused inside the pool is decoded once more on its own: under Wine the
  // decoder has been seen to fail, rarely, on a sound picture while others decode
  // beside it, and the checker must never blame the story for that.
  if (!pool.empty())
    for (size_t i = 0; i < paths.size(); ++i)
      if (!errors[i].empty()) {
        SilenceOlderFailures();
        decode(i);
      }
  return errors;
}

namespace {

// An SDL stream that appends whatever is written to a string, and can do nothing else.
size_t SDLCALL AppendToString(SDL_RWops* stream, const void* data, size_t size, size_t count) {
  auto* bytes = static_cast<std::string*>(stream->hidden.unknown.data1);
  bytes->append(static_cast<const char*>(data), size * count);
  return count;
}
size_t SDLCALL ReadNothing(SDL_RWops*, void*, size_t, size_t) { return 0; }
Sint64 SDLCALL NoSize(SDL_RWops*) { return -1; }
Sint64 SDLCALL AtTheEnd(SDL_RWops* stream, Sint64, int) {
  return static_cast<Sint64>(static_cast<std::string*>(stream->hidden.unknown.data1)->size());
}
int SDLCALL CloseStringStream(SDL_RWops* stream) {
  SDL_FreeRW(stream);
  return 0;
}

}  // namespace

std::string Picture::PngBytes(const std::string& path) const {
  if (!surface_) FailFile(path, "there is no picture to write");
  std::string bytes;
  SDL_RWops* stream = SDL_AllocRW();
  if (!stream) FailFile(path, std::string("cannot make the picture (") + SDL_GetError() + ")");
  stream->type = SDL_RWOPS_UNKNOWN;
  stream->hidden.unknown.data1 = &bytes;
  stream->size = NoSize;
  stream->seek = AtTheEnd;
  stream->read = ReadNothing;
  stream->write = AppendToString;
  stream->close = CloseStringStream;
  if (IMG_SavePNG_RW(surface_, stream, 1) != 0)
    FailFile(path, std::string("cannot make the picture (") + IMG_GetError() + ")");
  return bytes;
}

void Picture::SavePng(const std::string& path) const {
  if (!surface_) FailFile(path, "there is no picture to write");
  if (IMG_SavePNG(surface_, path.c_str()) != 0)
    FailFile(path, std::string("cannot write the picture (") + IMG_GetError() + ")");
}
