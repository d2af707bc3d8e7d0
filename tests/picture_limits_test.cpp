// Pictures from outside: a header that asks for a giant picture is refused before
// decoding, and drawing reaches rows further than 2 GiB into a picture's pixels.
#include "Fixture.h"
#include "platform/Canvas.h"
#include "platform/GameError.h"
#include "platform/Picture.h"
#include "platform/PictureHeader.h"

#include <SDL.h>
#include <SDL_image.h>
#include <sys/mman.h>

namespace {

// A real picture file's bytes, encoded in memory.
std::string Encoded(bool png, int w, int h) {
  StartPictures();
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 200, 40, 40, 255));
  std::vector<char> buffer(1 << 20);
  SDL_RWops* out = SDL_RWFromMem(buffer.data(), static_cast<int>(buffer.size()));
  if (png)
    IMG_SavePNG_RW(s, out, 0);
  else
    IMG_SaveJPG_RW(s, out, 0, 90);
  size_t size = static_cast<size_t>(SDL_RWtell(out));
  SDL_RWclose(out);
  SDL_FreeSurface(s);
  return std::string(buffer.data(), size);
}

void PutBigEndian(std::string& b, size_t at, uint32_t value, int bytes) {
  for (int i = bytes - 1; i >= 0; --i, value >>= 8) b[at + i] = static_cast<char>(value & 0xFF);
}

// The same file claiming another size: PNG's IHDR, or the JPEG's baseline frame.
std::string Resized(std::string bytes, bool png, uint32_t w, uint32_t h) {
  if (png) {
    PutBigEndian(bytes, 16, w, 4);
    PutBigEndian(bytes, 20, h, 4);
  } else {
    size_t frame = bytes.find("\xFF\xC0");
    PutBigEndian(bytes, frame + 5, h, 2);
    PutBigEndian(bytes, frame + 7, w, 2);
  }
  return bytes;
}

std::string Refusal(const std::string& bytes) {
  try {
    Picture::FromBytes(bytes, "images/Big.jpg", false);
  } catch (const GameError& e) {
    return e.what();
  }
  return "";
}

TEST(PictureHeader, ReadsTheSizeOfBothFormats) {
  for (bool png : {true, false}) {
    std::optional<PictureHeader> h = ReadPictureHeader(Encoded(png, 37, 21));
    ASSERT_TRUE(h) << png;
    EXPECT_EQ(h->Kind, png ? PictureHeader::Png : PictureHeader::Jpeg);
    EXPECT_EQ(h->Width, 37);
    EXPECT_EQ(h->Height, 21);
  }
}

TEST(PictureHeader, GiantPicturesAreRefusedBeforeDecoding) {
  struct Case {
    bool png;
    uint32_t w, h;
    const char* why;  // empty: decoded
  } cases[] = {
      {false, 27000, 27000, "27000 \xC3\x97 27000 pixels, more than 16384 pixels on a side"},
      {true, 24000, 24000, "24000 \xC3\x97 24000 pixels, more than 16384 pixels on a side"},
      {true, 16384, 8192, "16384 \xC3\x97 8192 pixels, more than 64 megapixels"},
      {true, 0, 10, "the picture says it is 0 \xC3\x97 10 pixels"},
      {true, 0x80000000u, 1, "more than 16384 pixels on a side"},  // negative as a 32-bit int
  };
  for (const Case& c : cases) {
    std::string bytes = Resized(Encoded(c.png, 8, 8), c.png, c.w, c.h);
    std::string why = Refusal(bytes);
    EXPECT_EQ(why.rfind("images/Big.jpg: ", 0), 0u) << why;
    EXPECT_NE(why.find(c.why), std::string::npos) << why;
  }
  // Within the limits the picture decodes as before.
  Picture fine = Picture::FromBytes(Encoded(false, 30, 20), "images/Fine.jpg", false);
  EXPECT_EQ(fine.Width(), 30);
}

TEST(PictureHeader, BytesThatAreNeitherFormatAreNotDecoded) {
  std::string jpeg = Encoded(false, 8, 8);
  for (const std::string& bytes : {std::string("BM not a bitmap either"), std::string(),
                                   jpeg.substr(0, 40), Encoded(true, 8, 8).substr(0, 20)})
    EXPECT_NE(Refusal(bytes).find("is not a JPEG or PNG picture"), std::string::npos) << bytes.size();
}

// A picture 2 pixels wide whose rows lie 1 MiB apart: 2560 rows span 2.5 GiB of
// address space, but only the rows written or read take memory.
class TallPicture : public ::testing::Test {
protected:
  static constexpr int kRows = 2560, kPitch = 1 << 20;
  static constexpr int kMarkedFrom = 2304;  // the last tenth of the rows, past 2 GiB

  void SetUp() override {
    size_t bytes = size_t{kRows} * kPitch;
    void* p = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE,
                   -1, 0);
    if (p == MAP_FAILED) GTEST_SKIP() << "no room for 2.5 GiB of address space";
    pixels_ = p;
    for (int y = kMarkedFrom; y < kRows; ++y) {
      auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(pixels_) + static_cast<size_t>(y) * kPitch);
      row[0] = row[1] = 0xFFFF0000;  // opaque red
    }
  }
  void TearDown() override {
    if (pixels_) munmap(pixels_, size_t{kRows} * kPitch);
  }
  Picture Make(bool transparent) const {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(pixels_, 2, kRows, 32, kPitch,
                                                        SDL_PIXELFORMAT_ARGB8888);
    return Picture::FromSurface(s, "tall", transparent);
  }
  void* pixels_ = nullptr;
};

TEST_F(TallPicture, AStretchedPictureIsSampledPastTwoGigabytes) {
  SurfaceCanvas canvas(4, 12);
  canvas.StretchDraw({0, 0, 2, 10}, Make(false));
  EXPECT_EQ(canvas.PixelAt(0, 0), 0x000000u);  // the first tenth: unmarked rows
  EXPECT_EQ(canvas.PixelAt(1, 9), 0xFF0000u);  // the last tenth: the marked rows
}

TEST_F(TallPicture, ATransparentPictureDrawnUnscaledReachesItsLastRows) {
  SurfaceCanvas canvas(4, 12);
  // Placed so that its last ten rows fall on the canvas's first ten.
  canvas.StretchDraw({0, 10 - kRows, 2, 10}, Make(true));
  EXPECT_EQ(canvas.PixelAt(0, 0), 0xFF0000u);
  EXPECT_EQ(canvas.PixelAt(1, 9), 0xFF0000u);
  EXPECT_EQ(canvas.PixelAt(2, 5), 0xFFFFFFu);  // beside the picture: untouched
}

}  // namespace
