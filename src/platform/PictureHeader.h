#pragma once
// What a picture file says about itself before it is decoded: its format and size.
// A decoder asked for a 27000 × 27000 picture allocates gigabytes before it finds out
// whether the file is sound, so the size is checked from the header first.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

struct PictureHeader {
  enum Format { Jpeg, Png } Kind;
  int64_t Width = 0, Height = 0;
};

// The largest picture the game decodes: this many pixels on a side, and in all.
inline constexpr int64_t kMaxPictureSide = 16384;
inline constexpr int64_t kMaxPicturePixels = int64_t{64} << 20;

// The format and size from a JPEG's frame header or a PNG's IHDR chunk; empty when
// the bytes are neither, or the header is cut short before the size.
std::optional<PictureHeader> ReadPictureHeader(std::string_view bytes);

// Why a picture of this size is refused ("12000 × 9000 pixels is more than …");
// empty when it is within the limits.
std::string RefusePictureSize(const PictureHeader& header);
