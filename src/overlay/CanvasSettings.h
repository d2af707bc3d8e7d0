#pragma once
// Remembers a canvas's pen, brush, font (face, size, colour) and text style and puts
// them back when it goes out of scope, so the screens painted after a panel look as
// they would without it.

#include "platform/Canvas.h"

#include <string>

struct CanvasSettings {
  explicit CanvasSettings(Canvas& c)
      : c(c), pen(c.PenColor), width(c.PenWidth), brush(c.BrushStyle), fill(c.BrushColor),
        face(c.FontName), size(c.FontSize), style(c.TextStyle), colour(c.FontColor) {}
  ~CanvasSettings() {
    c.PenColor = pen;
    c.PenWidth = width;
    c.BrushStyle = brush;
    c.BrushColor = fill;
    c.FontName = face;
    c.FontSize = size;
    c.TextStyle = style;
    c.FontColor = colour;
  }
  CanvasSettings(const CanvasSettings&) = delete;
  CanvasSettings& operator=(const CanvasSettings&) = delete;

  Canvas& c;
  TColor pen;
  int width;
  TBrushStyle brush;
  TColor fill;
  std::string face;
  int size;
  TTextStyle style;
  TColor colour;
};
