#include "platform/Picture.h"

#include "platform/GameError.h"

#include <SDL.h>
#include <SDL_image.h>
#include <utility>

Picture::~Picture() { Release(); }

Picture::Picture(Picture&& other) noexcept
    : surface_(std::exchange(other.surface_, nullptr)),
      transparent_(other.transparent_),
      name_(std::move(other.name_)) {}

Picture& Picture::operator=(Picture&& other) noexcept {
  if (this != &other) {
    Release();
    surface_ = std::exchange(other.surface_, nullptr);
    transparent_ = other.transparent_;
    name_ = std::move(other.name_);
  }
  return *this;
}

void Picture::Release() {
  if (surface_) SDL_FreeSurface(surface_);
  surface_ = nullptr;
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
  SDL_Surface* loaded = IMG_Load(path.c_str());
  if (!loaded) FailFile(path, std::string("cannot load the picture (") + IMG_GetError() + ")");
  Picture p = FromSurface(loaded, path, transparent);
  if (p.Empty()) FailFile(path, "cannot convert the picture");
  return p;
}

void Picture::LoadFromFile(const std::string& path, bool transparent) {
  Release();
  name_ = path;
  transparent_ = transparent;
  *this = FromFile(path, transparent);
}

void Picture::SetTransparent(bool on) {
  transparent_ = on;
  if (surface_) SDL_SetSurfaceBlendMode(surface_, on ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
}

int Picture::Width() const { return surface_ ? surface_->w : 0; }
int Picture::Height() const { return surface_ ? surface_->h : 0; }
