#pragma once
// The game's own message box: a panel over the last frame with a caption band, the
// message word-wrapped (and cut where the screen ends, so a report's file and line,
// which come first, always show) and a row of buttons. The pointer and the keys
// Return, Escape, the arrows and Tab answer it; nothing else reaches the game meanwhile.

#include "platform/Canvas.h"
#include "platform/ModalScreen.h"

#include <string>
#include <vector>

struct MessageBoxSpec {
  enum Kind { Question, Error };
  Kind Look = Question;  // the caption band's colour
  std::string Caption;
  std::string Text;
  std::vector<std::string> Buttons;
  int Selected = 0;  // the button Return answers until the player moves the selection
  int OnEscape = 0;  // the answer of Escape
  int OnQuit = 0;    // the answer when the game is asked to end while the box is open
  // A key for each button that answers with it at once ("yn": Y is the first, N the
  // second); empty for none.
  std::string Keys;
  // The player's text size: the caption and the message grow or shrink by it.
  double TextScale = 1.0;
};

struct MessageBoxLayout {
  TRect Panel, Band, Text;
  std::vector<TRect> Buttons;
  int CaptionPoints = 0, TextPoints = 0;
};

// The caption band colours, also what a test looks for on screen.
inline constexpr TColor kQuestionBand{0xD8, 0xC0, 0x8E};
inline constexpr TColor kErrorBand{0xE3, 0xA0, 0x9A};
inline constexpr TColor kPanelColour{0xF3, 0xEA, 0xD3};

// Lays the box out in the middle of a width × height screen, measuring with the canvas.
MessageBoxLayout LayOutMessageBox(Canvas& canvas, int width, int height, const MessageBoxSpec& spec);
void PaintMessageBox(Canvas& canvas, const MessageBoxLayout& layout, const MessageBoxSpec& spec,
                     int selected);
// Shows the box until it is answered; the index of the chosen button.
int RunMessageBox(ModalScreen& screen, const MessageBoxSpec& spec);
