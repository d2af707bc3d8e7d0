#include "platform/PictureHeader.h"

namespace {

uint32_t BigEndian(std::string_view b, size_t at, int bytes) {
  uint32_t v = 0;
  for (int i = 0; i < bytes; ++i) v = (v << 8) | static_cast<uint8_t>(b[at + i]);
  return v;
}

std::optional<PictureHeader> ReadPng(std::string_view b) {
  // The signature, then the first chunk, which must be IHDR: length, type, width, height.
  if (b.size() < 24 || b.substr(12, 4) != "IHDR") return std::nullopt;
  return PictureHeader{PictureHeader::Png, BigEndian(b, 16, 4), BigEndian(b, 20, 4)};
}

// A start-of-frame marker (baseline, progressive, lossless, arithmetic): C0 to CF
// except C4 (Huffman tables), C8 (reserved) and CC (arithmetic conditioning).
bool IsStartOfFrame(uint8_t marker) {
  return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

std::optional<PictureHeader> ReadJpeg(std::string_view b) {
  size_t at = 2;  // past the start-of-image marker
  while (at + 4 <= b.size()) {
    if (static_cast<uint8_t>(b[at]) != 0xFF) return std::nullopt;
    uint8_t marker = static_cast<uint8_t>(b[at + 1]);
    if (marker == 0xFF) {  // fill byte before a marker
      ++at;
      continue;
    }
    if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD8)) {  // markers without a length
      at += 2;
      continue;
    }
    if (marker == 0xD9 || marker == 0xDA) return std::nullopt;  // image data before any frame
    uint32_t length = BigEndian(b, at + 2, 2);
    if (IsStartOfFrame(marker)) {
      // length, precision, height, width
      if (at + 9 > b.size()) return std::nullopt;
      return PictureHeader{PictureHeader::Jpeg, BigEndian(b, at + 7, 2), BigEndian(b, at + 5, 2)};
    }
    if (length < 2) return std::nullopt;
    at += 2 + length;
  }
  return std::nullopt;
}

}  // namespace

std::optional<PictureHeader> ReadPictureHeader(std::string_view bytes) {
  if (bytes.substr(0, 8) == std::string_view("\x89PNG\r\n\x1a\n", 8)) return ReadPng(bytes);
  if (bytes.size() >= 2 && bytes.substr(0, 2) == "\xFF\xD8") return ReadJpeg(bytes);
  return std::nullopt;
}

std::string RefusePictureSize(const PictureHeader& h) {
  const std::string size = std::to_string(h.Width) + " \xC3\x97 " + std::to_string(h.Height) + " pixels";
  if (h.Width <= 0 || h.Height <= 0) return "the picture says it is " + size;
  if (h.Width > kMaxPictureSide || h.Height > kMaxPictureSide)
    return "the picture is " + size + ", more than " + std::to_string(kMaxPictureSide) +
           " pixels on a side";
  if (h.Width * h.Height > kMaxPicturePixels)
    return "the picture is " + size + ", more than " +
           std::to_string(kMaxPicturePixels >> 20) + " megapixels";
  return "";
}
