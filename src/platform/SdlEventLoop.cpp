#include "platform/SdlApp.h"

#include "platform/Canvas.h"
#include "platform/Dialogs.h"
#include "platform/Host.h"
#include "platform/Keys.h"
#include "platform/SdlControls.h"
#include "platform/Timer.h"

#include <SDL.h>
#include <algorithm>
#include <exception>

namespace {

// Runs one handler; an error it lets out is reported. False when the player quits.
template <typename Handler>
bool Guarded(Dialogs& dialogs, Handler&& handler) {
  try {
    handler();
    return true;
  } catch (const std::exception& e) {
    return dialogs.ReportError(e.what());
  }
}

int MillisecondsToNextTimer(const std::vector<TTimer*>& timers) {
  int64_t now = NowMs();
  int64_t next = -1;
  for (TTimer* t : timers)
    if (t->Enabled()) next = next < 0 ? t->Due() : std::min(next, t->Due());
  if (next < 0) return -1;  // no timer runs: wait for an event alone
  return static_cast<int>(std::clamp<int64_t>(next - now, 0, 1000 * 60));
}

}  // namespace

void RunEventLoop(SdlWindow& window, SurfaceCanvas& canvas, const EventSink& sink,
                  const std::vector<TTimer*>& timers, Dialogs& dialogs) {
  bool running = true;
  Controllers controllers;
  // Closing (or quitting at an error) ends the game; where closing cannot end the
  // program (a web page), the game goes back to its main menu, and ends only from there.
  auto handle = [&](auto&& handler) {
    if (Guarded(dialogs, handler) && !sink.Closed()) return;
    bool back = false;
    if (!ClosingEndsProgram() && sink.BackToMainMenu) {
      bool went = false;
      back = Guarded(dialogs, [&] { went = sink.BackToMainMenu(); }) && went && !sink.Closed();
    }
    if (!back) running = false;
  };
  // The surface follows the picture area; the game repaints into it.
  auto rebuild = [&] {
    PictureArea area = window.Area();
    if (area.Width != canvas.Surface()->w || area.Height + 25 != canvas.Surface()->h) {
      canvas.Resize(area.Width, area.Height + 25);
      if (sink.Resized) handle([&] { sink.Resized(area.Width, area.Height); });
    }
    canvas.Dirty = true;
  };
  // Each shown frame is counted. The events already waiting when a frame has been
  // shown were made while the frame before it was on screen; the game is told, for
  // each key and click, the frame the player was looking at.
  int64_t frame = 0;
  int olderEvents = 0;
  auto madeOn = [&] {
    if (olderEvents <= 0) return frame;
    --olderEvents;
    return frame - 1;
  };
  while (running) {
    SDL_Event ev;
    bool got = WaitForEvent(ev, MillisecondsToNextTimer(timers));
    while (got && running) {
      const int64_t made = madeOn();
      if (sink.InputMade) sink.InputMade(made);
      switch (ev.type) {
        case SDL_QUIT:
          running = false;
          break;
        case SDL_DROPFILE:
          if (ev.drop.file && sink.FileDropped) sink.FileDropped(ev.drop.file);
          SDL_free(ev.drop.file);
          break;
        case SDL_MOUSEMOTION: {
          PictureArea area = window.Area();
          handle([&] { sink.MouseMove(ev.motion.x - area.X, ev.motion.y - area.Y); });
          break;
        }
        case SDL_MOUSEBUTTONDOWN: {
          PictureArea area = window.Area();  // a click on a black bar is no click on the game
          if (area.Contains(ev.button.x, ev.button.y))
            handle([&] { sink.MouseDown(ev.button.x - area.X, ev.button.y - area.Y); });
          break;
        }
        case SDL_MOUSEBUTTONUP:
          if (sink.MouseUp) handle([&] { sink.MouseUp(); });
          break;
        case SDL_KEYDOWN: {
          int key = GameKeyOf(ev.key.keysym.sym);
          if (key == KeyNone || (ev.key.repeat && !Repeats(key))) break;
          int modifiers = GameModifiersOf(ev.key.keysym.mod);
          if (key == FunctionKey(11) || (key == KeyReturn && (modifiers & ModAlt))) {
            if (!ev.key.repeat && GameSwitchesFullScreen()) {
              window.ToggleFullScreen();
              rebuild();
            }
            break;
          }
          handle([&] { sink.KeyDown(key, modifiers); });
          break;
        }
        case SDL_KEYUP:
          if (int key = GameKeyOf(ev.key.keysym.sym); key != KeyNone && sink.KeyUp) handle([&] { sink.KeyUp(key); });
          break;
        case SDL_CONTROLLERDEVICEADDED:
          controllers.Added(ev.cdevice.which);
          break;
        case SDL_CONTROLLERDEVICEREMOVED:
          controllers.Removed(ev.cdevice.which);
          break;
        case SDL_CONTROLLERBUTTONDOWN:
          if (int key = GameKeyOfControllerButton(ev.cbutton.button); key != KeyNone)
            handle([&] { sink.KeyDown(key, ModNone); });
          break;
        case SDL_CONTROLLERAXISMOTION:
          if (int key = controllers.StickKey(ev.caxis.which, ev.caxis.axis, ev.caxis.value); key != KeyNone)
            handle([&] { sink.KeyDown(key, ModNone); });
          break;
        case SDL_MOUSEWHEEL: {
          int delta = ev.wheel.y;
          if (ev.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) delta = -delta;
          if (delta != 0) handle([&] { sink.MouseWheel(delta); });
          break;
        }
        case SDL_WINDOWEVENT:
          if (ev.window.event == SDL_WINDOWEVENT_EXPOSED) canvas.Dirty = true;
          if (ev.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
            if (window.Refresh()) rebuild();
            else canvas.Dirty = true;  // the same size again: a page's canvas is cleared on the way
          }
          if (ev.window.event == SDL_WINDOWEVENT_CLOSE) {
            if (sink.CloseAsked)
              handle([&] { sink.CloseAsked(); });
            else
              running = false;
          }
          break;
        default:
          break;
      }
      got = SDL_PollEvent(&ev);
    }
    int64_t now = NowMs();
    for (TTimer* t : timers) {
      if (!running || !t->Enabled() || t->Due() > now) continue;
      t->Fired(now);
      handle([&] { t->OnTimer(); });
    }
    if (running && sink.PlayAtStake) NoteUnsavedPlay(sink.PlayAtStake());
    if (running && canvas.Dirty) {
      window.Present(canvas.Surface());
      canvas.Dirty = false;
      SDL_PumpEvents();  // what the player did while the frame was being made
      olderEvents = SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT);
      ++frame;
      if (sink.FrameShown) sink.FrameShown(frame);
    }
  }
}
