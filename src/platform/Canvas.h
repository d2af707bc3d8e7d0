#pragma once
// The drawing surface the renderer paints on, with exactly the operations it uses.
// Pen, brush and font settings are plain fields that persist from one call to the
// next, as on a desktop canvas. Text is always drawn in black without a background.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class Picture;

struct TRect {
  int Left = 0, Top = 0, Right = 0, Bottom = 0;
};

struct TColor {
  uint8_t R = 0, G = 0, B = 0;
  bool operator==(const TColor&) const = default;
};
inline constexpr TColor clBlack{0, 0, 0};
inline constexpr TColor clWhite{255, 255, 255};

enum class TBrushStyle { Solid, Clear };

// The one wrapping style the game writes with: left and top aligned, line breaks in
// the text honoured, word wrap at the rectangle's right edge, clipped, no background.
struct TTextStyle {
  bool Wordbreak = true;
  bool SingleLine = false;
  bool Clipping = true;
  bool Opaque = false;
};

class Canvas {
public:
  virtual ~Canvas() = default;

  TColor PenColor = clBlack;
  int PenWidth = 1;
  TBrushStyle BrushStyle = TBrushStyle::Solid;
  TColor BrushColor = clWhite;
  std::string FontName = "DejaVu Sans";  // a plain readable face until one is set
  int FontSize = 10;                     // points on a 96 DPI screen
  TColor FontColor = clBlack;            // the colour text is drawn in
  TTextStyle TextStyle;

  // Draws the picture stretched into the rectangle; an empty picture draws nothing.
  virtual void StretchDraw(const TRect& r, const Picture& picture) = 0;
  // Fills the rectangle with the brush colour (solid brush only).
  virtual void FillRect(const TRect& r) = 0;
  // The outline of (x1, y1)-(x2, y2), right and bottom exclusive, with the pen; the
  // lines are PenWidth wide and centred on the border pixels. With a solid brush the
  // inside is filled first.
  virtual void Rectangle(int x1, int y1, int x2, int y2) = 0;
  // One line of text with its top-left corner at (x, y).
  virtual void TextOut(int x, int y, const std::string& text) = 0;
  // Text laid out from (x, y) inside r with TextStyle.
  virtual void TextRect(const TRect& r, int x, int y, const std::string& text) = 0;

  // Measures for the game's own panels, in the current font: the width of one line,
  // and the height of the text word-wrapped to `width`. This base version estimates
  // from the font size (for canvases that do not draw); SurfaceCanvas measures.
  virtual int TextWidth(const std::string& text);
  virtual int TextHeight(int width, const std::string& text);
};

// Keeps a readable log of every operation with the settings in force, for tests that
// check what was drawn where, and does no drawing.
class RecordingCanvas : public Canvas {
public:
  std::vector<std::string> Log;
  void StretchDraw(const TRect& r, const Picture& picture) override;
  void FillRect(const TRect& r) override;
  void Rectangle(int x1, int y1, int x2, int y2) override;
  void TextOut(int x, int y, const std::string& text) override;
  void TextRect(const TRect& r, int x, int y, const std::string& text) override;
  // The log lines that start with `prefix`.
  std::vector<std::string> Find(const std::string& prefix) const;
};

struct SDL_Surface;
class FontCache;
using FontResolver = std::string (*)(const std::string& face);
std::string ResolveFontFile(const std::string& face);

// Draws into an SDL surface in memory: the game's frame, or a test's canvas.
class SurfaceCanvas : public Canvas {
public:
  // Takes a fresh ARGB surface of the given size. Fonts are found by `resolve`.
  SurfaceCanvas(int width, int height, FontResolver resolve = ResolveFontFile);
  // A fresh white surface of a new size; the pen, brush, font and loaded fonts stay.
  void Resize(int width, int height);
  ~SurfaceCanvas() override;
  SurfaceCanvas(const SurfaceCanvas&) = delete;
  SurfaceCanvas& operator=(const SurfaceCanvas&) = delete;

  void StretchDraw(const TRect& r, const Picture& picture) override;
  void FillRect(const TRect& r) override;
  void Rectangle(int x1, int y1, int x2, int y2) override;
  void TextOut(int x, int y, const std::string& text) override;
  void TextRect(const TRect& r, int x, int y, const std::string& text) override;
  int TextWidth(const std::string& text) override;
  int TextHeight(int width, const std::string& text) override;

  SDL_Surface* Surface() const { return surface_; }
  uint32_t PixelAt(int x, int y) const;  // 0xRRGGBB
  // Writes what is drawn so far as a PNG file; throws GameError naming it on failure.
  void SavePng(const std::string& path) const;
  bool Dirty = true;                     // something was drawn since the last show

private:
  void SolidBox(int x1, int y1, int x2, int y2, TColor colour);
  SDL_Surface* surface_;
  std::unique_ptr<FontCache> fonts_;
};
