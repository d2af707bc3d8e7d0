// Kept decoded pictures change nothing a game can see: a file rewritten is decoded
// again, the blend mode follows each load, and a bad file fails every time.
#include "Fixture.h"
#include "platform/GameError.h"
#include "platform/PictureCache.h"

#include <SDL.h>

namespace {

uint32_t FirstPixel(const Picture& p) { return *static_cast<const uint32_t*>(p.Surface()->pixels); }

TEST(KeptPictures, ARewrittenFileIsDecodedAgain) {
  TempDir dir;
  dir.Picture("images/A.png", 255, 0, 0);
  const std::string path = dir.Path() + "/images/A.png";
  DecodedPicturesKept kept;
  const Picture red = Picture::FromFile(path, false);
  const Picture again = Picture::FromFile(path, false);
  EXPECT_EQ(FirstPixel(again), FirstPixel(red));
  dir.Picture("images/A.png", 0, 0, 255);
  const Picture blue = Picture::FromFile(path, false);
  EXPECT_NE(FirstPixel(blue), FirstPixel(red));
  EXPECT_EQ(FirstPixel(red), 0xFFFF0000u) << "a picture kept elsewhere keeps its pixels";
}

TEST(KeptPictures, EachLoadHasTheBlendModeItAskedFor) {
  TempDir dir;
  dir.Picture("images/A.png", 10, 20, 30);
  const std::string path = dir.Path() + "/images/A.png";
  DecodedPicturesKept kept;
  const Picture opaque = Picture::FromFile(path, false);
  const Picture clear = Picture::FromFile(path, true);
  SDL_BlendMode mode;
  SDL_GetSurfaceBlendMode(opaque.Surface(), &mode);
  EXPECT_EQ(mode, SDL_BLENDMODE_NONE);
  SDL_GetSurfaceBlendMode(clear.Surface(), &mode);
  EXPECT_EQ(mode, SDL_BLENDMODE_BLEND);
}

TEST(KeptPictures, ABadFileFailsEveryTime) {
  TempDir dir;
  dir.Picture("images/A.png", 10, 20, 30);
  const std::string path = dir.Path() + "/images/A.png";
  DecodedPicturesKept kept;
  Picture::FromFile(path, false);
  dir.WriteRaw("images/A.png", "not a picture");
  for (int i = 0; i < 2; ++i) EXPECT_THROW(Picture::FromFile(path, false), GameError);
}

}  // namespace
