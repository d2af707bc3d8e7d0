/*
 * Carries out the game's drawing calls in two ways: RecordingCanvas writes them as lines of text
 * in Log, and SurfaceCanvas paints them on a 32-bit ARGB surface in memory. The base Canvas
 * supplies estimates for measuring, so layout code works without fonts. On the surface, a picture
 * takes the cheapest path that fits: a copy at its own size, a kept scaled copy, or a direct
 * stretch. Text goes through the font cache, which finds the font, wraps and renders. Painting
 * sets Dirty, and painted pixels are meant to stay opaque.
 */
#include "platform/Canvas.h"

#include "platform/Fonts.h"
#include "platform/GameError.h"
#include "platform/Picture.h"
#include "platform/TextFile.h"
#include "platform/TextLayout.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <algorithm>
#include <climits>
#include <cstring>

// ---- RecordingCanvas -------------------------------------------------------------

static std::string RectText(const TRect& r) {
  return std::to_string(r.Left) + "," + std::to_string(r.Top) + "," + std::to_string(r.Right) +
         "," + std::to_string(r.Bottom);
}

void RecordingCanvas::StretchDraw(const TRect& r, const Picture& picture) {
  Log.push_back("StretchDraw " + RectText(r) + " " + (picture.Empty() ? "(empty)" : picture.Name()));
}

void RecordingCanvas::FillRect(const TRect& r) {
  Log.push_back("FillRect " + RectText(r) + (BrushStyle == TBrushStyle::Solid ? " solid" : " clear"));
}

void RecordingCanvas::Rectangle(int x1, int y1, int x2, int y2) {
  Log.push_back("Rectangle " + RectText({x1, y1, x2, y2}) + " pen " + std::to_string(PenWidth) +
                (BrushStyle == TBrushStyle::Solid ? " solid" : " clear"));
}

void RecordingCanvas::TextOut(int x, int y, const std::string& text) {
  Log.push_back("TextOut " + std::to_string(x) + "," + std::to_string(y) + " " + FontName + " " +
                std::to_string(FontSize) + " " + text);
}

void RecordingCanvas::TextRect(const TRect& r, int x, int y, const std::string& text) {
  Log.push_back("TextRect " + RectText(r) + " at " + std::to_string(x) + "," + std::to_string(y) +
                " " + FontName + " " + std::to_string(FontSize) + " " + text);
}

// Half the font's pixel size a character, one line and a fifth a line.
int Canvas::TextWidth(const std::string& text) {
  // Counts bytes, not letters, so a two-byte sign such as × is measured as two. At 12 points a
  // character is 8 pixels wide, and "Rest" comes to 32.
  return static_cast<int>(text.size()) * FontSize * 96 / 72 / 2;
}

// Each line of the text (its breaks start new ones) takes as many lines as its
// characters fill.
int Canvas::TextHeight(int width, const std::string& text) {
  // At 12 points and a width of 100, 12 characters fit on a line, so 30 characters take 3 lines
  // and the height is 57. The inner limit of 1 avoids dividing by zero at tiny font sizes, and the
  // outer one lets each line hold at least one character.
  int perLine = std::max(1, width / std::max(1, FontSize * 96 / 72 / 2));
  int lines = 0;
  for (const std::string& line : SplitLines(text))
    lines += std::max<int>(1, (static_cast<int>(line.size()) + perLine - 1) / perLine);
  return std::max(1, lines) * FontSize * 96 / 72 * 6 / 5;
}

// Matches only at the start of an entry, in the order drawn, so a prefix such as "TextOut" picks
// out one kind of call.
std::vector<std::string> RecordingCanvas::Find(const std::string& prefix) const {
  std::vector<std::string> hits;
  for (const std::string& line : Log)
    if (line.rfind(prefix, 0) == 0) hits.push_back(line);
  return hits;
}

// ---- SurfaceCanvas ---------------------------------------------------------------

SurfaceCanvas::SurfaceCanvas(int width, int height, FontResolver resolve)
    : surface_(SDL_CreateRGBSurfaceWithFormat(0, std::max(width, 1), std::max(height, 1), 32,
                                              SDL_PIXELFORMAT_ARGB8888)),
      fonts_(std::make_unique<FontCache>(resolve)) {
  if (!surface_) throw GameError(std::string("cannot create the drawing surface: ") + SDL_GetError());
  SDL_FillRect(surface_, nullptr, SDL_MapRGB(surface_->format, 255, 255, 255));
}

// The new surface is made before the old one is freed, so a failure throws with the canvas still
// usable. The old picture is not carried over: the surface starts white and has to be painted
// again.
void SurfaceCanvas::Resize(int width, int height) {
  SDL_Surface* fresh = SDL_CreateRGBSurfaceWithFormat(0, std::max(width, 1), std::max(height, 1), 32,
                                                      SDL_PIXELFORMAT_ARGB8888);
  if (!fresh) throw GameError(std::string("cannot create the drawing surface: ") + SDL_GetError());
  SDL_FillRect(fresh, nullptr, SDL_MapRGB(fresh->format, 255, 255, 255));
  SDL_FreeSurface(surface_);
  surface_ = fresh;
  Dirty = true;
}

SurfaceCanvas::~SurfaceCanvas() {
  fonts_.reset();
  SDL_FreeSurface(surface_);
}

static uint32_t Blend(uint32_t p, uint32_t q);

// Nearest-neighbour stretch sampled at pixel centres, clipped exactly to the surface
// (a rectangle may start left of the surface, as the sky does), blending by alpha when
// the picture is transparent.
static void StretchBlit(SDL_Surface* src, SDL_Surface* dst, const TRect& r, bool blend) {
  // 64-bit differences, since the edges may lie so far apart that an int would overflow.
  const int64_t dw = int64_t{r.Right} - r.Left, dh = int64_t{r.Bottom} - r.Top;
  const int x0 = std::max(r.Left, 0), x1 = std::min(r.Right, dst->w);
  const int y0 = std::max(r.Top, 0), y1 = std::min(r.Bottom, dst->h);
  if (x0 >= x1 || y0 >= y1) return;
  std::vector<int> column(static_cast<size_t>(x1 - x0));
  // The source column for each target column is the same on every row, so it is worked out once.
  // Doubling puts the half pixel of the centre into whole numbers: 2 columns stretched to 4 give
  // 1×2/8, 3×2/8, 5×2/8 and 7×2/8, that is 0, 0, 1, 1. The result stays below src->w because 2i +
  // 1 is less than 2dw.
  for (int x = x0; x < x1; ++x)
    column[x - x0] = static_cast<int>(((2 * (int64_t{x} - r.Left) + 1) * src->w) / (2 * dw));
  for (int y = y0; y < y1; ++y) {
    int sy = static_cast<int>(((2 * (int64_t{y} - r.Top) + 1) * src->h) / (2 * dh));
    const auto* in = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(src->pixels) + RowOffset(sy, src->pitch));
    auto* out = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(dst->pixels) + RowOffset(y, dst->pitch));
    for (int x = x0; x < x1; ++x) {
      uint32_t p = in[column[x - x0]];
      uint32_t a = p >> 24;
      if (!blend || a == 255) {
        // Without blending the picture's alpha is ignored, and the surface's own alpha is kept at
        // 255.
        out[x] = p | 0xFF000000;
      } else if (a != 0) {
        out[x] = Blend(p, out[x]);
      }
    }
  }
}

// v / 255 rounded down, for v up to 255 × 255, without a division.
static inline uint32_t Div255(uint32_t v) { return (v + 1 + (v >> 8)) >> 8; }

// Lays p over q by p's alpha; p's colours must not be multiplied by it beforehand. The weights a
// and b add up to 255, so no sum exceeds 255 × 255, the limit Div255 needs. White at alpha 128
// over black gives 255 × 128 = 32640, which becomes 128.
static inline uint32_t Blend(uint32_t p, uint32_t q) {
  uint32_t a = p >> 24, b = 255 - a;
  uint32_t red = Div255(((p >> 16) & 0xFF) * a + ((q >> 16) & 0xFF) * b);
  uint32_t green = Div255(((p >> 8) & 0xFF) * a + ((q >> 8) & 0xFF) * b);
  uint32_t blue = Div255((p & 0xFF) * a + (q & 0xFF) * b);
  return 0xFF000000 | red << 16 | green << 8 | blue;
}

// A run of partly clear pixels over what is drawn. Plain arithmetic on each pixel,
// so the compiler can blend several at once: a tint over the whole town (night) is
// such a run on every row.
static void BlendRun(const uint32_t* in, uint32_t* out, int n) {
  for (int i = 0; i < n; ++i) out[i] = Blend(in[i], out[i]);
}

// An unscaled transparent picture: opaque runs are copied whole, clear runs skipped,
// and only the pixels in between are blended.
static void BlitRuns(const Picture& picture, SDL_Surface* dst, int left, int top) {
  SDL_Surface* src = picture.Surface();
  const AlphaRows& rows = picture.Runs();
  const int y0 = std::max(top, 0), y1 = static_cast<int>(std::min<int64_t>(int64_t{top} + src->h, dst->h));
  const int x0 = std::max(left, 0), x1 = static_cast<int>(std::min<int64_t>(int64_t{left} + src->w, dst->w));
  for (int y = y0; y < y1; ++y) {
    const auto* in = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(src->pixels) +
                                                      RowOffset(y - top, src->pitch));
    auto* out = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(dst->pixels) + RowOffset(y, dst->pitch));
    for (const AlphaRun& run : rows[y - top]) {
      // Runs are counted from the picture's left edge, so they are shifted by left and then cut to
      // the surface. A run from 10 of length 20 drawn at left -15 would cover -5 to 15; it is cut
      // to 0 to 15, and reading starts at source pixel 15.
      int from = std::max(run.start + left, x0), to = std::min(run.start + run.length + left, x1);
      if (from >= to || run.kind == AlphaRun::Clear) continue;
      if (run.kind == AlphaRun::Opaque)
        std::memcpy(out + from, in + (from - left), static_cast<size_t>(to - from) * 4);
      else
        BlendRun(in + (from - left), out + from, to - from);
    }
  }
}

// A picture at its own size: transparent ones by their alpha runs, opaque ones by
// SDL's fast copy.
static void DrawUnscaled(const Picture& picture, SDL_Surface* dst, int left, int top) {
  if (picture.Transparent()) {
    BlitRuns(picture, dst, left, top);
    return;
  }
  SDL_Surface* src = picture.Surface();
  SDL_Rect at{left, top, src->w, src->h};
  SDL_BlitSurface(src, nullptr, dst, &at);
}

void SurfaceCanvas::StretchDraw(const TRect& r, const Picture& picture) {
  // A rectangle with its edges swapped draws nothing; it does not mirror the picture.
  if (picture.Empty() || r.Right <= r.Left || r.Bottom <= r.Top) return;
  SDL_Surface* src = picture.Surface();
  const int64_t w = int64_t{r.Right} - r.Left, h = int64_t{r.Bottom} - r.Top;
  // A scaled copy is kept for pictures drawn at one size frame after frame; a few
  // times the surface's own size bounds what it may cost.
  const int64_t keepAtMost = 4 * int64_t{surface_->w} * surface_->h;
  const Picture* scaled = nullptr;
  // The order matters: the size check comes before the narrowing to int, and scaled is set inside
  // the condition. When ScaledTo gives no copy, the picture is stretched straight onto the
  // surface, which costs the sampling again on each call but keeps nothing.
  if (src->w == w && src->h == h)
    DrawUnscaled(picture, surface_, r.Left, r.Top);
  else if (w <= INT_MAX && h <= INT_MAX &&
           (scaled = picture.ScaledTo(static_cast<int>(w), static_cast<int>(h), keepAtMost)))
    DrawUnscaled(*scaled, surface_, r.Left, r.Top);
  else
    StretchBlit(src, surface_, r, picture.Transparent());
  Dirty = true;
}

void SurfaceCanvas::SolidBox(int x1, int y1, int x2, int y2, TColor c) {
  // The right and bottom edges are exclusive, so equal edges make an empty box. Parts beyond the
  // surface are cut off by SDL.
  if (x2 <= x1 || y2 <= y1) return;
  SDL_Rect box{x1, y1, x2 - x1, y2 - y1};
  SDL_FillRect(surface_, &box, SDL_MapRGB(surface_->format, c.R, c.G, c.B));
  Dirty = true;
}

void SurfaceCanvas::FillRect(const TRect& r) {
  if (BrushStyle == TBrushStyle::Solid) SolidBox(r.Left, r.Top, r.Right, r.Bottom, BrushColor);
}

void SurfaceCanvas::Rectangle(int x1, int y1, int x2, int y2) {
  int w = std::max(PenWidth, 1);
  // A button's edge may lie anywhere (a menu file can hold any number). Edges far off
  // the surface are brought in to just beyond the pen's reach: what shows is the same,
  // and the sums below cannot overflow.
  const int margin = w + 1;
  auto inX = [&](int x) { return std::clamp(x, -margin, surface_->w + margin); };
  auto inY = [&](int y) { return std::clamp(y, -margin, surface_->h + margin); };
  x1 = inX(x1), x2 = inX(x2), y1 = inY(y1), y2 = inY(y2);
  if (x2 < x1) std::swap(x1, x2);
  if (y2 < y1) std::swap(y1, y2);
  if (BrushStyle == TBrushStyle::Solid) SolidBox(x1, y1, x2, y2, BrushColor);
  // The corners may come in either order, but a box without width or height gets no border either.
  if (x2 - x1 < 1 || y2 - y1 < 1) return;
  // A pen of 3 gives lo 1 and hi 2. For a box from 10 to 20 the right border pixel is 19 and the
  // line covers 18 to 20, so a thick border reaches past the rectangle. An even pen leans to the
  // left and top: a pen of 2 covers the border pixel and the one before it.
  int lo = w / 2, hi = w - lo;  // a line w wide centred on its border pixel
  int right = x2 - 1, bottom = y2 - 1;
  SolidBox(x1 - lo, y1 - lo, right + hi, y1 + hi - 0, PenColor);          // top
  SolidBox(x1 - lo, bottom - lo, right + hi, bottom + hi, PenColor);      // bottom
  SolidBox(x1 - lo, y1 - lo, x1 + hi, bottom + hi, PenColor);             // left
  SolidBox(right - lo, y1 - lo, right + hi, bottom + hi, PenColor);       // right
}

static uint32_t Rgb(TColor c) {
  return (static_cast<uint32_t>(c.R) << 16) | (static_cast<uint32_t>(c.G) << 8) | c.B;
}

void SurfaceCanvas::TextOut(int x, int y, const std::string& text) {
  TTF_Font* font = fonts_->Get(FontName, FontSize);
  if (!font) return;  // a missing face, reported once: no text
  SDL_Surface* line = fonts_->Render(font, ToDisplayUtf8(text), Rgb(FontColor));
  if (!line) return;
  SDL_Rect dst{x, y, line->w, line->h};
  SDL_BlitSurface(line, nullptr, surface_, &dst);
  Dirty = true;
}

void SurfaceCanvas::TextRect(const TRect& r, int x, int y, const std::string& text) {
  TTF_Font* font = fonts_->Get(FontName, FontSize);
  if (!font) return;
  // Lines wrap at the distance from x to the right edge, not at the full width of r, so an
  // indented text still ends inside it.
  const std::vector<std::string>& lines = fonts_->Wrapped(font, r.Right - x, ToDisplayUtf8(text));
  SDL_Rect clip{r.Left, r.Top, r.Right - r.Left, r.Bottom - r.Top};
  if (TextStyle.Clipping) SDL_SetClipRect(surface_, &clip);
  int skip = TTF_FontLineSkip(font);
  for (size_t i = 0; i < lines.size(); ++i) {
    int top = y + static_cast<int>(i) * skip;
    // A line is left out only when it would start at or below the bottom. One that starts above it
    // is drawn even if it reaches past, and is cut there only when clipping is on.
    if (top >= r.Bottom) break;
    if (SDL_Surface* line = fonts_->Render(font, lines[i], Rgb(FontColor))) {
      SDL_Rect dst{x, top, line->w, line->h};
      SDL_BlitSurface(line, nullptr, surface_, &dst);
    }
  }
  // The clip belongs to the surface, so left in place it would also cut whatever is drawn next.
  SDL_SetClipRect(surface_, nullptr);
  Dirty = true;
}

int SurfaceCanvas::TextWidth(const std::string& text) {
  TTF_Font* font = fonts_->Get(FontName, FontSize);
  int w = 0, h = 0;
  if (font) TTF_SizeUTF8(font, ToDisplayUtf8(text).c_str(), &w, &h);
  return w;  // 0 without the face: a box measuring its text knows it cannot show it
}

int SurfaceCanvas::TextHeight(int width, const std::string& text) {
  TTF_Font* font = fonts_->Get(FontName, FontSize);
  if (!font) return 0;
  // Wraps as TextRect does, so the two agree when given the same font and the width from x to the
  // right edge. An empty text still counts as one line.
  size_t lines = fonts_->Wrapped(font, width, ToDisplayUtf8(text)).size();
  return static_cast<int>(std::max<size_t>(lines, 1)) * TTF_FontLineSkip(font);
}

uint32_t SurfaceCanvas::PixelAt(int x, int y) const {
  // Outside the surface the answer is 0, which cannot be told from a black pixel.
  if (x < 0 || y < 0 || x >= surface_->w || y >= surface_->h) return 0;
  const auto* row = static_cast<const uint8_t*>(surface_->pixels) + RowOffset(y, surface_->pitch);
  uint32_t argb = reinterpret_cast<const uint32_t*>(row)[x];
  return argb & 0xFFFFFF;
}

void SurfaceCanvas::SavePng(const std::string& path) const {
  if (IMG_SavePNG(surface_, path.c_str()) != 0)
    FailFile(path, std::string("cannot write the picture (") + IMG_GetError() + ")");
}

// A canvas without pixels counts as white, the same answer SurfaceCanvas gives for a rectangle
// wholly outside it.
int Canvas::Lightness(const TRect&) { return 255; }

int SurfaceCanvas::Lightness(const TRect& r) {
  const int left = std::max(r.Left, 0), top = std::max(r.Top, 0);
  const int right = std::min(r.Right, surface_->w), bottom = std::min(r.Bottom, surface_->h);
  if (left >= right || top >= bottom) return 255;
  // A grid of at most 32 × 32 samples is plenty to tell a dark picture from a light one.
  const int stepX = std::max(1, (right - left) / 32), stepY = std::max(1, (bottom - top) / 32);
  int64_t sum = 0, count = 0;
  for (int y = top; y < bottom; y += stepY)
    for (int x = left; x < right; x += stepX) {
      const uint32_t rgb = PixelAt(x, y);
      // The weights add up to 1000, so white gives 255 and black 0, while pure green gives 149
      // because the eye sees green as brightest.
      sum += (299 * ((rgb >> 16) & 0xFF) + 587 * ((rgb >> 8) & 0xFF) + 114 * (rgb & 0xFF)) / 1000;
      ++count;
    }
  return static_cast<int>(sum / count);
}

void SurfaceCanvas::SaveJpg(const std::string& path, int quality) const {
  if (IMG_SaveJPG(surface_, path.c_str(), quality) != 0)
    FailFile(path, std::string("cannot write the picture (") + IMG_GetError() + ")");
}

// The empty picture can be passed on to StretchDraw, which draws nothing for it on a surface.
Picture Canvas::Snapshot(const TRect&, int, int) { return Picture(); }

Picture SurfaceCanvas::Snapshot(const TRect& from, int width, int height) {
  // Left is clamped first and then serves as the lower limit for right, so a rectangle with
  // swapped edges becomes empty instead of negative.
  const int left = std::clamp(from.Left, 0, surface_->w), right = std::clamp(from.Right, left, surface_->w);
  const int top = std::clamp(from.Top, 0, surface_->h), bottom = std::clamp(from.Bottom, top, surface_->h);
  if (width <= 0 || height <= 0 || right <= left || bottom <= top) return Picture();
  SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!out) return Picture();
  const auto* src = static_cast<const uint8_t*>(surface_->pixels);
  auto* dst = static_cast<uint8_t*>(out->pixels);
  for (int y = 0; y < height; ++y) {
    // Each target row averages a band of source rows. Shrinking 100 rows to 30 gives the bands 0
    // to 3, 3 to 6 and 6 to 10, with no gap or overlap. When enlarging, a band could come out
    // empty, so it is held to at least one row; that repeats rows and keeps n below from being
    // zero.
    const int y0 = top + static_cast<int>(static_cast<int64_t>(bottom - top) * y / height);
    const int y1 = std::max(y0 + 1, top + static_cast<int>(static_cast<int64_t>(bottom - top) * (y + 1) / height));
    auto* row = reinterpret_cast<uint32_t*>(dst + RowOffset(y, out->pitch));
    for (int x = 0; x < width; ++x) {
      const int x0 = left + static_cast<int>(static_cast<int64_t>(right - left) * x / width);
      const int x1 = std::max(x0 + 1, left + static_cast<int>(static_cast<int64_t>(right - left) * (x + 1) / width));
      uint64_t r = 0, g = 0, b = 0;
      for (int sy = y0; sy < y1; ++sy) {
        const auto* line = reinterpret_cast<const uint32_t*>(src + RowOffset(sy, surface_->pitch));
        for (int sx = x0; sx < x1; ++sx) {
          r += (line[sx] >> 16) & 0xFF;
          g += (line[sx] >> 8) & 0xFF;
          b += line[sx] & 0xFF;
        }
      }
      const uint64_t n = static_cast<uint64_t>(y1 - y0) * static_cast<uint64_t>(x1 - x0);
      row[x] = 0xFF000000u | static_cast<uint32_t>((r / n) << 16) | static_cast<uint32_t>((g / n) << 8) |
               static_cast<uint32_t>(b / n);
    }
  }
  // The surface is handed to the picture and not freed here.
  return Picture::FromSurface(out, "snapshot", false);
}
