/*
 * Lets a question take over the window and then give it back. KeepFrame copies the canvas, the
 * question is drawn on Surface(), Show presents it, and Wait turns SDL events into ModalEvents.
 * RestoreFrame copies the kept pixels back and marks the canvas dirty, so they reach the window at
 * the next present.
 */
#include "platform/SdlApp.h"

#include "platform/Canvas.h"
#include "platform/Host.h"
#include "platform/Keys.h"
#include "platform/SdlControls.h"

#include <SDL.h>
#include <exception>

SdlModalScreen::~SdlModalScreen() {
  if (kept_) SDL_FreeSurface(kept_);
}

bool SdlModalScreen::CanDraw() {
  if (!window_.Handle()) return false;
  try {
    canvas_.FontName = "DejaVu Sans";
    canvas_.FontSize = 12;
    return canvas_.TextWidth("Yes") > 0;  // a font is there and renders
  } catch (const std::exception&) {
    return false;
  }
}

Canvas& SdlModalScreen::Surface() { return canvas_; }

void SdlModalScreen::KeepFrame() {
  // One frame is kept at a time: a second call frees the first copy, so kept frames do not nest.
  if (kept_) SDL_FreeSurface(kept_);
  kept_ = SDL_DuplicateSurface(canvas_.Surface());
}

void SdlModalScreen::RestoreFrame() {
  if (!kept_) return;
  // Without blending the kept pixels replace what was drawn over them, whatever their alpha.
  SDL_SetSurfaceBlendMode(kept_, SDL_BLENDMODE_NONE);
  SDL_BlitSurface(kept_, nullptr, canvas_.Surface(), nullptr);
  canvas_.Dirty = true;
}

void SdlModalScreen::Show() {
  window_.Present(canvas_.Surface());
  canvas_.Dirty = false;
}

ModalEvent SdlModalScreen::Wait() {
  for (;;) {
    SDL_Event ev;
    // With no time limit here, the timers that RunEventLoop fires stand still until this returns.
    if (!WaitForEvent(ev, -1)) return {ModalEvent::Quit};
    switch (ev.type) {
      case SDL_QUIT:
        SDL_PushEvent(&ev);  // kept for the event loop, which then ends the game
        return {ModalEvent::Quit};
      case SDL_DROPFILE:  // nothing is dropped on a question
        SDL_free(ev.drop.file);
        break;
      case SDL_MOUSEMOTION:  // positions in the picture area, as the game's own
        return {ModalEvent::Move, 0, ev.motion.x - window_.Area().X, ev.motion.y - window_.Area().Y};
      case SDL_MOUSEBUTTONDOWN:
        return {ModalEvent::Click, 0, ev.button.x - window_.Area().X, ev.button.y - window_.Area().Y};
      case SDL_KEYDOWN:
        // A held key counts again only if Repeats allows it.
        if (int key = GameKeyOf(ev.key.keysym.sym); key != KeyNone && (!ev.key.repeat || Repeats(key)))
          return {ModalEvent::Key, key};
        break;
      case SDL_CONTROLLERBUTTONDOWN:
        if (int key = GameKeyOfControllerButton(ev.cbutton.button); key != KeyNone) return {ModalEvent::Key, key};
        break;
      case SDL_WINDOWEVENT:
        if (ev.window.event == SDL_WINDOWEVENT_EXPOSED) return {ModalEvent::Repaint};
        break;
      default:
        break;
    }
  }
}
