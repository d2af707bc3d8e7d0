// Kept decoded pictures change nothing a game can see: a file rewritten is decoded
// again, the blend mode follows each load, and a bad file fails every time.
#include "Fixture.h"
#include "platform/GameError.h"
#include "platform/PictureCache.h"

#include <SDL.h>

namespace {

uint32_t FirstPixel(const Picture& p) { return *static_cast<const uint32_t*>(p.Surface()->pixels); }

SDL_BlendMode BlendOf(const Picture& p) {
  SDL_BlendMode mode;
  SDL_GetSurfaceBlendMode(p.Surface(), &mode);
  return mode;
}

// One picture file, red to begin with, loaded while pictures are kept.
class KeptPictures : public ::testing::Test {
protected:
  void SetUp() override { dir.Picture("images/A.png", 255, 0, 0); }
  Picture Load(bool transparent = false) const { return Picture::FromFile(path, transparent); }
  TempDir dir;
  const std::string path = dir.Path() + "/images/A.png";
  DecodedPicturesKept kept;
};

TEST_F(KeptPictures, ARewrittenFileIsDecodedAgain) {
  const Picture red = Load(), again = Load();
  EXPECT_EQ(FirstPixel(again), FirstPixel(red));
  dir.Picture("images/A.png", 0, 0, 255);
  EXPECT_NE(FirstPixel(Load()), FirstPixel(red));
  EXPECT_EQ(FirstPixel(red), 0xFFFF0000u) << "a picture kept elsewhere keeps its pixels";
}

TEST_F(KeptPictures, EachLoadHasTheBlendModeItAskedFor) {
  const Picture opaque = Load(false), clear = Load(true);
  EXPECT_EQ(BlendOf(opaque), SDL_BLENDMODE_NONE);
  EXPECT_EQ(BlendOf(clear), SDL_BLENDMODE_BLEND);
}

TEST_F(KeptPictures, ABadFileFailsEveryTime) {
  Load();
  dir.WriteRaw("images/A.png", "not a picture");
  for (int i = 0; i < 2; ++i) EXPECT_THROW(Load(), GameError);
}

}  // namespace
