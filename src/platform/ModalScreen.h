#pragma once
// What a modal box drawn by the game needs from the desktop: the frame it is drawn
// over kept and put back, the canvas shown, and the next pointer or key event while
// the game itself waits (no other handler runs and the timers hold). Tests script it.

#include "platform/Canvas.h"

#include <deque>

struct ModalEvent {
  enum Kind { Key, Move, Click, Repaint, Quit };
  Kind What = Repaint;
  int KeyCode = 0;  // Key: a GameKey (platform/Keys.h)
  int X = 0, Y = 0; // Move, Click: where on the canvas
};

class ModalScreen {
public:
  virtual ~ModalScreen() = default;
  // False when the game cannot draw a box (no window, no font): the caller falls
  // back to the desktop's own message box.
  virtual bool CanDraw() = 0;
  virtual Canvas& Surface() = 0;
  // The visible part of the canvas, where a box must fit.
  virtual int Width() const = 0;
  virtual int Height() const = 0;
  virtual void KeepFrame() = 0;     // remembers the frame under the box
  virtual void RestoreFrame() = 0;  // paints the remembered frame back
  virtual void Show() = 0;          // puts the canvas on screen
  // Waits for the next event; Quit when the game is asked to end (the request is
  // kept, so the event loop ends the game once the box is closed).
  virtual ModalEvent Wait() = 0;
};

// Plays a list of events on a recording canvas; past the list it answers Quit.
class ScriptedModalScreen : public ModalScreen {
public:
  RecordingCanvas canvas;
  std::deque<ModalEvent> Events;
  bool Drawable = true;
  int Shown = 0, Kept = 0, Restored = 0;
  int W = 1280, H = 720;
  bool CanDraw() override { return Drawable; }
  Canvas& Surface() override { return canvas; }
  int Width() const override { return W; }
  int Height() const override { return H; }
  void KeepFrame() override { ++Kept; }
  void RestoreFrame() override { ++Restored; }
  void Show() override { ++Shown; }
  ModalEvent Wait() override {
    if (Events.empty()) return {ModalEvent::Quit};
    ModalEvent e = Events.front();
    Events.pop_front();
    return e;
  }
};
