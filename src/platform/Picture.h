#pragma once
// A picture loaded from a JPEG or PNG file. A picture that failed to load is empty and
// draws nothing. Transparency on means the picture's alpha channel is honoured when it
// is drawn; off means it covers its rectangle completely.

#include <cstdint>
#include <memory>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

struct SDL_Surface;

// Where row y starts in a surface's pixels. In a wide type: a tall picture's rows lie
// further than 2 GiB from its first one.
inline ptrdiff_t RowOffset(int y, int pitch) { return static_cast<ptrdiff_t>(y) * pitch; }

// A transparent picture's rows cut into runs of fully opaque, fully clear and partly
// clear pixels, so drawing it copies and skips whole runs and blends only the edges.
struct AlphaRun {
  enum Kind : uint8_t { Clear, Opaque, Partial };
  int start = 0, length = 0;
  Kind kind = Clear;
};
using AlphaRows = std::vector<std::vector<AlphaRun>>;

class Picture {
public:
  Picture() = default;
  ~Picture();
  Picture(Picture&& other) noexcept;
  Picture& operator=(Picture&& other) noexcept;
  Picture(const Picture&) = delete;
  Picture& operator=(const Picture&) = delete;

  // Decodes a file into a new picture; throws GameError naming the file on failure.
  // A file that is not a JPEG or PNG, or whose header gives a size over the limits
  // (PictureHeader.h), is refused before it is decoded.
  static Picture FromFile(const std::string& path, bool transparent);
  // The same for a file's bytes already in memory; `path` names it in errors.
  static Picture FromBytes(std::string_view bytes, const std::string& path, bool transparent);
  // Makes this an empty picture, then reads the file into it. On failure the picture
  // stays empty and GameError is thrown.
  void LoadFromFile(const std::string& path, bool transparent);
  // Releases the pixel data; the picture is empty afterwards.
  void Release();

  bool Empty() const { return surface_ == nullptr; }
  bool Transparent() const { return transparent_; }
  void SetTransparent(bool on);
  int Width() const;
  int Height() const;
  const std::string& Name() const { return name_; }  // the file it came from
  SDL_Surface* Surface() const { return surface_; }
  // How light the picture looks, from 0 (black) to 1 (white): the mean luma of its
  // pixels, each weighed by its opacity when the picture is transparent (a sample of
  // at most about 64 × 64 pixels). An empty or wholly clear picture counts as white.
  double MeanBrightness() const;
  // The picture's alpha runs, worked out on first use and kept with the pixels.
  const AlphaRows& Runs() const;

  // This picture scaled to w × h, sampled as the canvas stretches it, so copying the
  // copy draws the very pixels stretching would. It is made when the same size is
  // asked for twice in a row (a picture drawn every frame on a surface larger or
  // smaller than the art) and kept until the size changes; nullptr until then, and
  // when w × h is over `maxPixels`.
  const Picture* ScaledTo(int w, int h, int64_t maxPixels) const;

  // A copy of the rectangle (x, y, w, h) of this picture (clipped to it), with the
  // same transparency; empty when nothing of the rectangle lies in the picture.
  // `name` names the copy (a frame picture's corner, say).
  Picture Part(int x, int y, int w, int h, std::string name) const;

  // Writes the picture as a PNG file; throws GameError naming it on failure.
  void SavePng(const std::string& path) const;
  // The picture encoded as a PNG file's bytes, for a writer that chooses how the file
  // is made; throws GameError naming `path` (the file they are meant for) on failure.
  std::string PngBytes(const std::string& path) const;

  // A picture made in memory, for tests and benchmarks: takes the surface.
  static Picture FromSurface(SDL_Surface* surface, std::string name, bool transparent);

private:
  SDL_Surface* surface_ = nullptr;
  bool transparent_ = false;
  std::string name_;
  mutable std::shared_ptr<const AlphaRows> runs_;
  struct Scaled;
  mutable std::shared_ptr<Scaled> scaled_;
};
